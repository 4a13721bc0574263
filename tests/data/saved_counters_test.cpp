// Every saved counter, started from a saved value at either end of the int range or just below
// zero, moves by its step and stops at the ends instead of wrapping; what is saved is what is
// held.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/CappedSum.h"
#include "econ_fixture.h"

namespace {

using namespace econtest;

struct Counter {
    const char* key;
    // Signed effect on the saved value, which need not match the argument: setWatchVideoCount(1)
    // and setShopWatchADCount() both take one away.
    int step;  // what one call adds
    std::function<void()> bump;
};

// Reads the store and not the manager's field, so a setter that changed only its own copy fails.
// No expected value is 12345, so a missing key fails too.
int held(const std::string& key) {
    return store()->getIntegerForKey(key, 12345);
}

class SavedCounters : public EconTest {};

TEST_F(SavedCounters, EveryCounterStopsAtTheEndsOfTheIntRange) {
    // A pointer to the function, not to the object: restart() comes between two bumps, so each
    // bump has to ask for the current GameData.
    GameData* (*gd)() = gameData;
    const Counter counters[] = {
        {"login", 1, [gd] { gd()->setDailyNumManager(0, 1); }},
        {"costCoinCount", -1, [gd] { gd()->setDailyNumManager(17, -1); }},
        {"dailyExp", 1, [gd] { gd()->setDailyTaskExp(1); }},
        {"accbeatenemycount", 1, [gd] { gd()->setAccBeatEnemyCount(); }},
        {"accplayluckycount", 1, [gd] { gd()->setAccPlayLuckyCount(); }},
        {"accOpenBoxCount", 1, [gd] { gd()->setAccOpenBoxCount(); }},
        {"accUsePower3Count", 1, [gd] { gd()->setAccUsePower3Count(); }},
        {"accUsePower5Count", 1, [gd] { gd()->setAccUsePower5Count(); }},
        {"accUsePower10Count", 1, [gd] { gd()->setAccUsePower10Count(); }},
        {"accUseBombCount", 1, [gd] { gd()->setAccUseBombCount(); }},
        {"accChangePlaneCount", 1, [gd] { gd()->setAccChangePlaneCount(); }},
        {"signinindex", 1, [gd] { gd()->setSignInIndex(); }},
        {"signInCount", 1, [gd] { gd()->setSignInCount(); }},
        {"sevenDay", 1, [gd] { gd()->setSevenDayCount(); }},
        {"onlineGiftIndex", 1, [gd] { gd()->setCurOnlineIndex(); }},
        {"mainRewardCount", 1, [gd] { gd()->setMianRewardCount(); }},
        {"planepowerlevel2", 1, [gd] { gd()->setPowerLevel(2); }},
        {"planelevellimit", 1, [gd] { gd()->setLevelLimit(); }},
        {"planeshipcount1", 1, [gd] { gd()->addPlaneShipCount(1, 1); }},
        {"propbombcount", -1, [gd] { gd()->addBombCount(-1); }},
        {"propFire3Count", 1, [gd] { gd()->addFire3Count(1); }},
        {"propFire5Count", -1, [gd] { gd()->addFire5Count(-1); }},
        {"prop_Fire10Count", 1, [gd] { gd()->addFire10Count(1); }},
        {"debriscount", 1, [gd] { gd()->setTitanDebrisCount(1); }},
        {"normalboxcount", -1, [gd] { gd()->setNormalBoxCount(-1); }},
        {"epicboxcount", 1, [gd] { gd()->setEpicBoxCount(1); }},
        {"medalCount", 1, [gd] { gd()->addMadelCount(1); }},
        {"watchVideoCount", -1, [gd] { gd()->setWatchVideoCount(1); }},
        {"arenaTicket", -1, [gd] { gd()->setArenaTicketCount(-1); }},
        {"arenaExtraTicket", 1, [gd] { gd()->setArenaExtraTicketCount(1); }},
        {"challengeTicket", 1, [gd] { gd()->setChallengeTicketCount(1); }},
        {"challengeExtraTicket", -1, [gd] { gd()->setChallengeExtraTicketCount(-1); }},
        {"vipPiontCount", 1, [gd] { gd()->setVipPiontCount(1); }},
        {"shopWatchAdCount", -1, [gd] { gd()->setShopWatchADCount(); }},
        {"normalFailCount", 1, [gd] { gd()->setNormalFailCount(); }},
        {"popFire3Count", 1, [gd] { gd()->setPopFire3Count(); }},
        {"popPlaneCount", 1, [gd] { gd()->setPopPlaneCount(); }},
        {"wingmanlevellimit1", 1, [] { wingmen()->setWingmanLevelLimit(1); }},
        {"rightWingmanLevelLimit1", 1, [] { wingmen()->setRightWingmanLevelLimit(1, -1); }},
        {"chipCount3", -1, [] { wingmen()->setUpgrateChipCount(3, -1); }},
    };
    // From -1 the steps give 0 or -2, so a counter that reads a negative save as 0 fails. At the
    // ends only the step pointing outwards is capped: INT_MAX with step -1 goes on to 2147483646.
    for (const int saved : {INT_MAX, INT_MIN, -1}) {
        for (const auto& c : counters) {
            SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(saved));
            store()->setIntegerForKey(c.key, saved);
            store()->flush();
            // The value was planted in the store without the managers knowing, so it counts only
            // once a restart makes them load it.
            restart();
            c.bump();
            // Worked out in 64 bits, since INT_MAX + 1 in int is undefined behaviour; 2147483648
            // is then cut to INT_MAX.
            const int64_t sum = int64_t{saved} + c.step;
            const int expected = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
            EXPECT_EQ(held(c.key), expected);
            restart();
            // Loading must leave a value at the limit as it was, neither resetting it nor counting
            // again.
            EXPECT_EQ(held(c.key), expected) << "after a restart";
            // Removed so that the next rows start without this limit value in the store.
            store()->deleteValueForKey(c.key);
        }
    }
}

