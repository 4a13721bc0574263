/*
 * Checks how goods are granted, spent, saved and announced to the UI, and how many coins a won
 * level pays. Grants are compared through snapshots of the counters taken before and after, so a
 * change to the wrong counter fails just like a missing one. UI events are collected apart from
 * the counters, because they are delivered on a later tick and not during the grant. The payout
 * tests set the battle mode and the levels already won, then ask for the award.
 */
#include "data/ECOManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/DailyTaskType.h"
#include "econ_fixture.h"

namespace {

using namespace econtest;

// Every count that a grant can change, by a readable name.
std::map<std::string, int> goodsSnapshot() {
    const GameData* gd = gameData();
    const WingmanManager* wm = wingmen();
    // Unlock flags are stored as the number their bits form, so unlocking plane 5 appears as a
    // change of 32. A counter missing from this list would go unchecked in the grant test.
    std::map<std::string, int> s = {
        {"coins", eco()->coins},
        {"jewels", eco()->jewels},
        {"medals", gd->medalCount},
        {"bombs", gd->propbombcount},
        {"fire3", gd->propFire3Count},
        {"fire5", gd->propFire5Count},
        {"fire10", gd->prop_Fire10Count},
        {"debris", gd->debriscount},
        {"normalBoxes", gd->normalboxcount},
        {"epicBoxes", gd->epicboxcount},
        {"vipPoints", gd->vipPiontCount},
        {"vipGrade", gd->vipGrade},
        {"planes", static_cast<int>(gd->planeunclockstatus.to_ulong())},
        {"leftWingmen", static_cast<int>(wm->leftUnlocked.to_ulong())},
        {"costCoin", gd->getDailyNumManager(static_cast<int>(DailyTaskType::CostCoin))},
        {"costDiamond", gd->getDailyNumManager(static_cast<int>(DailyTaskType::CostDiamond))},
    };
    for (int k = 0; k < WingmanManager::kChipCounterCount; ++k)
        s["chip" + std::to_string(k)] = wm->chipCounts[k];
    for (int i = 0; i < GameData::kPassCount; ++i) s["pass" + std::to_string(i)] = gd->planeshipcount[i];
    return s;
}

// The entries that differ, as name -> (after - before).
std::map<std::string, int> diff(const std::map<std::string, int>& before,
                                const std::map<std::string, int>& after) {
    std::map<std::string, int> d;
    for (const auto& [name, value] : after) {
        // at() throws for an unknown name, so both maps must hold the same names, as two snapshots
        // do.
        if (value != before.at(name)) d[name] = value - before.at(name);
    }
    return d;
}

// The expected result of one grant: the counters that change, with the amount, and the UI events
// that fire. Two empty members mean that nothing may happen.
struct GrantCase {
    std::map<std::string, int> changes;
    std::set<std::string> events;
};

// What plusEcoManager(code, 3) does on a first start.
GrantCase expectedGrant(int code) {
    constexpr int a = 3;
    if (code == 0) return {{{"coins", a}}, {"updateCoinUI", "refreshMainRedPoint"}};
    if (code == 1) return {{{"jewels", a}}, {"updateJewelUI", "refreshMainRedPoint"}};
    if (code == 2) return {{{"medals", a}}, {"updateMadelUI"}};
    if (code == 3) return {{{"bombs", a}}, {}};
    if (code == 4) return {{{"fire3", a}}, {}};
    if (code == 5) return {{{"fire5", a}}, {}};
    if (code == 6) return {{{"fire10", a}}, {}};
    // Nine codes map to chip counters 0 to 8 in order: code 12 raises chip5.
    if (code >= 7 && code <= 15) return {{{"chip" + std::to_string(code - 7), a}}, {}};
    if (code == 28) return {{{"debris", a}}, {}};
    if (code == 29) return {{{"normalBoxes", a}}, {}};
    if (code == 30) return {{{"epicBoxes", a}}, {}};
    if (code == 31) return {{{"vipPoints", a}}, {}};
    // The same shift for the plane passes: code 35 raises pass3. The index is a position in the
    // array and not the plane's number, as pass3 belongs to plane 6.
    if (code >= 32 && code <= 40) return {{{"pass" + std::to_string(code - 32), a}}, {}};
    // An unlock sets one bit whatever the amount is: bit 5 gives 32 for the plane, and bit 1 gives
    // 2 for the wingman below.
    if (code == 41) return {{{"planes", 1 << 5}}, {}};
    if (code == 42) return {{{"leftWingmen", 1 << 1}}, {}};
    // 16-17 (no chip counter), 18-27 (reserved), 43-65 (shown only) and codes outside the range.
    return {};
}

class ECOManagerTest : public EconTest {};

TEST_F(ECOManagerTest, EveryGoodsCodeGrantsWhatItNames) {
    // Runs one code past each end of the range, so that unknown codes are shown to grant nothing.
    for (int code = -1; code <= kRewardTypeCount; ++code) {
        SCOPED_TRACE("RewardType " + std::to_string(code));
        // Each code starts from an empty player. Otherwise an unlock or a total from an earlier
        // code could hide or alter the change.
        wipe();
        const auto before = goodsSnapshot();
        eco()->plusEcoManager(code, 3);
        const auto fired = takeFired();
        const GrantCase want = expectedGrant(code);
        EXPECT_EQ(diff(before, goodsSnapshot()), want.changes);
        EXPECT_EQ(fired, want.events);
    }
}

TEST_F(ECOManagerTest, GrantsAreSavedAndSurviveARestart) {
    eco()->plusEcoManager(RewardType::Coin, 120);
    eco()->plusEcoManager(RewardType::Jewel, 7);
    eco()->plusEcoManager(RewardType::Chip5, 3);
    eco()->plusEcoManager(RewardType::PlanePass6, 2);
    eco()->plusEcoManager(RewardType::UnlockPlane5, 7);
    eco()->plusEcoManager(RewardType::UnlockWingman1, 4);
    // The default of -1 tells a key that was never written from a saved 0.
    EXPECT_EQ(store()->getIntegerForKey("coin", -1), 120);
    EXPECT_EQ(store()->getIntegerForKey("jewel", -1), 7);
    EXPECT_EQ(store()->getIntegerForKey("chipCount5", -1), 3);

    restart();
    EXPECT_EQ(eco()->coins, 120);
    EXPECT_EQ(eco()->jewels, 7);
    EXPECT_EQ(eco()->extraCount, 0);
    EXPECT_EQ(wingmen()->chipCounts[5], 3);
    EXPECT_EQ(gameData()->planeshipcount[3], 2);  // plane 6
    EXPECT_TRUE(gameData()->planeunclockstatus.test(5));
    EXPECT_TRUE(wingmen()->leftUnlocked.test(1));
    // The amount was 4, but only the wingman named by the code is unlocked, not four of them.
    EXPECT_EQ(wingmen()->leftUnlocked.count(), 1u);
}

// The balance stops at 0, but the daily task counts what was asked for: holding 30 and spending 50
// leaves 0 and counts 50. Grants count nothing, and a change of 0 still fires both events.
TEST_F(ECOManagerTest, SpendingClampsAtZeroAndCountsTheWholeAmountAsked) {
    struct Case {
        const char* what;
        bool coins;
        int held;
        int amount;
        int left;
        int counted;
    };
    const Case cases[] = {
        {"overspend coins", true, 30, -50, 0, 50},
        {"spend coins exactly", true, 50, -50, 0, 50},
        {"spend part of the coins", true, 80, -30, 50, 30},
        {"overspend jewels", false, 5, -12, 0, 12},
        {"grant jewels", false, 5, 20, 25, 0},
        {"grant nothing", true, 40, 0, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wipe();
        const int task = static_cast<int>(c.coins ? DailyTaskType::CostCoin : DailyTaskType::CostDiamond);
        // The task of the other currency, which must stay at 0 so that coins and jewels are not
        // mixed up.
        const int other = static_cast<int>(c.coins ? DailyTaskType::CostDiamond : DailyTaskType::CostCoin);
        if (c.coins)
            eco()->plusCoin(c.held);
        else
            eco()->plusJewel(c.held);
        // Throws away the events of the preparing grant, so that the set checked at the end comes
        // from the tested change alone.
        takeFired();

        if (c.coins)
            eco()->plusCoin(c.amount);
        else
            eco()->plusJewel(c.amount);

        EXPECT_EQ(c.coins ? eco()->coins : eco()->jewels, c.left);
        EXPECT_EQ(store()->getIntegerForKey(c.coins ? "coin" : "jewel", -1), c.left);
        EXPECT_EQ(gameData()->getDailyNumManager(task), c.counted);
        EXPECT_EQ(gameData()->getDailyNumManager(other), 0);
        const std::set<std::string> events = {c.coins ? "updateCoinUI" : "updateJewelUI",
                                              "refreshMainRedPoint"};
        EXPECT_EQ(takeFired(), events);
    }
}

// Two callbacks are registered under one name and raise the same counter. A total of 1 after three
// changes shows both that repeated firing is merged and that only one of the two registrations
// runs.
TEST_F(ECOManagerTest, RepeatedFiringWithinOneTickDeliversOnce) {
    int coinRuns = 0;
    SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName("updateCoinUI", owner_,
                                                                            [&coinRuns] { ++coinRuns; });
    UIBase* counter = new UIBase();
    counter->init();
    SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName("updateCoinUI", counter,
                                                                            [&coinRuns] { ++coinRuns; });
    eco()->plusCoin(10);
    eco()->plusCoin(-3);
    eco()->plusCoin(5);
    EXPECT_EQ(coinRuns, 0) << "refresh events wait for the next tick";
    // Delivers the waiting events. The balance does not wait for this: 10 - 3 + 5 = 12 is reached
    // by the calls themselves.
    step();
    EXPECT_EQ(coinRuns, 1);
    EXPECT_EQ(eco()->coins, 12);
    // Removed before the release, so that no registration is left for an owner that is gone.
    SingletonT<UIManager>::getInstance()->removeUIRefreshFunctionsOf(counter);
    counter->release();
}

// The first win on a difficulty pays the full amount and a replay a tenth, rounded down: 95
// becomes 9. Wins are tracked per level and difficulty, so winning on normal does not lower the
// reward for hard.
TEST_F(ECOManagerTest, AwardCoinForStoryLevels) {
    struct Case {
        int level;
        int difficulty;
        std::vector<int> clearedBefore;  // difficulties already won on that level
        int coins;
    };
    const Case cases[] = {
        {1, 0, {}, normalReward(1)},        // first clear: 95
        {1, 0, {0}, normalReward(1) / 10},  // replay: 9
        {1, 1, {0}, hardReward(1)},         // hard not yet won
        {1, 1, {0, 1}, hardReward(1) / 10},
        {1, 2, {0, 1}, hellReward(1)},
        {1, 2, {2}, hellReward(1) / 10},
        {3, 0, {1, 2}, normalReward(3)},  // other difficulties do not count
        {2, 0, {}, normalReward(2)},      // row L is level L
        {9, 0, {}, 0},                    // a level the table lacks pays nothing
        {1, 3, {}, 0},                    // no such difficulty
        {1, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        wipe();
        gameData()->battleMode = 0;
        // The earlier wins must be marked before the award is asked for, since the mark decides
        // between full pay and a tenth.
        for (int d : c.clearedBefore) gameData()->setIsPassLevelMode(c.level, d);
        EXPECT_EQ(eco()->getAwardCoin(c.level, c.difficulty, true), c.coins);
    }
}

// Works the other way round from story levels: the table holds the replay amount, and a boss not
// yet beaten pays ten times that. The checks share one player and follow each other, so their
// order matters. Asking for the award does not mark the boss as beaten, as the second call still
// gets the tenfold sum.
TEST_F(ECOManagerTest, AwardCoinForBossLevels) {
    gameData()->battleMode = 1;
    EXPECT_EQ(eco()->getAwardCoin(1, 0, true), 10 * kBoss1Coins) << "never beaten";
    EXPECT_EQ(eco()->getAwardCoin(1, 2, false), 10 * kBoss1Coins) << "the difficulty is not used";
    gameData()->setIsPassBossMode(1, 1);
    EXPECT_EQ(eco()->getAwardCoin(1, 0, true), 10 * kBoss1Coins) << "only the first difficulty counts";
    gameData()->setIsPassBossMode(1, 0);
    EXPECT_EQ(eco()->getAwardCoin(1, 0, true), kBoss1Coins);
    EXPECT_EQ(eco()->getAwardCoin(2, 0, true), 0) << "a row with one amount pays nothing";
    EXPECT_EQ(eco()->getAwardCoin(7, 0, true), 0) << "a row the table lacks";
    gameData()->battleMode = 3;  // any mode but story pays as a boss level
    EXPECT_EQ(eco()->getAwardCoin(1, 0, true), kBoss1Coins);
}

}  // namespace
