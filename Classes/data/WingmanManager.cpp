/*
 * Keeps the wingmen's state in memory and stores each change at once. A setter changes its field,
 * then hands the matching key entry to save, which writes that value and flushes. The setters that
 * index by wingman or counter log a number out of range and change nothing. load has to run first,
 * as it sets the store that save needs.
 */
#include "data/WingmanManager.h"

#include <cstdio>
#include <string>

#include "common/DcUtil.h"
#include "data/SavedKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "zelmoCore/Later.h"

namespace {

bool isWingman(int n) {
    return n >= 0 && n < WingmanManager::kWingmanCount;
}

}  // namespace

WingmanManager::WingmanManager() = default;

void WingmanManager::load() {
    store = eng::UserDefault::getInstance();
    wingmankeys::forEach([this](const auto& entry) { saved::load(entry, *store, *this); });
}

// No range check, since the number is stored and not used as an index; it may be -1, which a
// missing key reads as.
void WingmanManager::setLeftWingmanID(int wingman) {
    leftWingmanId = wingman;
    save(wingmankeys::leftWingmanId);
}

void WingmanManager::setRightWingmanID(int wingman) {
    rightWingmanId = wingman;
    save(wingmankeys::rightWingmanId);
}

void WingmanManager::setWingmanLevelLimit(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d to level up", wingman);
        return;
    }
    leftLevels[wingman] = saved::addCapped(leftLevels[wingman], 1);
    // Calling the entry with a number picks one key of the family, so the other wingmen's levels
    // are not written.
    save(wingmankeys::leftLevels(wingman));
}

void WingmanManager::setRightWingmanLevelLimit(int wingman, int level) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no right wingman %d to level", wingman);
        return;
    }
    // -1 means one level up and any other number becomes the level itself: from level 4, -1 gives
    // 5 and 2 gives 2.
    rightLevels[wingman] = level == -1 ? saved::addCapped(rightLevels[wingman], 1) : level;
    save(wingmankeys::rightLevels(wingman));
}

void WingmanManager::setWingmanUnclock(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d to unlock", wingman);
        return;
    }
    leftUnlocked.set(wingman);
    save(wingmankeys::leftUnlocked);

    char event[32];
    // Event numbers start at 1, so wingman 0 is sent as WingmanUnlock01. The lambda below takes a
    // string copy because this buffer is gone when it runs.
    std::snprintf(event, sizeof event, "WingmanUnlock%02d", wingman + 1);
    // Sent later, never from inside the unlock.
    zelmo::later([name = std::string(event)] { DcUtil::onEvent(name); });
}

void WingmanManager::setRightWingmanUnluck(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no right wingman %d to unlock", wingman);
        return;
    }
    rightUnlocked.set(wingman);
    save(wingmankeys::rightUnlocked);
}

void WingmanManager::setAllRightWingmnaUnluck(std::bitset<kWingmanCount> unlocked) {
    // Replaces the whole set: a wingman whose bit is clear in the argument becomes locked again.
    rightUnlocked = unlocked;
    save(wingmankeys::rightUnlocked);
}

void WingmanManager::setUpgrateChipCount(int counter, int amount) {
    if (counter < 0 || counter >= kChipCounterCount) {
        ENG_LOGE("WingmanManager: no chip counter %d", counter);
        return;
    }
    chipCounts[counter] = saved::addCapped(chipCounts[counter], amount);
    save(wingmankeys::chipCounts(counter));
}

void WingmanManager::setIsPopUnluckTip(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d for an unlock tip", wingman);
        return;
    }
    unlockTipsShown.set(wingman);
    save(wingmankeys::unlockTipsShown);
}

template <class E>
void WingmanManager::save(const E& entry) {
    const auto slot = saved::slotOf(entry);
    // Without a store the new value stays in memory only, and the warning names its key.
    if (!store) {
        ENG_LOGW("WingmanManager: %s changed before load, not saved",
                 std::string(slot.entry.keyAt(slot.index)).c_str());
        return;
    }
    store = eng::UserDefault::getInstance();  // the engine may have reopened it since load
    saved::write(slot, *store, *this);
    store->flush();
}