// Two spends of 2,000,000,000 in a day: the day's count stops at the int range.
TEST_F(SavedCounters, LargeDailyAmountsSumInSixtyFourBitsAndCap) {
    const int coinSpend = static_cast<int>(DailyTaskType::CostCoin);
    gameData()->setDailyNumManager(coinSpend, 2000000000);
    gameData()->setDailyNumManager(coinSpend, 2000000000);
    EXPECT_EQ(gameData()->getDailyNumManager(coinSpend), INT_MAX);
    // Two calls are needed to reach the lower end: the first brings INT_MAX + INT_MIN = -1, the
    // second -1 - 2147483648 = -2147483649, which is cut to INT_MIN.
    gameData()->setDailyNumManager(coinSpend, INT_MIN);
    gameData()->setDailyNumManager(coinSpend, INT_MIN);
    EXPECT_EQ(gameData()->getDailyNumManager(coinSpend), INT_MIN);
}

TEST(AddCapped, SumsInSixtyFourBitsAndStopsAtTheEnds) {
    struct Case {
        int value;
        int64_t amount;
        int sum;
    };
    // The amount is 64-bit while value and result are int, so the cut comes after the sum: INT_MIN
    // + INT64_MAX is far above INT_MAX and ends there. The rows with a 64-bit extreme pair it with
    // 0 or a value of the opposite sign, which keeps the sum itself inside 64 bits.
    const Case cases[] = {
        {INT_MAX, 1, INT_MAX},          {INT_MAX, -1, INT_MAX - 1}, {INT_MIN, -1, INT_MIN},
        {INT_MIN, 1, INT_MIN + 1},      {-1, 1, 0},                 {0, INT64_MAX, INT_MAX},
        {0, INT64_MIN, INT_MIN},        {INT_MIN, INT64_MAX, INT_MAX}, {INT_MAX, INT64_MIN, INT_MIN},
        {2000000000, 2000000000, INT_MAX}, {-5, 3, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saved::addCapped(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

}  // namespace
