// A battle's life: the start steps and their once-only hand-over on the packaged sample data with
// a plain scene standing in for the battle scene; the ways out of a running battle and the
// release of what it leaves.
#include "battle/BattleSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "battle/ScriptRunner.h"
#include "battle/support/LayerFixture.h"
#include "common/DcUtil.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "forms/support/LevelPanelFixture.h"
#include "shell/NewGameStateManager.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace {

using zelmo::BattleSession;
using zelmo::NewGameStateManager;
using GameState = NewGameStateManager::GameState;

// The panels' fixture: a plain scene stands in for the battle scene.
using BattleSessionStart = formstest::LevelPanelTest;

TEST_F(BattleSessionStart, RunResetClearsTheRunAndOnlyTheLevelsOwnDeathsEntry) {
    GameData* data = gameData();
    // Every deaths entry starts at 3, so a cleared entry stands out from its neighbours and a
    // reset that hits the wrong table or the wrong index shows up at once.
    auto dirty = [&] {
        data->killCount = data->allKillCount = data->bossKillCount = 9;
        data->curTempScore = 1234;
        data->normalLevelDeaths.fill(3);
        data->bossLevelDeaths.fill(3);
        data->bossDifficulty = 2;
        dungeon()->normalLevelIndex = 7;
    };

    dirty();
    // Story levels count from 1 and the table from 0, so level 7 clears entry 6. Entry 7 is
    // checked in both tables because an index used without the minus one, or the boss table used
    // by mistake, would land there.
    BattleSession::story(7, 1)->runReset();
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    EXPECT_EQ(data->normalLevelDeaths[6], 0) << "story level L has entry L - 1";
    EXPECT_EQ(data->normalLevelDeaths[7], 3);
    EXPECT_EQ(data->bossLevelDeaths[7], 3);
    EXPECT_EQ(dungeon()->normalLevelIndex, 7) << "a story run keeps its level";
    EXPECT_EQ(data->bossDifficulty, 2);

    dirty();
    // Boss levels index their table directly: boss 4 clears entry 4. Unlike a story run, a boss
    // run also sets the story level index to -1 and the boss difficulty back to 0.
    BattleSession::boss(4)->runReset();
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    EXPECT_EQ(data->bossLevelDeaths[4], 0) << "a boss level B has entry B";
    EXPECT_EQ(data->bossLevelDeaths[3], 3);
    EXPECT_EQ(data->normalLevelDeaths[3], 3);
    EXPECT_EQ(dungeon()->normalLevelIndex, -1);
    EXPECT_EQ(data->bossDifficulty, 0);

    dirty();
    // Story level 0 would map to entry -1, and 500 and 99 lie past the ends of their tables. The
    // reset has to skip the deaths entry for these and still clear the counters.
    BattleSession::story(0, 0)->runReset();
    BattleSession::story(500, 0)->runReset();
    BattleSession::boss(99)->runReset();
    EXPECT_EQ(data->curTempScore, 0) << "a level without a deaths entry still resets the run";
}

TEST_F(BattleSessionStart, TrialPassSpendsOnePassOfAPassOnlyPlaneAndNeverGoesBelowZero) {
    struct Case {
        int own;
        int flown;
        int passesBefore;
        int passesAfter;
    };
    GameData* data = gameData();
    // Planes from 3 up have a pass at index plane - 3. Owning 0 and flying 5 spends from entry 2,
    // so 2 becomes 1, and owning 4 and flying 13 takes the last pass of entry 10. Flying the owned
    // plane 5 costs nothing, an empty entry stays at 0, and plane 1 has no pass entry at all.
    for (const Case& c :
         {Case{5, 5, 2, 2}, Case{0, 5, 2, 1}, Case{0, 5, 0, 0}, Case{4, 13, 1, 0}, Case{2, 1, 0, 0}}) {
        // The counts are cleared in each round because addPlaneShipCount adds to what is there, so
        // passes left by one case would falsify the next.
        data->planeshipcount.fill(0);
        data->keypalneIndex = c.own;
        data->battlePlane = c.flown;
        if (c.flown >= 3) data->addPlaneShipCount(c.flown - 3, c.passesBefore);
        BattleSession::story(1, 0)->trialPass();
        const int after = c.flown >= 3 ? data->planeshipcount[c.flown - 3] : 0;
        EXPECT_EQ(after, c.passesAfter) << "own " << c.own << ", flown " << c.flown;
        // No other pass may change. For plane 1 the skipped index is -2, which matches no entry,
        // so that case checks them all.
        for (int pass = 0; pass < GameData::kPassCount; ++pass) {
            if (pass == c.flown - 3) continue;
            EXPECT_EQ(data->planeshipcount[pass], 0) << "pass " << pass;
        }
    }

    // The spent pass is saved.
    data->keypalneIndex = 0;
    // Plane 6 uses pass 3, so two passes become one. After the restart the data is fetched through
    // gameData() again instead of through the pointer taken before it.
    data->battlePlane = 6;
    data->addPlaneShipCount(3, 2);
    BattleSession::story(1, 0)->trialPass();
    restart();
    EXPECT_EQ(gameData()->planeshipcount[3], 1);
}

