#include "data/WingmanManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CappedSum.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "common/DcUtil.h"
#include "zelmoCore/Later.h"

namespace {

std::string numberedKey(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

bool isWingman(int n) {
    return n >= 0 && n < WingmanManager::kWingmanCount;
}

// Flag sets are stored highest bit first; a short text fills the low bits, anything but '1'
// reads as a clear bit.
std::bitset<WingmanManager::kWingmanCount> flagsFromText(const std::string& text) {
    std::bitset<WingmanManager::kWingmanCount> flags;
    const size_t n = std::min(text.size(), flags.size());
    for (size_t i = 0; i < n; ++i) {
        flags[n - 1 - i] = text[i] == '1';
    }
    return flags;
}

}  // namespace

WingmanManager::WingmanManager() = default;

void WingmanManager::load() {
    store = eng::UserDefault::getInstance();
    leftWingmanId = store->getIntegerForKey("isuseleftwingman", -1);
    rightWingmanId = store->getIntegerForKey("isuserightwingman", -1);
    for (int n = 0; n < kWingmanCount; ++n) {
        leftLevels[n] = store->getIntegerForKey(numberedKey("wingmanlevellimit", n).c_str(), 0);
        rightLevels[n] = store->getIntegerForKey(numberedKey("rightWingmanLevelLimit", n).c_str(), 0);
    }
    leftUnlocked = flagsFromText(store->getStringForKey("wingmanunclockstatus", "00000000"));
    rightUnlocked = flagsFromText(store->getStringForKey("rightWingmanunclockstatus", "00000000"));
    for (int k = 0; k < kChipCounterCount; ++k) {
        chipCounts[k] = store->getIntegerForKey(numberedKey("chipCount", k).c_str(), 0);
    }
    unlockTipsShown = flagsFromText(store->getStringForKey("popupUnluckWingman", "00000000"));
}

void WingmanManager::setLeftWingmanID(int wingman) {
    leftWingmanId = wingman;
    saveInt("isuseleftwingman", wingman);
}

void WingmanManager::setRightWingmanID(int wingman) {
    rightWingmanId = wingman;
    saveInt("isuserightwingman", wingman);
}

void WingmanManager::setWingmanLevelLimit(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d to level up", wingman);
        return;
    }
    leftLevels[wingman] = saved::addCapped(leftLevels[wingman], 1);
    saveInt(numberedKey("wingmanlevellimit", wingman).c_str(), leftLevels[wingman]);
}

void WingmanManager::setRightWingmanLevelLimit(int wingman, int level) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no right wingman %d to level", wingman);
        return;
    }
    rightLevels[wingman] = level == -1 ? saved::addCapped(rightLevels[wingman], 1) : level;
    saveInt(numberedKey("rightWingmanLevelLimit", wingman).c_str(), rightLevels[wingman]);
}

void WingmanManager::setWingmanUnclock(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d to unlock", wingman);
        return;
    }
    leftUnlocked.set(wingman);
    saveFlags("wingmanunclockstatus", leftUnlocked);

    char event[32];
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
    saveFlags("rightWingmanunclockstatus", rightUnlocked);
}

void WingmanManager::setAllRightWingmnaUnluck(std::bitset<kWingmanCount> unlocked) {
    rightUnlocked = unlocked;
    saveFlags("rightWingmanunclockstatus", rightUnlocked);
}

void WingmanManager::setUpgrateChipCount(int counter, int amount) {
    if (counter < 0 || counter >= kChipCounterCount) {
        ENG_LOGE("WingmanManager: no chip counter %d", counter);
        return;
    }
    chipCounts[counter] = saved::addCapped(chipCounts[counter], amount);
    saveInt(numberedKey("chipCount", counter).c_str(), chipCounts[counter]);
}

void WingmanManager::setIsPopUnluckTip(int wingman) {
    if (!isWingman(wingman)) {
        ENG_LOGE("WingmanManager: no wingman %d for an unlock tip", wingman);
        return;
    }
    unlockTipsShown.set(wingman);
    saveFlags("popupUnluckWingman", unlockTipsShown);
}

void WingmanManager::saveInt(const char* key, int value) {
    if (!store) {
        ENG_LOGW("WingmanManager: %s changed before load, not saved", key);
        return;
    }
    store = eng::UserDefault::getInstance();  // the engine may have reopened it since load
    store->setIntegerForKey(key, value);
    store->flush();
}

void WingmanManager::saveFlags(const char* key, std::bitset<kWingmanCount> flags) {
    if (!store) {
        ENG_LOGW("WingmanManager: %s changed before load, not saved", key);
        return;
    }
    store = eng::UserDefault::getInstance();
    store->setStringForKey(key, flags.to_string());
    store->flush();
}
