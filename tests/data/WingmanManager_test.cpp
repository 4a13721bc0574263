/*
 * Drives the manager's setters and checks the result in three places: its fields, the keys in the
 * key-value store, and the fields loaded again after a restart. The fixture opens an empty store
 * for each test and has already called load(), so wingmen() returns a manager in its first-start
 * state. Setters change memory and store together, while unlock events wait for the next engine
 * frame. The last test feeds indexes just outside the arrays and expects neither fields nor keys
 * to change.
 */
#include "data/WingmanManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "econ_fixture.h"
#include "engine/base/Log.h"

namespace {

using namespace econtest;

class WingmanManagerTest : public EconTest {};

TEST_F(WingmanManagerTest, ConstructionAndFreshStoreDefaults) {
    // A manager that was built but not loaded has 0 in both slots, which is also the index of a
    // wingman. Loading from an empty store turns them into -1, so code must not read the slots
    // before load().
    WingmanManager fresh;
    EXPECT_EQ(fresh.hangarPage, 1);
    EXPECT_EQ(fresh.leftWingmanId, 0);
    EXPECT_EQ(fresh.rightWingmanId, 0);
    EXPECT_EQ(fresh.store, nullptr);

    const WingmanManager* wm = wingmen();  // loaded from an empty store
    EXPECT_EQ(wm->hangarPage, 1);
    EXPECT_EQ(wm->leftWingmanId, -1);
    EXPECT_EQ(wm->rightWingmanId, -1);
    for (int n = 0; n < WingmanManager::kWingmanCount; ++n) {
        EXPECT_EQ(wm->leftLevels[n], 0);
        EXPECT_EQ(wm->rightLevels[n], 0);
    }
    EXPECT_TRUE(wm->leftUnlocked.none());
    EXPECT_TRUE(wm->rightUnlocked.none());
    EXPECT_TRUE(wm->unlockTipsShown.none());
    for (int k = 0; k < WingmanManager::kChipCounterCount; ++k) EXPECT_EQ(wm->chipCounts[k], 0);
}

TEST_F(WingmanManagerTest, SettersSaveTheirKeysAndLoadReadsThemBack) {
    WingmanManager* wm = wingmen();
    wm->setLeftWingmanID(4);
    wm->setRightWingmanID(-1);
    wm->setWingmanLevelLimit(2);
    // Each call raises the left level by one, so two calls on wingman 2 save 2.
    wm->setWingmanLevelLimit(2);
    wm->setRightWingmanLevelLimit(3, 4);
    // On the right side -1 means one level more, while another value replaces the level: 4 is
    // stored first, then 4 + 1 = 5.
    wm->setRightWingmanLevelLimit(3, -1);
    wm->setWingmanUnclock(0);
    wm->setWingmanUnclock(7);
    wm->setRightWingmanUnluck(6);
    wm->setIsPopUnluckTip(3);
    wm->setUpgrateChipCount(0, 25);
    // The amount is added to the counter, not stored over it: 25 - 10 = 15.
    wm->setUpgrateChipCount(0, -10);
    wm->setUpgrateChipCount(8, 2);

    struct Saved {
        const char* key;
        std::string text;  // empty: an integer key
        int value;
    };
    const Saved saved[] = {
        {"isuseleftwingman", "", 4},
        {"isuserightwingman", "", -1},
        {"wingmanlevellimit2", "", 2},
        {"rightWingmanLevelLimit3", "", 5},
        {"chipCount0", "", 15},
        {"chipCount8", "", 2},
        {"wingmanunclockstatus", "10000001", 0},
        {"rightWingmanunclockstatus", "01000000", 0},
        {"popupUnluckWingman", "00001000", 0},
    };
    for (const Saved& s : saved) {
        SCOPED_TRACE(s.key);
        if (s.text.empty()) {
            // The fallback 999 differs from every expected value, so a key that was never written
            // fails here.
            EXPECT_EQ(store()->getIntegerForKey(s.key, 999), s.value);
        } else {
            EXPECT_EQ(store()->getStringForKey(s.key, ""), s.text);
        }
    }

    // The restart destroys the singletons, so the old pointer is dead and must be fetched again
    // before the checks.
    restart();
    wm = wingmen();
    EXPECT_EQ(wm->leftWingmanId, 4);
    EXPECT_EQ(wm->rightWingmanId, -1);
    EXPECT_EQ(wm->leftLevels[2], 2);
    EXPECT_EQ(wm->rightLevels[3], 5);
    EXPECT_EQ(wm->leftUnlocked.to_string(), "10000001");
    EXPECT_EQ(wm->rightUnlocked.to_string(), "01000000");
    EXPECT_EQ(wm->unlockTipsShown.to_string(), "00001000");
    EXPECT_EQ(wm->chipCounts[0], 15);
    EXPECT_EQ(wm->chipCounts[8], 2);

    // 2 is below the stored 5, which shows that an explicit level also lowers the value.
    wm->setRightWingmanLevelLimit(3, 2);
    EXPECT_EQ(store()->getIntegerForKey("rightWingmanLevelLimit3", 999), 2);
}

TEST_F(WingmanManagerTest, OldPlayerCopyGivesTheRightSlotTheLeftLevelsAndUnlocks) {
    WingmanManager* wm = wingmen();
    wm->setWingmanLevelLimit(1);
    wm->setWingmanLevelLimit(5);
    wm->setWingmanLevelLimit(5);
    wm->setWingmanUnclock(1);
    wm->setWingmanUnclock(5);
    for (int n = 0; n < WingmanManager::kWingmanCount; ++n)
        wm->setRightWingmanLevelLimit(n, wm->leftLevels[n]);
    wm->setAllRightWingmnaUnluck(wm->leftUnlocked);
    // Loading again replaces the fields with what was saved, so the checks below cover the store
    // as well. Wingmen 1 and 5 set bits 1 and 5, which reads 00100010 with bit 7 first.
    wm->load();
    EXPECT_EQ(wm->rightLevels[1], 1);
    EXPECT_EQ(wm->rightLevels[5], 2);
    EXPECT_EQ(wm->rightLevels[0], 0);
    EXPECT_EQ(wm->rightUnlocked.to_string(), "00100010");
}

TEST_F(WingmanManagerTest, UnlockEventIsSentOnTheNextTick) {
    std::vector<std::string> lines;
    // The event is observed through the log: the sink collects each line, and sent() looks for the
    // event's name in them.
    eng::setLogLevel(eng::LogLevel::Debug);
    auto previous =
        eng::setLogSink([&lines](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto sent = [&lines](const std::string& event) {
        for (const auto& line : lines) {
            if (line.find("event " + event) != std::string::npos) return true;
        }
        return false;
    };

    wingmen()->setWingmanUnclock(0);
    wingmen()->setWingmanUnclock(6);
    // The setter only queues the event; step() delivers it. Names count from 1 with two digits, so
    // index 0 gives 01 and index 6 gives 07.
    EXPECT_FALSE(sent("WingmanUnlock01"));
    step();
    EXPECT_TRUE(sent("WingmanUnlock01"));
    EXPECT_TRUE(sent("WingmanUnlock07"));
    // The sink holds a reference to the local vector, so it must be replaced before the test
    // returns.
    eng::setLogSink(previous);
}

TEST_F(WingmanManagerTest, IndexesOutsideTheStoreChangeNothing) {
    WingmanManager* wm = wingmen();
    const WingmanManager before = *wm;
    // Wingman indexes run from 0 to 7 and chip counters from 0 to 8, so each call here misses its
    // range by one or two.
    wm->setWingmanUnclock(8);
    wm->setWingmanUnclock(-1);
    wm->setRightWingmanUnluck(8);
    wm->setIsPopUnluckTip(9);
    wm->setWingmanLevelLimit(8);
    wm->setRightWingmanLevelLimit(-1, 3);
    wm->setUpgrateChipCount(9, 5);
    wm->setUpgrateChipCount(-1, 5);
    step();
    EXPECT_EQ(wm->leftUnlocked, before.leftUnlocked);
    EXPECT_EQ(wm->rightUnlocked, before.rightUnlocked);
    EXPECT_EQ(wm->unlockTipsShown, before.unlockTipsShown);
    EXPECT_EQ(wm->leftLevels, before.leftLevels);
    EXPECT_EQ(wm->rightLevels, before.rightLevels);
    EXPECT_EQ(wm->chipCounts, before.chipCounts);
    // The fallback comes back only when the key does not exist, so a rejected unlock must not
    // write even an unchanged set.
    EXPECT_EQ(store()->getStringForKey("wingmanunclockstatus", "absent"), "absent");
}

}  // namespace
