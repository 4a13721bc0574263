/*
 * Checks how the achievement manager turns the player's counters into totals, levels and the red
 * point. The tests raise counters in the game data or unlock planes and wingmen, then ask the
 * manager, which works out completion from the current total and the level the kind stands on. A
 * higher counter makes a level complete, but the level moves on only through setComplete, which
 * also records it in the store. That record is what brings the level back after a restart.
 */
#include "data/AchievementManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "econ_fixture.h"

namespace {

using namespace econtest;
using zelmo::AchievementRewardType;

class AchievementManagerTest : public EconTest {};

TEST_F(AchievementManagerTest, TotalsFollowTheirCounters) {
    // One total for each of ten kinds, indexed by the kind's enum value. Planes count from the
    // starting set, so owning three at the outset still gives 0.
    EXPECT_EQ(achievements()->getCurAchievementNumber(), std::vector<int>(10, 0))
        << "a new player with the three starting planes has total 0 for planes";

    struct Case {
        AchievementRewardType kind;
        std::function<void()> countOne;
    };
    const Case cases[] = {
        {AchievementRewardType::BeatEnemy, [] { gameData()->setAccBeatEnemyCount(); }},
        {AchievementRewardType::WheelSpins, [] { gameData()->setAccPlayLuckyCount(); }},
        {AchievementRewardType::OpenBoxes, [] { gameData()->setAccOpenBoxCount(); }},
        {AchievementRewardType::UseFireX3, [] { gameData()->setAccUsePower3Count(); }},
        {AchievementRewardType::UseFireX5, [] { gameData()->setAccUsePower5Count(); }},
        {AchievementRewardType::UseFireX10, [] { gameData()->setAccUsePower10Count(); }},
        {AchievementRewardType::UseBomb, [] { gameData()->setAccUseBombCount(); }},
        {AchievementRewardType::ChangePlane, [] { gameData()->setAccChangePlaneCount(); }},
    };
    std::vector<int> want(10, 0);
    // Each kind is counted a different number of times, from 1 for BeatEnemy to 8 for ChangePlane,
    // so a total read from the wrong counter cannot match by chance.
    int n = 1;
    for (const Case& c : cases) {
        for (int i = 0; i < n; ++i) c.countOne();
        want[static_cast<int>(c.kind)] = n++;
    }
    // Planes 5 and 13 are new and plane 1 is not, so the plane total is 2. For wingmen, ids 0 and
    // 3 also give 2: it is the number owned that counts, not the ids.
    gameData()->setPlaneUnclock(5);
    gameData()->setPlaneUnclock(13);
    gameData()->setPlaneUnclock(1);  // owned from the start already
    wingmen()->setWingmanUnclock(0);
    wingmen()->setWingmanUnclock(3);
    wingmen()->setRightWingmanUnluck(6);  // the right slot does not count
    want[static_cast<int>(AchievementRewardType::UnlockPlanes)] = 2;
    want[static_cast<int>(AchievementRewardType::UnlockWingmen)] = 2;
    EXPECT_EQ(achievements()->getCurAchievementNumber(), want);
    // The call also leaves its result in the manager's totals.
    EXPECT_EQ(achievements()->totals, want);
}

TEST_F(AchievementManagerTest, LevelsAreReachedCollectedAndStayOnTheLast) {
    AchievementManager* am = achievements();
    const auto kind = AchievementRewardType::BeatEnemy;
    // Chosen between the first need, 100, and the second, 150: level 0 is complete at once and
    // level 1 is not.
    gameData()->accbeatenemycount = 120;

    EXPECT_EQ(am->getLevel(kind), 0);
    EXPECT_EQ(am->getNumberByThisTaskNeed(kind), 100);
    EXPECT_TRUE(am->isCompleteWithType(kind));
    EXPECT_TRUE(am->checkShowRedPoint());

    am->setComplete(kind);
    // The last digit of the key is the level collected: 0 here, and 2 for the last level further
    // down.
    EXPECT_EQ(store()->getIntegerForKey("achievementcomplete00", 0), 1);
    EXPECT_EQ(am->getLevel(kind), 1);
    EXPECT_EQ(am->getNumberByThisTaskNeed(kind), 150);
    EXPECT_FALSE(am->isGetComlete(kind));
    EXPECT_FALSE(am->isCompleteWithType(kind)) << "120 does not reach the next need";
    EXPECT_FALSE(am->checkShowRedPoint());

    // 400 is enough for both remaining levels, but each setComplete collects just one. Level 1
    // goes first, and level 2 is then complete without any further counting.
    gameData()->accbeatenemycount = 400;
    EXPECT_TRUE(am->isCompleteWithType(kind));
    am->setComplete(kind);
    EXPECT_EQ(am->getLevel(kind), 2);
    EXPECT_TRUE(am->isCompleteWithType(kind));
    am->setComplete(kind);

    // The last level is collected: the kind stays there and is never complete again.
    EXPECT_EQ(am->getLevel(kind), 2);
    EXPECT_TRUE(am->isGetComlete(kind));
    gameData()->accbeatenemycount = 1000000;
    EXPECT_FALSE(am->isCompleteWithType(kind));
    EXPECT_EQ(store()->getIntegerForKey("achievementcomplete02", 0), 1);

    // The manager is fetched again after the restart instead of reusing am, so the level and the
    // collected state below have to come from the store.
    restart();
    EXPECT_EQ(achievements()->getLevel(kind), 2);
    EXPECT_TRUE(achievements()->isGetComlete(kind));
    EXPECT_FALSE(achievements()->isCompleteWithType(kind));
}

TEST_F(AchievementManagerTest, KindsWithoutLevelsOrOutsideTheRangeAreNeverComplete) {
    AchievementManager* am = achievements();
    // 10 is the first value past the ten kinds and -1 lies below them, so both ends of the range
    // are tried besides a valid kind that has no levels.
    const AchievementRewardType kinds[] = {AchievementRewardType::ChangePlane,  // no level in the table
                                           static_cast<AchievementRewardType>(10),
                                           static_cast<AchievementRewardType>(-1)};
    for (AchievementRewardType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_FALSE(am->isCompleteWithType(kind));
        EXPECT_FALSE(am->isGetComlete(kind));
        // Collecting such a kind must change nothing. The getters after it still give level 0,
        // need 0, empty text and a default icon, so callers get neutral values and not an error.
        am->setComplete(kind);
        EXPECT_EQ(am->getLevel(kind), 0);
        EXPECT_EQ(am->getNumberByThisTaskNeed(kind), 0);
        EXPECT_EQ(am->getAchievementDescribtion(kind), "");
        EXPECT_EQ(am->getAchievementShowIcon(kind), AnimationID());
        EXPECT_EQ(am->getRewardNumber(kind), 0);
    }
    EXPECT_FALSE(am->checkShowRedPoint()) << "a new player has nothing to collect";
}

TEST_F(AchievementManagerTest, CurrentLevelGetters) {
    AchievementManager* am = achievements();
    const auto kind = AchievementRewardType::BeatEnemy;
    // Exactly the first need. Once level 0 is collected, the getters describe level 1, the one to
    // be earned next, which is why the text and the icon below end in 1.
    gameData()->accbeatenemycount = 100;
    am->setComplete(kind);
    EXPECT_EQ(am->getAchievementDescribtion(kind), "ach0_1");
    EXPECT_EQ(am->getAchievementShowIcon(kind), AnimationID(40, 1));
    EXPECT_EQ(am->getAchievementRewardType(kind), RewardType::Coin);
    EXPECT_EQ(am->getRewardNumber(kind), kAchievementCoins);
    EXPECT_EQ(am->getRewardImage(kind), AnimationID(0, 1));
}

TEST_F(AchievementManagerTest, RedPointFromAnyKind) {
    AchievementManager* am = achievements();
    wingmen()->setWingmanUnclock(2);
    // One wingman is not enough for the first level and the second one completes it. The ids 2 and
    // 4 play no part in the count.
    EXPECT_FALSE(am->checkShowRedPoint());
    wingmen()->setWingmanUnclock(4);
    EXPECT_TRUE(am->isCompleteWithType(AchievementRewardType::UnlockWingmen));
    EXPECT_TRUE(am->checkShowRedPoint());
    am->setComplete(AchievementRewardType::UnlockWingmen);
    // Two wingmen do not complete anything further, and no other kind is complete, so collecting
    // this level puts the point out.
    EXPECT_FALSE(am->checkShowRedPoint());
}

}  // namespace