TEST_F(BattleSessionStart, PropsSpendOneOfEachChosenFirePropAndKeepTheFlags) {
    GameData* data = gameData();
    // Props 0 to 3 are the three fire props and the bomb, two of each in stock. Flags 0, 2 and 3
    // are set and 1 is not, which separates a chosen prop, an unchosen one and the bomb in a
    // single call.
    data->addFire3Count(2);
    data->addFire5Count(2);
    data->addFire10Count(2);
    data->addBombCount(2);
    data->setPropType(0, true);
    data->setPropType(2, true);
    data->setPropType(3, true);
    BattleSession::story(1, 0)->props();
    EXPECT_EQ(data->getPropCount(0), 1);
    EXPECT_EQ(data->getPropCount(1), 2);
    EXPECT_EQ(data->getPropCount(2), 1);
    EXPECT_EQ(data->getPropCount(3), 2) << "the bomb is not a start prop";
    EXPECT_TRUE(data->getPropType(0));
    EXPECT_TRUE(data->getPropType(2)) << "the battle reads the flags";

    // A flag left over without stock is neither spent below zero nor flown for free.
    data->addFire5Count(-2);
    // Prop 1 is now flagged with a stock of 0, so props() has to drop the flag and leave the count
    // alone. Flags 0 and 2 are still set from the first start, so this second call spends their
    // last piece, 1 to 0.
    data->setPropType(1, true);
    BattleSession::boss(1)->props();
    EXPECT_EQ(data->getPropCount(1), 0);
    EXPECT_FALSE(data->getPropType(1));
    EXPECT_EQ(data->getPropCount(0), 0);
    EXPECT_EQ(data->getPropCount(2), 0);
}

TEST_F(BattleSessionStart, ReportSendsTheLevelIdOfTheDifficulty) {
    BattleSession::story(7, 0)->report();
    BattleSession::story(7, 1)->report();
    BattleSession::story(7, 2)->report();
    BattleSession::story(7, 3)->report();
    BattleSession::story(7, -1)->report();
    BattleSession::boss(7)->report();
    // Six reports are made but three are expected: level 7 gives 7, 1007 and 10007 for
    // difficulties 0, 1 and 2. Difficulties 3 and -1 and the boss run send no id under this event.
    ASSERT_TRUE(stepUntil([&] { return levelReports("StartLevelVer").size() >= 3; }));
    // Waiting for three ids only sets a lower bound. Settling before the list is read gives an
    // unwanted fourth report the time to arrive and fail the exact comparison.
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    auto ids = levelReports("StartLevelVer");
    // Sorting keeps the check independent of the order in which the reports arrive.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{7, 1007, 10007}));
}

TEST_F(BattleSessionStart, HandOverSetsTheStartFlagRunsTheAddedWorkThenFadesIntoTheBattle) {
    GameData* data = gameData();
    // Cleared first, so that the callback can tell whether handOver set the flag before calling
    // it.
    data->freshStart = false;
    std::vector<std::string> order;
    // The callback notes what it finds while handOver is still running. The work must see the
    // start flag already set and no scene replacement pending yet. No step is made before the
    // order is compared, so the callback has to run inside the call.
    BattleSession::story(1, 0)->handOver([&] {
        order.push_back(data->freshStart ? "work after the flag" : "work before the flag");
        order.push_back(eng::Director::getInstance()->isSceneReplacementPending() ? "after the request"
                                                                                  : "before the request");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"work after the flag", "before the request"}));
    EXPECT_EQ(states()->requestedState, NewGameStateManager::GameState::Game);
    EXPECT_EQ(battleScenes, 1);
    step();
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()), nullptr)
        << "the battle scene fades in";
}

