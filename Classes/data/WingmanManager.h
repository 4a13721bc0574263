#pragma once
// The player's wingmen: what is unlocked, levelled and equipped in each of the two slots, the
// upgrade chips, and the unlock tips already shown. Saved under its own keys.
#include <array>
#include <bitset>

#include "zelmoCore/SingletonT.h"

namespace eng {
class UserDefault;
}

class WingmanManager {
public:
    static constexpr int kWingmanCount = 8;
    static constexpr int kChipCounterCount = 9;  // 0 universal, 1-8 one chip kind each

    WingmanManager();

    // Takes the store and reads every saved field; missing keys read as their defaults.
    void load();

    void setLeftWingmanID(int wingman);
    void setRightWingmanID(int wingman);
    // Adds 1 to the left-slot level of the wingman.
    void setWingmanLevelLimit(int wingman);
    // Sets the right-slot level of the wingman, or adds 1 when level is -1.
    void setRightWingmanLevelLimit(int wingman, int level);
    // Unlocks the wingman for the left slot; its analytics event goes out later
    // (zelmo::later).
    void setWingmanUnclock(int wingman);
    void setRightWingmanUnluck(int wingman);
    void setAllRightWingmnaUnluck(std::bitset<kWingmanCount> unlocked);
    // Adds amount (negative spends) to chip counter k.
    void setUpgrateChipCount(int counter, int amount);
    void setIsPopUnluckTip(int wingman);

    // Read directly by the hangar, the hub and the battle.
    int hangarPage = 1;  // 0 left wingman, 1 plane, 2 right wingman
    eng::UserDefault* store = nullptr;
    int leftWingmanId = 0;
    int rightWingmanId = 0;
    std::array<int, kWingmanCount> leftLevels{};
    std::array<int, kWingmanCount> rightLevels{};
    std::bitset<kWingmanCount> leftUnlocked;
    std::bitset<kWingmanCount> rightUnlocked;
    std::array<int, kChipCounterCount> chipCounts{};
    std::bitset<kWingmanCount> unlockTipsShown;

private:
    // Writes a row of the key table (data/SavedKeys.h) and flushes; nothing before load.
    template <class E>
    void save(const E& entry);
};
