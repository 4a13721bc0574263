#pragma once
// The player's coins and jewels, and the one entry through which every kind of goods is granted
// by its RewardType. Coins and jewels are saved under their rows of the key table
// (data/SavedKeys.h); every other good lives in GameData or WingmanManager and is changed
// through their setters.
#include "data/RewardType.h"
#include "data/SavedField.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class UserDefault;
}

class ECOManager {
public:
    ECOManager();

    // Adds the amount (negative spends), clamped at 0; spending counts the whole amount asked
    // towards the daily cost task.
    void plusCoin(int amount);
    void plusJewel(int amount);
    // Grants the amount of the good with goods code `type`; codes outside 0-42 do nothing.
    void plusEcoManager(int type, int amount);
    void plusEcoManager(RewardType type, int amount) { plusEcoManager(static_cast<int>(type), amount); }
    // Coins paid for winning level `level` (1-based) at `difficulty` in the current battle mode:
    // in full on a first clear, a tenth on a replay (boss levels: ten times the reward until
    // the first difficulty is beaten). The third argument is not used.
    int getAwardCoin(int level, int difficulty, bool unused);

    // Read directly to show the counts and test prices.
    eng::UserDefault* store = nullptr;
    int coins = 0;
    int jewels = 0;
    int extraCount = 0;  // shown by the victory screen; nothing changes it

private:
    void addCurrency(const saved::Field<ECOManager, int>& entry, int amount, const char* refreshEvent,
                     int spendTask);
};