TEST_F(BattleSessionStart, OnceHandedOverNoStartIsGivenUntilTheNewSceneHasTakenOver) {
    BattleSession::story(3, 0)->handOver();
    // A refused start comes back as an empty result, so code that starts a battle has to test it
    // before calling any step on it.
    EXPECT_FALSE(BattleSession::story(3, 0)) << "a second start in the same tick";
    EXPECT_FALSE(BattleSession::boss(1));
    // These 31 steps end in the middle of the fade. The next 31 carry it past its end, and only
    // then does the running scene stop being a transition and the lock open.
    step(31);
    EXPECT_FALSE(BattleSession::mayStart()) << "during the fade the old scene still takes touches";
    step(31);
    ASSERT_EQ(dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(BattleSession::story(3, 0)) << "the battle scene runs: the next start is a new one";
    // Still one battle scene: the refused starts built none, and asking for a session without
    // handing it over builds none either.
    EXPECT_EQ(battleScenes, 1);
}

TEST_F(BattleSessionStart, AHandOverThatRequestedNoSceneDoesNotLockTheStarts) {
    // Without a creator for the Game state the hand-over has no scene to request. The lock must
    // follow a real request, because one set by the call alone would wait for a scene that never
    // comes and block every later start.
    states()->creators.erase(NewGameStateManager::GameState::Game);
    BattleSession::story(3, 0)->handOver();
    EXPECT_TRUE(BattleSession::mayStart());
}

// A running battle whose next screens are plain scenes that note their state.
class BattleSessionLeave : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        for (GameState state : {GameState::MainMenu, GameState::Map, GameState::BossMap, GameState::Loading})
            states()->creators[state] = [this, state] {
                made.push_back(state);
                return eng::Scene::create();
            };
    }
    static NewGameStateManager* states() { return SingletonT<NewGameStateManager>::getInstance(); }
    static zelmo::ScriptRunner* runner() { return SingletonT<zelmo::ScriptRunner>::getInstance(); }
    static zelmo::GameManager* battleClock() { return SingletonT<zelmo::GameManager>::getInstance(); }
    static zelmo::AttackManager* attacks() { return SingletonT<zelmo::AttackManager>::getInstance(); }

    // A battle whose plane has flown in, frozen by the pause pop-up.
    zelmo::Player* pausedBattle() {
        // The 91 steps let the plane finish flying in before the clock is paused. Tests check the
        // returned plane for null first, and after leaving they use the pointer only to ask
        // whether it is still registered.
        startBattle();
        step(91);
        battleClock()->pauseAllGameAction();
        return layer->getPlayer();
    }
    // After a leave: the battle is torn down and `next` replaced the scene with no fade.
    void expectLeftFor(GameState next) {
        // These checks run before any step, so leave() must tear the battle down and build the
        // next scene within the call itself.
        EXPECT_EQ(layer->getPlayer(), nullptr);
        EXPECT_EQ(runner()->getScene(), nullptr);
        EXPECT_FALSE(runner()->isLoopRunning());
        EXPECT_EQ(states()->requestedState, next);
        // Comparing the whole list also catches a second scene built by a repeated request.
        EXPECT_EQ(made, (std::vector<GameState>{next}));
        step();
        EXPECT_EQ(dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance()->getRunningScene()),
                  nullptr);
    }

    // The states whose scenes were built, in order, filled by the creators set up above.
    std::vector<GameState> made;
};

TEST_F(BattleSessionLeave, AnEndedBattleIsTornDownAndLeftAsItStands) {
    zelmo::Player* plane = pausedBattle();
    ASSERT_NE(plane, nullptr);
    // Exit::Over changes neither the attack registrations nor the paused clock, while
    // Exit::Abandoned, in the next test, clears the first and restarts the second. Teardown and
    // scene change are the same for both.
    BattleSession::leave(GameState::MainMenu, BattleSession::Exit::Over);
    EXPECT_TRUE(attacks()->hasAttackable(plane)) << "the registrations go when the next screen releases them";
    EXPECT_FALSE(battleClock()->isRunning());
    expectLeftFor(GameState::MainMenu);
}

