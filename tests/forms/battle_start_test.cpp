// The battle start steps and their once-only hand-over, on the packaged sample data with a
// plain scene standing in for the battle scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "forms/BattleStart.h"
#include "forms/support/LevelPanelFixture.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"

namespace {

using zelmo::BattleStart;
using zelmo::NewGameStateManager;

// The panels' fixture: a plain scene stands in for the battle scene.
using BattleStartTest = formstest::LevelPanelTest;

// The dirty lambda puts non-zero values back before each part, so a zero afterwards can only come
// from runReset() and an unchanged value shows what it left alone.
TEST_F(BattleStartTest, RunResetClearsTheRunAndOnlyTheLevelsOwnDeathsEntry) {
    GameData* data = gameData();
    auto dirty = [&] {
        data->killCount = data->allKillCount = data->bossKillCount = 9;
        data->curTempScore = 1234;
        data->normalLevelDeaths.fill(3);
        data->bossLevelDeaths.fill(3);
        data->bossDifficulty = 2;
        dungeon()->normalLevelIndex = 7;
    };

    dirty();
    BattleStart::story(7, 1)->runReset();
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    EXPECT_EQ(data->normalLevelDeaths[6], 0) << "story level L has entry L - 1";
    // Entry 7 is the one that using level 7 directly as an index would clear, so its 3 guards the
    // L - 1 mapping.
    EXPECT_EQ(data->normalLevelDeaths[7], 3);
    EXPECT_EQ(data->bossLevelDeaths[7], 3);
    EXPECT_EQ(dungeon()->normalLevelIndex, 7) << "a story run keeps its level";
    EXPECT_EQ(data->bossDifficulty, 2);

    dirty();
    BattleStart::boss(4)->runReset();
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    EXPECT_EQ(data->bossLevelDeaths[4], 0) << "a boss level B has entry B";
    // Entry 3 is where the story rule of L - 1 would send boss level 4. It has to stay at 3, since
    // boss levels index their array without the shift.
    EXPECT_EQ(data->bossLevelDeaths[3], 3);
    EXPECT_EQ(data->normalLevelDeaths[3], 3);
    EXPECT_EQ(dungeon()->normalLevelIndex, -1);
    EXPECT_EQ(data->bossDifficulty, 0);

    dirty();
    // Story level 0 would map to entry -1, so the index has to be checked before the deaths array
    // is written.
    BattleStart::story(0, 0)->runReset();
    BattleStart::story(500, 0)->runReset();
    BattleStart::boss(99)->runReset();
    EXPECT_EQ(data->curTempScore, 0) << "a level without a deaths entry still resets the run";
}

// Planes from 3 up have a pass counter at index plane - 3. Flying plane 5 while owning plane 0
// takes counter 2 from 2 to 1, and with no pass left it stays at 0. Flying the owned plane costs
// nothing, and planes below 3 have no counter.
TEST_F(BattleStartTest, TrialPassSpendsOnePassOfAPassOnlyPlaneAndNeverGoesBelowZero) {
    struct Case {
        int own;
        int flown;
        int passesBefore;
        int passesAfter;
    };
    GameData* data = gameData();
    for (const Case& c :
         {Case{5, 5, 2, 2}, Case{0, 5, 2, 1}, Case{0, 5, 0, 0}, Case{4, 13, 1, 0}, Case{2, 1, 0, 0}}) {
        data->planeshipcount.fill(0);
        data->keypalneIndex = c.own;
        data->battlePlane = c.flown;
        if (c.flown >= 3) data->addPlaneShipCount(c.flown - 3, c.passesBefore);
        BattleStart::story(1, 0)->trialPass();
        const int after = c.flown >= 3 ? data->planeshipcount[c.flown - 3] : 0;
        EXPECT_EQ(after, c.passesAfter) << "own " << c.own << ", flown " << c.flown;
        // Every other counter was filled with 0 and must still be 0. For plane 1 the skipped index
        // would be -2, so there the loop checks all of them.
        for (int pass = 0; pass < GameData::kPassCount; ++pass) {
            if (pass == c.flown - 3) continue;
            EXPECT_EQ(data->planeshipcount[pass], 0) << "pass " << pass;
        }
    }

    // The spent pass is saved.
    data->keypalneIndex = 0;
    data->battlePlane = 6;
    data->addPlaneShipCount(3, 2);
    BattleStart::story(1, 0)->trialPass();
    restart();
    // The count is fetched through gameData() again, because data was taken before the restart.
    // Plane 6 uses counter 3, which went from 2 to 1.
    EXPECT_EQ(gameData()->planeshipcount[3], 1);
}

TEST_F(BattleStartTest, PropsSpendOneOfEachChosenFirePropAndKeepTheFlags) {
    GameData* data = gameData();
    data->addFire3Count(2);
    data->addFire5Count(2);
    data->addFire10Count(2);
    data->addBombCount(2);
    data->setPropType(0, true);
    data->setPropType(2, true);
    data->setPropType(3, true);
    BattleStart::story(1, 0)->props();
    EXPECT_EQ(data->getPropCount(0), 1);
    EXPECT_EQ(data->getPropCount(1), 2);
    EXPECT_EQ(data->getPropCount(2), 1);
    // The bomb's flag was set like the others, so its full count shows that props() passes over
    // index 3 even when it is chosen.
    EXPECT_EQ(data->getPropCount(3), 2) << "the bomb is not a start prop";
    EXPECT_TRUE(data->getPropType(0));
    EXPECT_TRUE(data->getPropType(2)) << "the battle reads the flags";

    // A flag left over without stock is neither spent below zero nor flown for free.
    data->addFire5Count(-2);
    data->setPropType(1, true);
    BattleStart::boss(1)->props();
    EXPECT_EQ(data->getPropCount(1), 0);
    EXPECT_FALSE(data->getPropType(1));
    // Flags 0 and 2 are still set from the first start, so this second one spends the last of
    // each: 2, then 1, then 0.
    EXPECT_EQ(data->getPropCount(0), 0);
    EXPECT_EQ(data->getPropCount(2), 0);
}

// Six starts report but only three ids may arrive: the level itself, plus 1000 and plus 10000.
TEST_F(BattleStartTest, ReportSendsTheLevelIdOfTheDifficulty) {
    BattleStart::story(7, 0)->report();
    BattleStart::story(7, 1)->report();
    BattleStart::story(7, 2)->report();
    BattleStart::story(7, 3)->report();
    BattleStart::story(7, -1)->report();
    BattleStart::boss(7)->report();
    ASSERT_TRUE(stepUntil([&] { return levelReports("StartLevelVer").size() >= 3; }));
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    auto ids = levelReports("StartLevelVer");
    // Sorting keeps the check independent of arrival order, while comparing the whole list still
    // catches an extra or repeated report.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{7, 1007, 10007}));
}

TEST_F(BattleStartTest, HandOverSetsTheStartFlagRunsTheAddedWorkThenFadesIntoTheBattle) {
    GameData* data = gameData();
    data->freshStart = false;
    std::vector<std::string> order;
    BattleStart::story(1, 0)->handOver([&] {
        order.push_back(data->freshStart ? "work after the flag" : "work before the flag");
        order.push_back(eng::Director::getInstance()->isSceneReplacementPending() ? "after the request"
                                                                                  : "before the request");
    });
    // No step has run yet, so the added work must have been called inside handOver() itself.
    EXPECT_EQ(order, (std::vector<std::string>{"work after the flag", "before the request"}));
    EXPECT_EQ(states()->requestedState, NewGameStateManager::GameState::Game);
    EXPECT_EQ(battleScenes, 1);
    step();
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()), nullptr)
        << "the battle scene fades in";
}

TEST_F(BattleStartTest, OnceHandedOverNoStartIsGivenUntilTheNewSceneHasTakenOver) {
    BattleStart::story(3, 0)->handOver();
    EXPECT_FALSE(BattleStart::story(3, 0)) << "a second start in the same tick";
    // The lock is shared: a story hand-over also refuses boss starts.
    EXPECT_FALSE(BattleStart::boss(1));
    step(31);
    EXPECT_FALSE(BattleStart::mayStart()) << "during the fade the old scene still takes touches";
    step(31);
    ASSERT_EQ(dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(BattleStart::story(3, 0)) << "the battle scene runs: the next start is a new one";
    // Asking for a start builds no scene, so the count stays at the one from the hand-over.
    EXPECT_EQ(battleScenes, 1);
}

TEST_F(BattleStartTest, AHandOverThatRequestedNoSceneDoesNotLockTheStarts) {
    // Without a creator for Game no new scene can arrive to end the lock, so a lock set by the
    // call alone would refuse starts for good.
    states()->creators.erase(NewGameStateManager::GameState::Game);
    BattleStart::story(3, 0)->handOver();
    EXPECT_TRUE(BattleStart::mayStart());
}

}  // namespace
