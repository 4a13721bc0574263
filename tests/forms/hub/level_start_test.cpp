// The start buttons of the level panels: the story start's choice between a pre-battle offer and
// the battle, the steps of each start, and a battle started once however often it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "forms/support/LevelPanelFixture.h"
#include "zelmoCore/Later.h"

namespace {

using formstest::LevelPanelTest;
using zelmo::NewGameStateManager;

class LevelStart : public LevelPanelTest {
protected:
    // During a fade the running scene is the transition itself, so its type answers the question.
    // No running scene gives false as well.
    bool fading() const {
        return dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
    }
    void ownPlanes(const std::vector<int>& planes) {
        for (int plane : planes) gameData()->setPlaneUnclock(plane);
    }
};

// One row of the decision table: the three counters, the planes owned beyond the usual ones, and
// what the tap should lead to. A counter of -1 is switched off; 0 and above is the number of times
// it was raised.
struct Decision {
    int failCount;
    int fire3Count;
    int planeCount;
    std::vector<int> owned;
    std::string outcome;  // "battle", "shiyong" or "SY_powerup <kind>"
};

class StoryStartDecision : public LevelStart, public ::testing::WithParamInterface<Decision> {};

TEST_P(StoryStartDecision, OffersATrialOrAVideoOrStartsTheLevel) {
    const Decision& c = GetParam();
    GameData* data = gameData();
    // Passing true starts the counter at 0 and false switches it off at -1. For -1 the loop below
    // then runs no times, so the counter stays off.
    data->resetNormalFailCount(c.failCount >= 0);
    for (int i = 0; i < c.failCount; ++i) data->setNormalFailCount();
    data->resetPopFire3Count(c.fire3Count >= 0);
    for (int i = 0; i < c.fire3Count; ++i) data->setPopFire3Count();
    data->resetPopPLaneCount(c.planeCount >= 0);
    for (int i = 0; i < c.planeCount; ++i) data->setPopPlaneCount();
    ownPlanes(c.owned);
    // Kind 0 is a real offer, so the field starts at -1; a popup that forgot to set it can't be
    // taken for one.
    data->powerOfferKind = -1;
    ASSERT_NO_FATAL_FAILURE(openStory(2));

    tapIn("prepare", "bt8");
    // The parts are joined, so a tap that opens an offer and starts the battle too gives
    // "battleshiyong" and matches no expected outcome.
    std::string outcome = battleScenes == 1 ? "battle" : "";
    if (isOpen("shiyong")) outcome += "shiyong";
    if (isOpen("SY_powerup")) outcome += "SY_powerup " + std::to_string(data->powerOfferKind);
    EXPECT_EQ(outcome, c.outcome);

    // An offer switches its own counter off, saved, and leaves the others.
    const bool trial = c.outcome == "shiyong", fire = c.outcome == "SY_powerup 0",
               plane = c.outcome.rfind("SY_powerup", 0) == 0 && !fire;
    // Only a trial has to report its event; the other rows pass without waiting. Kinds 1 and 2
    // both count against the plane counter, kind 0 against the fire counter.
    EXPECT_TRUE(!trial || waitForEvent("Level_free_show"));
    // The counters are read after a restart to prove they were saved. The data is fetched again as
    // well, since the earlier pointer belongs to the time before the restart.
    restartGame();
    EXPECT_EQ(gameData()->normalFailCount, trial ? -1 : c.failCount);
    EXPECT_EQ(gameData()->popFire3Count, fire ? -1 : c.fire3Count);
    EXPECT_EQ(gameData()->popPlaneCount, plane ? -1 : c.planeCount);
}

// The rows sit on both sides of each limit. A trial needs 4 fails and one of planes 8, 9 and 10
// still missing, and it goes before the rest. Then comes the fire offer at a count of 2, then the
// plane offer at 3: kind 1 without plane 6, kind 2 with it, and none once 7 is owned too.
INSTANTIATE_TEST_SUITE_P(
    Counters, StoryStartDecision,
    ::testing::Values(Decision{-1, 0, 0, {}, "battle"}, Decision{0, 0, 0, {}, "battle"},
                      Decision{3, 0, 0, {}, "battle"}, Decision{4, 0, 0, {}, "shiyong"},
                      Decision{5, 0, 0, {8, 9}, "shiyong"}, Decision{4, 0, 0, {8, 9, 10}, "battle"},
                      Decision{4, 2, 3, {}, "shiyong"}, Decision{0, 2, 3, {}, "SY_powerup 0"},
                      Decision{0, 1, 3, {}, "SY_powerup 1"}, Decision{0, 0, 3, {6}, "SY_powerup 2"},
                      Decision{0, 0, 3, {6, 7}, "battle"}, Decision{0, 0, 2, {}, "battle"},
                      Decision{0, -1, -1, {}, "battle"}));

TEST_F(LevelStart, EachOfferComesOnceThenTheNextTapGoesOn) {
    GameData* data = gameData();
    // Both counters stand exactly at their limits, so two offers are due at once. The trial comes
    // first, and as each offer switches its own counter off, the third tap finds nothing left and
    // starts the battle.
    for (int i = 0; i < 4; ++i) data->setNormalFailCount();
    for (int i = 0; i < 2; ++i) data->setPopFire3Count();
    ASSERT_NO_FATAL_FAILURE(openStory(2));

    tapIn("prepare", "bt8");
    ASSERT_TRUE(isOpen("shiyong"));
    ui->removePopUpFormByName("shiyong");
    step();
    tapIn("prepare", "bt8");
    ASSERT_TRUE(isOpen("SY_powerup"));
    EXPECT_EQ(data->powerOfferKind, 0);
    ui->removePopUpFormByName("SY_powerup");
    step();
    tapIn("prepare", "bt8");
    EXPECT_EQ(battleScenes, 1);
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare"}));
}

TEST_F(LevelStart, ChallengeAndArenaPanelsDoNothingAndTheEndlessRoadGoesToItsLayout) {
    for (const zelmo::BattleMode mode : {zelmo::BattleMode::Challenge, zelmo::BattleMode::Arena}) {
        gameData()->battleMode = static_cast<int>(mode);
        ASSERT_NE(ui->popUpFormByName("prepare"), nullptr);
        step();
        // The tap has to leave everything as it was: the same single popup, no battle scene, and
        // no mark of a fresh start.
        tapIn("prepare", "bt8");
        EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare"}));
        EXPECT_EQ(battleScenes, 0);
        EXPECT_FALSE(gameData()->freshStart);
        ui->removePopUpFormByName("prepare");
        step();
    }

    gameData()->battleMode = static_cast<int>(zelmo::BattleMode::Endless);
    // "gamein" is opened first so that its closing can be seen: after the tap the list holds
    // "prepare" and "_enter" but no longer "gamein".
    ui->popUpFormByName("gamein");
    ui->popUpFormByName("prepare");
    step();
    tapIn("prepare", "bt8");
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare", "_enter"}));
    EXPECT_EQ(battleScenes, 0);
    EXPECT_TRUE(waitForEvent("play_endless"));
}

// One kind of start and its expected traces: whether a plane pass is spent, which level numbers
// are reported, and whether "BossRush" is tracked.
struct Steps {
    std::string panel;
    int mode;
    int level;
    int difficulty;
    bool spendsPass;
    std::vector<int> reports;
    bool bossRush;
};

class StartSteps : public LevelStart, public ::testing::WithParamInterface<Steps> {};

TEST_P(StartSteps, EachStartTakesItsOwnSteps) {
    const Steps& c = GetParam();
    bridge->present("trackEvent");
    GameData* data = gameData();
    // Clearing normal and hard opens all three difficulties of level 7, so the tap below works for
    // each row; difficulty 2 taps "bt6".
    data->setIsPassLevelMode(7, 0);
    data->setIsPassLevelMode(7, 1);
    data->setPropCount(0, 2);
    data->setPropCount(2, 2);
    data->addPlaneShipCount(2, 2);  // plane 5
    if (c.mode == 0)
        ASSERT_NO_FATAL_FAILURE(openStory(c.level));
    else
        ASSERT_NO_FATAL_FAILURE(openBoss(c.panel, c.level));
    if (c.mode == 0) tapIn("prepare", std::string("bt") + std::to_string(4 + c.difficulty));
    // These values are set only now because opening the panel picks the plane anew. None is at the
    // value a start should leave, so a step that is skipped shows up.
    data->setPropType(0, true);
    data->setPropType(2, true);  // two at once can't be chosen on a panel; both are spent
    data->battlePlane = 5;       // held as passes only, as the plane choice leaves it
    data->killCount = data->allKillCount = data->bossKillCount = 5;
    data->curTempScore = 900;
    data->normalLevelDeaths.fill(2);
    data->bossLevelDeaths.fill(2);
    data->bossDifficulty = 2;
    data->freshStart = false;
    // What was posted before the scene request runs before work posted by the request itself.
    int trackedFirst = -1;
    states()->creators[NewGameStateManager::GameState::Game] = [this, &trackedFirst] {
        ++battleScenes;
        // The count is taken in a posted task, not in the creator: "BossRush" posted ahead of the
        // scene request has run by then and gives 1, posted after it would give 0. A value of -1
        // means the task never ran.
        zelmo::later([this, &trackedFirst] { trackedFirst = bridge->count("trackEvent"); });
        return eng::Scene::create();
    };

    tapIn(c.panel, "bt8");
    EXPECT_EQ(trackedFirst, c.bossRush ? 1 : 0) << "\"BossRush\" goes before the scene request";
    EXPECT_EQ(battleScenes, 1);
    EXPECT_EQ(states()->requestedState, NewGameStateManager::GameState::Game);
    EXPECT_TRUE(fading());
    EXPECT_TRUE(data->freshStart);
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    if (c.mode == 0) {
        // The two arrays are indexed differently: story level 7 is entry 6, boss 2 is entry 2. A
        // start clears the entry of its own mode and leaves the other at 2.
        EXPECT_EQ(data->normalLevelDeaths[c.level - 1], 0);
        EXPECT_EQ(data->bossLevelDeaths[c.level], 2);
        EXPECT_EQ(dungeon()->normalLevelIndex, c.level);
        EXPECT_EQ(data->bossDifficulty, 2);
    } else {
        EXPECT_EQ(data->bossLevelDeaths[c.level], 0);
        EXPECT_EQ(data->normalLevelDeaths[c.level - 1], 2);
        EXPECT_EQ(dungeon()->normalLevelIndex, -1);
        EXPECT_EQ(data->bossDifficulty, 0);
    }
    EXPECT_EQ(data->getPropCount(0), 1);
    EXPECT_EQ(data->getPropCount(2), 1);
    EXPECT_TRUE(data->getPropType(0) && data->getPropType(2)) << "the battle reads the flags";
    EXPECT_EQ(data->planeshipcount[2], c.spendsPass ? 1 : 2);
    EXPECT_EQ(bridge->count("trackEvent"), c.bossRush ? 1 : 0);
    // The reports have to be settled before they are read, or the list could be compared too
    // early.
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    EXPECT_EQ(levelReports("StartLevelVer"), c.reports);
}

// The reported number carries the difficulty: level 7 is sent as 7 on normal, 1007 on hard and
// 10007 on hell. Boss starts report nothing here. Of those two, only "prepare1" spends a pass and
// tracks "BossRush".
INSTANTIATE_TEST_SUITE_P(Starts, StartSteps,
                         ::testing::Values(Steps{"prepare", 0, 7, 0, true, {7}, false},
                                           Steps{"prepare", 0, 7, 1, true, {1007}, false},
                                           Steps{"prepare", 0, 7, 2, true, {10007}, false},
                                           Steps{"prepare", 1, 2, 0, false, {}, false},
                                           Steps{"prepare1", 1, 2, 0, true, {}, true}));

TEST_F(LevelStart, TheOwnPlaneSpendsNoPassAndAPlaneWithoutPassesNoneBelowZero) {
    GameData* data = gameData();
    // Plane 5 is the player's own and also has a pass in slot 2. The panel opens with the own
    // plane, so the pass has to stay.
    data->setCurPlaneIndex(5);
    data->addPlaneShipCount(2, 1);
    ASSERT_NO_FATAL_FAILURE(openStory(1));
    tapIn("prepare", "bt8");
    EXPECT_EQ(data->planeshipcount[2], 1);

    restartGame();
    data = gameData();
    ASSERT_NO_FATAL_FAILURE(openStory(1));
    // Plane 6 uses slot 3, which is empty: the battle still starts and the count stays at 0
    // instead of falling to -1.
    data->battlePlane = 6;
    tapIn("prepare", "bt8");
    EXPECT_EQ(battleScenes, 1);
    EXPECT_EQ(data->planeshipcount[3], 0);
}

class StartOnce : public LevelStart, public ::testing::WithParamInterface<std::string> {};

TEST_P(StartOnce, TapsInOneTickAndDuringTheFadeStartOneBattle) {
    const std::string panel = GetParam();
    bridge->present("trackEvent");
    GameData* data = gameData();
    data->setPropCount(0, 3);
    data->addPlaneShipCount(2, 3);
    if (panel == "prepare")
        ASSERT_NO_FATAL_FAILURE(openStory(3));
    else
        ASSERT_NO_FATAL_FAILURE(openBoss(panel, 1));
    data->setPropType(0, true);
    data->battlePlane = 5;

    UIBase* start = control(panel, "bt8");
    // Two taps without a frame between them reach the button before any scene change can have
    // begun, so the fade can't be what stops the second one.
    tapControl(start);
    tapControl(start);
    step(22);
    // The third tap only proves something while the transition is running, hence the fatal check
    // before it.
    ASSERT_TRUE(fading());
    tapControl(start);
    step(62);
    EXPECT_FALSE(fading()) << "the battle scene runs";

    EXPECT_EQ(battleScenes, 1);
    // Each cost may be paid once: 3 props become 2 and 3 passes become 2. A second start would
    // show here even if no second scene were created.
    EXPECT_EQ(data->getPropCount(0), 2);
    EXPECT_EQ(data->planeshipcount[2], 2);
    EXPECT_EQ(bridge->count("trackEvent"), panel == "prepare1" ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    EXPECT_EQ(levelReports("StartLevelVer"), panel == "prepare" ? std::vector<int>{3} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Panels, StartOnce, ::testing::Values("prepare", "prepare1"));

}  // namespace