TEST_F(BattleSessionLeave, AnAbandonedBattleAlsoDropsItsRegistrationsAndRunsTheClockAgain) {
    zelmo::Player* plane = pausedBattle();
    ASSERT_NE(plane, nullptr);
    BattleSession::leave(GameState::Map, BattleSession::Exit::Abandoned);
    EXPECT_FALSE(attacks()->hasAttackable(plane));
    EXPECT_TRUE(battleClock()->isRunning()) << "the next battle starts on a running clock";
    expectLeftFor(GameState::Map);
}

TEST_F(BattleSessionLeave, AResultScreenGoesBackToTheMapOfItsModeWithTheReplayPanelAndNoScore) {
    struct Case {
        zelmo::BattleMode mode;
        int replayFlag;
        GameState map;
    };
    for (const Case c : {Case{zelmo::BattleMode::Normal, 1, GameState::Map},
                         Case{zelmo::BattleMode::Boss, 2, GameState::BossMap}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        made.clear();
        // The score starts above zero and the flag at 0, so neither check can pass without
        // leaveToLevelMap having written the value.
        data->curTempScore = 900;
        dungeon->replayFlag = 0;
        BattleSession::leaveToLevelMap(c.mode, c.replayFlag);
        EXPECT_EQ(dungeon->replayFlag, c.replayFlag);
        EXPECT_EQ(data->curTempScore, 0);
        EXPECT_EQ(made, (std::vector<GameState>{c.map})) << "no battle to tear down: only the request";
        // Lets the requested map scene take over before the next case asks for another.
        step();
    }
}

TEST_F(BattleSessionLeave, ReleaseTakesBackThePoolsAndTheTexturesOnlyWhenAsked) {
    zelmo::Player* plane = pausedBattle();
    ASSERT_NE(plane, nullptr);
    auto* bullets = SingletonT<zelmo::BulletPoolManager>::getInstance();
    bullets->setFactory([] { return zelmo::Bullet::create(); });
    // One bullet is taken and not given back, so the pool has something in use for release() to
    // reclaim.
    ASSERT_NE(bullets->getBullet(), nullptr);
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    ASSERT_NE(textures->addImage("img/bomb.png"), nullptr);
    BattleSession::leave(GameState::MainMenu, BattleSession::Exit::Over);
    step();

    // The leave used Exit::Over, so the plane is still registered here and release() has to remove
    // it. Both calls clear up the battle, and the argument decides only about the cached textures.
    BattleSession::release(false);
    EXPECT_FALSE(attacks()->hasAttackable(plane));
    EXPECT_EQ(bullets->getInUseCount(), 0u);
    EXPECT_NE(textures->getTextureForKey("img/bomb.png"), nullptr) << "a hub screen keeps the textures";
    BattleSession::release(true);
    EXPECT_EQ(textures->getTextureForKey("img/bomb.png"), nullptr);
}

TEST_F(BattleSessionLeave, BetweenTwoBattlesTheRunAndItsChoicesStartAfresh) {
    auto* bullets = SingletonT<zelmo::BulletPoolManager>::getInstance();
    bullets->setFactory([] { return zelmo::Bullet::create(); });
    ASSERT_NE(bullets->getBullet(), nullptr);
    data->curTempScore = 5;
    data->killCount = data->allKillCount = data->bossKillCount = 4;
    data->freshStart = false;
    // All four flags are set so that the loop below can show that just the three fire props are
    // cleared.
    for (int prop = 0; prop < 4; ++prop) data->setPropType(prop, true);
    data->keypalneIndex = 1;
    data->battlePlane = 6;
    BattleSession::clearBetweenBattles();
    EXPECT_EQ(bullets->getInUseCount(), 0u);
    EXPECT_EQ(data->curTempScore + data->killCount + data->allKillCount + data->bossKillCount, 0);
    EXPECT_TRUE(data->freshStart);
    for (int prop = 0; prop < 3; ++prop) EXPECT_FALSE(data->getPropType(prop)) << "prop " << prop;
    EXPECT_TRUE(data->getPropType(3)) << "a chosen bomb stays chosen";
    // The plane to fly falls back from 6 to the owned plane 1, so a trial plane does not carry
    // over into the next battle.
    EXPECT_EQ(data->battlePlane, 1);
}

}  // namespace
