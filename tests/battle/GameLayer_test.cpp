// The battle layer: the start sequence, touch steering, the end of a battle per mode and result,
// praise, the display hooks and the bomb button, freezing, wave replacement and the challenge
// countdown.
#include <cstdlib>
#include <ostream>

#include "battle/Map.h"
#include "battle/ScriptRunner.h"
#include "data/RunDataManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "shell/NewGameStateManager.h"
#include "support/LayerFixture.h"
#include "weapons/AttackManager.h"
#include "weapons/FrameBasedAction.h"
#include "weapons/ParticlePoolManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/Spine.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::GameLayer;

zelmo::AttackManager* attacks() {
    return SingletonT<zelmo::AttackManager>::getInstance();
}
zelmo::ScriptRunner* runner() {
    return SingletonT<zelmo::ScriptRunner>::getInstance();
}
// The map and the effect groups are scheduled on this manager's clock, so pausing it stops them
// while the forms and the bomb cooldown keep running on theirs.
zelmo::GameManager* battleClock() {
    return SingletonT<zelmo::GameManager>::getInstance();
}

// Runs one frame and the work posted in it.
constexpr int kFlyInFrames = 91;

// The fly-in is tested from both sides of its end: bt1 stays off for 89 frames and must be on
// after two more, which is the 91 of kFlyInFrames. Tests that need the plane in place step that
// constant first.
TEST_F(LayerTest, StartSequenceFliesThePlaneInWithBt1OffThenOn) {
    data->battlePlane = 4;
    GameLayer* l = startBattle();
    EXPECT_EQ(GameLayer::getCurrent(), l);
    EXPECT_EQ(l->getKeptLevelIndex(), 3);
    ASSERT_NE(l->getMap(), nullptr);
    EXPECT_EQ(l->getMap()->getLocalZOrder(), 0);
    EXPECT_FALSE(l->getMap()->getChildren().empty()) << "maps 1 to 4 all have layers";
    ASSERT_NE(l->getScene(), nullptr);
    EXPECT_EQ(l->getScene()->getLocalZOrder(), 1);
    ASSERT_NE(l->getPlayer(), nullptr);
    EXPECT_EQ(l->getPlayer()->getPlaneId(), 4);
    EXPECT_EQ(l->getPlayer()->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(l->getPlayer()->getPositionY(), 0.f);
    EXPECT_TRUE(runner()->isLoopRunning());
    EXPECT_EQ(runner()->getScene(), l->getScene());
    EXPECT_TRUE(attacks()->isLoopRunning());
    auto* bt1 = control("bt1");
    ASSERT_NE(bt1, nullptr);
    EXPECT_FALSE(bt1->isEnableUserTouch());
    step(kFlyInFrames - 2);
    EXPECT_FALSE(bt1->isEnableUserTouch()) << "still flying in";
    step(2);
    EXPECT_TRUE(bt1->isEnableUserTouch());
    // The end height is 200.1, and the tolerance of 0.001 would reject a plain 200.
    EXPECT_NEAR(l->getPlayer()->getPositionY(), 200.1f, 1e-3f);
    EXPECT_FLOAT_EQ(l->getPlayer()->getPositionX(), 540.f);
    // The map is on the battle clock.
    EXPECT_EQ(l->getMap()->getScheduler(), battleClock()->getScheduler());
}

// A touch away from the plane starts a tagged FrameBasedAction whose length grows with the
// distance. The plane ends 80 px above the finger, but the distance is measured without that
// offset: a touch right on the plane starts no move, although its target would be 80 px higher.
TEST_F(LayerTest, TouchMovesThePlaneByFramesOfDistance) {
    data->TouchCoincide = true;
    GameLayer* l = startBattle();
    step(kFlyInFrames);
    zelmo::Player* plane = l->getPlayer();
    struct Case {
        const char* what;
        float dx, dy;
        int frames;  // 0: no move starts
    };
    for (const Case& c :
         {Case{"100 px", 100.f, 0.f, 3}, Case{"10 px", 0.f, 10.f, 1}, Case{"on the plane", 0.f, 0.f, 0}}) {
        // Each case starts from the same spot, since the case before it has moved the plane. For
        // "100 px" the finger lands at (640, 600), the move lasts 3 frames and the plane ends at
        // (640, 680).
        plane->setPosition(540.f, 600.f);
        const eng::Vec2 at(540.f + c.dx, 600.f + c.dy);
        touchBegin(at.x, at.y);
        auto* move = dynamic_cast<zelmo::FrameBasedAction*>(plane->getActionByTag(GameLayer::kTouchMoveTag));
        if (c.frames == 0) {
            EXPECT_EQ(move, nullptr) << c.what;
        } else {
            ASSERT_NE(move, nullptr) << c.what;
            EXPECT_EQ(move->getFrames(), c.frames) << c.what;
            // One frame more than the move's length is stepped, so the position is read after the
            // move has ended.
            step(c.frames + 1);
            EXPECT_NEAR(plane->getPositionX(), at.x, 1e-3f) << c.what;
            EXPECT_NEAR(plane->getPositionY(), at.y + 80.f, 1e-3f) << c.what;
        }
        touchEnd(at.x, at.y);
    }
    // The same point twice: the second touch starts nothing.
    plane->setPosition(100.f, 100.f);
    // The loop's last case also touched (540, 600), and the plane has been put far away at (100,
    // 100). Distance alone would start a move here, so only the remembered point can hold it back.
    // This check depends on that case staying last.
    touchBegin(540.f, 600.f);
    EXPECT_EQ(plane->getActionByTag(GameLayer::kTouchMoveTag), nullptr);
    touchEnd(540.f, 600.f);
    // Touch end stops the move.
    touchBegin(700.f, 900.f);
    EXPECT_NE(plane->getActionByTag(GameLayer::kTouchMoveTag), nullptr);
    touchEnd(700.f, 900.f);
    EXPECT_EQ(plane->getActionByTag(GameLayer::kTouchMoveTag), nullptr);
    // Dragging moves the plane by the finger's movement.
    plane->setPosition(300.f, 300.f);
    touchBegin(700.f, 900.f, 2);
    // The finger goes 20 right and 20 down, so the plane goes from (300, 300) to (320, 280). The
    // 80 px offset of a touch move plays no part in a drag.
    touchMove(720.f, 880.f, 2);
    EXPECT_FLOAT_EQ(plane->getPositionX(), 320.f);
    EXPECT_FLOAT_EQ(plane->getPositionY(), 280.f);
    touchEnd(720.f, 880.f, 2);
}

TEST_F(LayerTest, WithTouchCoincideOffTheFingerOnlyDrags) {
    data->TouchCoincide = false;
    GameLayer* l = startBattle();
    step(kFlyInFrames);
    touchBegin(900.f, 900.f);
    EXPECT_EQ(l->getPlayer()->getActionByTag(GameLayer::kTouchMoveTag), nullptr);
    // With the option off, touch begin does not record the point either, so the last touch keeps
    // its zero value.
    EXPECT_EQ(l->getLastTouch(), eng::Vec2());
    touchEnd(900.f, 900.f);
}

// One row of the end-of-battle table: the first three fields set up the battle and its result, the
// others say what gameEnd must have done by the time it returns. A null popUp is also a claim,
// namely that none of the three forms is open.
struct EndCase {
    int mode;
    bool win;
    int levelIndex;
    const char* popUp;  // opened at once, or null
    // True where the plane must be showing its leaving effect. The challenge win in mode 3 opens
    // the upload form and leaves this false, which makes no claim about the plane.
    bool flyOut;
    bool restart;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EndCase. Without it a failing row is printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.win ? " win" : " loss") << " at level index " << c.levelIndex;
}

class GameEnd : public LayerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEnd, OpensWhatTheModeAndResultAsk) {
    const EndCase c = GetParam();
    // Set before the battle starts, so that a loss in boss mode is counted in slot 2. A story loss
    // at level index 3 lands in slot 2 as well, because story deaths are stored one below the
    // level index.
    dungeon->bossLevelIndex = 2;
    GameLayer* l = startBattle(c.mode, c.levelIndex);
    step(kFlyInFrames);
    // Any nonzero value would do: it lets the check below see that a win in mode 3 puts the field
    // back to 0.
    data->uploadIsArena = 7;
    // The counters are compared by growth, so whatever they held before the battle does not
    // matter.
    const auto deathsBefore = data->normalLevelDeaths;
    const int bossBefore = data->bossLevelDeaths[2];
    const int endlessBefore = data->endlessDeathCount;
    const int sharedBefore = data->competitiveDeathCount;
    zelmo::Player* plane = l->getPlayer();
    l->gameEnd(c.win);
    // The restart row tears the battle down inside gameEnd, which leaves no scene to ask. In the
    // other rows the scene is still there and must have its speed stopped.
    EXPECT_TRUE(l->getScene() == nullptr || l->getScene()->isSpeedStopped());
    EXPECT_FALSE(attacks()->isLoopRunning());
    // Checking the three names in turn also catches a wrong form opened beside the right one. The
    // null test comes first in the condition because a std::string must not be built from a null
    // pointer.
    for (const char* form : {"upload", "revive", "victory"})
        EXPECT_EQ(ui->isPopUpFormExit(form), c.popUp && std::string(c.popUp) == form) << form;
    if (c.flyOut) {
        EXPECT_TRUE(plane->isShowingEdEffect());
    }
    // Mode 7 stands for a mode the layer has no ending for, so its win is left out of these
    // checks.
    if (c.win && c.mode <= 4) {
        EXPECT_EQ(l->getTouchListener(), nullptr);
        EXPECT_FALSE(control("bt1")->isEnableUserTouch());
        if (c.mode == 3) {
            EXPECT_EQ(data->uploadIsArena, 0);
        }
    }
    if (c.restart) {
        EXPECT_EQ(l->getPlayer(), nullptr) << "torn down";
        EXPECT_FALSE(runner()->isLoopRunning());
    }
    // A loss counts once, in the counter of its mode, and modes 3 and 4 share one. The restart at
    // level index 0 and the unknown mode 7 add to none of them.
    const bool counts = !c.win && !c.restart && c.mode >= 0 && c.mode <= 4;
    EXPECT_EQ(data->normalLevelDeaths[2] - deathsBefore[2], counts && c.mode == 0 ? 1 : 0);
    EXPECT_EQ(data->bossLevelDeaths[2] - bossBefore, counts && c.mode == 1 ? 1 : 0);
    EXPECT_EQ(data->endlessDeathCount - endlessBefore, counts && c.mode == 2 ? 1 : 0);
    EXPECT_EQ(data->competitiveDeathCount - sharedBefore, counts && c.mode >= 3 ? 1 : 0);
    // A second call does nothing.
    ui->removePopUpFormByName("revive");
    // The forms are closed before the repeated call, so one that is open afterwards could only
    // have come from that call.
    ui->removePopUpFormByName("upload");
    l->gameEnd(c.win);
    EXPECT_FALSE(ui->isPopUpFormExit("revive"));
    EXPECT_FALSE(ui->isPopUpFormExit("upload"));
}

// The wins of modes 0 to 4 come first, then their losses. The last three rows are the exceptions:
// the restart at level index 0, and a loss and a win in mode 7, where no form opens.
INSTANTIATE_TEST_SUITE_P(
    Table, GameEnd,
    ::testing::Values(
        EndCase{3, true, -1, "upload", false, false}, EndCase{0, true, 3, nullptr, true, false},
        EndCase{1, true, -1, nullptr, true, false}, EndCase{2, true, -1, "victory", true, false},
        EndCase{4, true, -1, nullptr, true, false}, EndCase{0, false, 3, "revive", false, false},
        EndCase{1, false, -1, "revive", false, false}, EndCase{2, false, -1, "revive", false, false},
        EndCase{3, false, -1, "revive", false, false}, EndCase{4, false, -1, "revive", false, false},
        EndCase{0, false, 0, nullptr, false, true}, EndCase{7, false, 3, nullptr, false, false},
        EndCase{7, true, 3, nullptr, false, false}));

TEST_F(LayerTest, ALossAtLevelIndexZeroRestartsThroughTheLoadingScene) {
    startBattle(0, 0);
    step(kFlyInFrames);
    layer->gameEnd(false);
    // No frame is stepped after gameEnd, so the state change must be requested within the call
    // itself.
    EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState,
              zelmo::NewGameStateManager::GameState::Loading);
    EXPECT_FALSE(ui->isPopUpFormExit("revive"));
}

// reviveHero has to undo what gameEnd did: the stopped loops, the stopped scene speed and the
// guard that makes a second gameEnd do nothing. The test therefore ends the battle twice, with the
// revive in between.
TEST_F(LayerTest, ReviveMakesANewPlaneAndRestartsTheLoops) {
    GameLayer* l = startBattle(0, 3);
    step(kFlyInFrames);
    zelmo::Player* old = l->getPlayer();
    l->stopUpdate();
    l->gameEnd(false);
    ui->removePopUpFormByName("revive");
    // gameEnd has already stopped the attack loop. The runner's loop is paused here too, so that
    // both checks below can pass only if the revive starts them again.
    runner()->pauseLoop();
    // The first argument is the id of the new plane, the second its fire level.
    l->reviveHero(6, 12);
    ASSERT_NE(l->getPlayer(), nullptr);
    EXPECT_NE(l->getPlayer(), old);
    EXPECT_EQ(l->getPlayer()->getPlaneId(), 6);
    EXPECT_EQ(l->getPlayer()->getFireLevel(), 12);
    // Placed at 200, the restore effect starts its fly-in from below the screen.
    EXPECT_FLOAT_EQ(l->getPlayer()->getPositionY(), -90.f);
    EXPECT_TRUE(runner()->isLoopRunning());
    EXPECT_TRUE(attacks()->isLoopRunning());
    EXPECT_FALSE(l->getScene()->isSpeedStopped());
    // The next death counts again.
    l->gameEnd(false);
    EXPECT_TRUE(ui->isPopUpFormExit("revive"));
}

// The kill total is the sum of two counters, and the test gives one of the kills to the boss
// counter.
struct PraiseCase {
    int mode;
    int kills;
    bool praised;
};

void PrintTo(const PraiseCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", " << c.kills << " kills";
}

class Praise : public LayerTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(Praise, NeedsFourteenKillsInThreeSecondsOutsideBossMode) {
    const PraiseCase c = GetParam();
    // Both counts are zero when the battle starts and are raised only afterwards, so the kills
    // fall inside the first praise window.
    data->allKillCount = 0;
    data->bossKillCount = 0;
    startBattle(c.mode);
    UIBase* or5 = control("or5");
    ASSERT_NE(or5, nullptr);
    // For 14 kills this makes 13 ordinary ones and 1 boss kill, so the row passes only if the
    // layer adds the two counters. The row with 13 makes 12 and 1 and falls one short.
    data->allKillCount = c.kills - 1;
    data->bossKillCount = 1;
    // At 60 frames a second the window of 3 s is 180 frames. The panel is checked after 179 and
    // again after 181.
    step(179);
    EXPECT_TRUE(or5->getChildren().empty()) << "not before 3 s";
    step(2);
    EXPECT_EQ(!or5->getChildren().empty(), c.praised);
}

INSTANTIATE_TEST_SUITE_P(Table, Praise,
                         ::testing::Values(PraiseCase{0, 14, true}, PraiseCase{0, 13, false},
                                           PraiseCase{1, 20, false}, PraiseCase{2, 14, true}));

TEST_F(LayerTest, ABombForcesThePraiseCheckOnTheNextFrame) {
    GameLayer* l = startBattle();
    step(30);
    data->allKillCount += 14;
    // Only 30 of the 180 frames have passed, so the timed check is still far off. The flag brings
    // it forward but does not replace the kill count, which is why 14 kills are added first. The
    // check clears the flag when it has run.
    l->praiseNow = true;
    step(1);
    EXPECT_FALSE(control("or5")->getChildren().empty());
    EXPECT_FALSE(l->praiseNow);
}

TEST_F(LayerTest, FirePipsScoreAndModeLabels) {
    // Set before the start because the layer builds its row of fire pips from this limit.
    data->planelevellimit = 7;
    GameLayer* l = startBattle(3);
    EXPECT_EQ(l->getFirePipCount(), 7u);
    auto lit = [this] {
        int n = 0;
        // A pip is lit when its box shows look 1, so the lambda counts the lit ones in the panel.
        for (UIBase* pip : control<UIFlowLayoutPanel>("or2")->getItems())
            n += dynamic_cast<UIAniBox*>(pip)->getEditorLook() == 1;
        return n;
    };
    // A level above the limit lights the whole row and no more: 9 with 7 pips gives 7. Levels 3
    // and 0 light exactly that many. No frame is stepped, so the pips must follow the setter at
    // once.
    for (auto [level, expected] : {std::pair{9, 7}, std::pair{3, 3}, std::pair{0, 0}}) {
        data->setCurPowerWave(level);
        EXPECT_EQ(lit(), expected) << "level " << level;
    }
    data->setCurTempScore(120);
    // Compared with the stored score instead of 120, so the check is only that the label shows
    // what the data holds.
    EXPECT_EQ(control<UILabelBase>("tb2")->getString(), std::to_string(data->curTempScore));
    EXPECT_FALSE(control("tb2")->isVisible()) << "challenge hides the score";
    EXPECT_FALSE(control("tb6")->isVisible());
    EXPECT_FALSE(control("tb7")->isVisible());
    EXPECT_FALSE(control("tb8")->isVisible());
    EXPECT_TRUE(control("tb4")->isVisible());
    EXPECT_EQ(control<UILabelBase>("tb4")->getString(), "01:30");
}

TEST_F(LayerTest, AnEndlessRunBelongsToNoStoryLevelAndAStoryRunKeepsItsOwn) {
    // Both battles are started with level 12. Only the story run in mode 0 keeps it, the endless
    // run in mode 2 must turn it into -1.
    for (auto [mode, level] : {std::pair{0, 12}, std::pair{2, -1}}) {
        startBattle(mode, 12);
        EXPECT_EQ(dungeon->normalLevelIndex, level) << "mode " << mode;
        // The first battle has to be gone before the next one starts, and the frame after the
        // removal gives it time to go.
        layer->removeFromParent();
        step();
    }
}

TEST_F(LayerTest, StoryModeKeepsItsLabels) {
    startBattle(0);
    for (const char* name : {"tb2", "tb6", "tb7", "tb8"}) EXPECT_TRUE(control(name)->isVisible()) << name;
    EXPECT_FALSE(control("tb4")->isVisible());
}

// The tap only switches touch off. The bomb itself is spent on the next tick, and with none left
// the button stays covered for good instead of cooling down.
TEST_F(LayerTest, OneBombLeavesTheButtonEmptyUntilBombsAreBought) {
    data->propbombcount = 1;
    GameLayer* l = startBattle();
    step(kFlyInFrames);
    UIBase* bomb = control("bt3");
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->isEnableUserTouch());
    EXPECT_EQ(bomb->getChildByTag(GameLayer::kBombCoverTag), nullptr);
    tapControl(bomb);
    tapControl(bomb);  // a second tap before the next tick spends nothing
    EXPECT_FALSE(bomb->isEnableUserTouch()) << "touch goes off at the tap";
    step(1);
    EXPECT_EQ(data->propbombcount, 0);
    EXPECT_EQ(l->getPlayer()->getBombsUsed(), 1);
    EXPECT_EQ(control<UILabelBase>("tb5")->getString(), "0");
    EXPECT_NE(bomb->getChildByTag(GameLayer::kBombCoverTag), nullptr);
    // Longer than the cooldown of 300 frames, so a button that merely cooled down would be on
    // again by now.
    step(400);
    EXPECT_FALSE(bomb->isEnableUserTouch());
    // Buying bombs re-arms the button; the standing timer stays.
    data->addBombCount(3);
    // Changing the count and telling the layer are two steps, and the button is checked after
    // both.
    data->setChangeGameBomb();
    EXPECT_TRUE(bomb->isEnableUserTouch());
    EXPECT_EQ(bomb->getChildByTag(GameLayer::kBombCoverTag), nullptr);
    // The cover with its tag is gone, but the progress timer is a separate child. Exactly one must
    // be left, so re-arming neither removes it nor adds another.
    int timers = 0;
    for (eng::Node* child : bomb->getChildren())
        timers += dynamic_cast<eng::ProgressTimer*>(child) != nullptr;
    EXPECT_EQ(timers, 1);
}

TEST_F(LayerTest, TwoBombsCoolDownFor300FramesEvenWhileTheBattleIsPaused) {
    // With two bombs one is left after the tap, which is what lets the button come back after the
    // cooldown.
    data->propbombcount = 2;
    startBattle();
    step(kFlyInFrames);
    UIBase* bomb = control("bt3");
    tapControl(bomb);
    step(1);
    EXPECT_EQ(data->propbombcount, 1);
    EXPECT_FALSE(bomb->isEnableUserTouch());
    battleClock()->pauseAllGameAction();
    // One frame has passed since the tap, so this makes 299 and the button is still off. Four more
    // make 303, just past the 300. The battle clock is paused all the while, so the cooldown
    // cannot be running on it.
    step(298);
    EXPECT_FALSE(bomb->isEnableUserTouch());
    step(4);
    EXPECT_TRUE(bomb->isEnableUserTouch());
    // The clock is a singleton that outlives this battle, so it is set going again before the test
    // ends.
    battleClock()->resumeAllGameAction();
}

TEST_F(LayerTest, BatchNodesByKeyShakesReplaceAndPopUpsArePosted) {
    GameLayer* l = startBattle();
    // The name is not part of the key: "x" and "y" share a node. The last argument is, and asking
    // for "x" with true gives a second node whose destination blend factor is 1.
    eng::SpriteBatchNode* a = l->getBulletBatchNode("x", 4, false);
    EXPECT_EQ(l->getBulletBatchNode("y", 4, false), a);
    eng::SpriteBatchNode* b = l->getBulletBatchNode("x", 4, true);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->getBlendFunc().dst, 1u);
    EXPECT_EQ(a->getParent(), l);

    l->setShakeScreen(10, 5);
    eng::Action* first = l->getActionByTag(GameLayer::kShakeTag);
    ASSERT_NE(first, nullptr);
    // The second shake takes over the tag of the first, so the lookup finds the new action with
    // its own length.
    l->setShakeScreen(20, 8);
    eng::Action* second = l->getActionByTag(GameLayer::kShakeTag);
    EXPECT_NE(second, first);
    EXPECT_EQ(dynamic_cast<zelmo::FrameBasedAction*>(second)->getFrames(), 80);

    // A banner without an animation name plays the skeleton's first animation.
    Spine* banner = l->addSpineEffect("battelstart", "");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->getCurrentAnimation(0).empty());
    EXPECT_EQ(banner->getLocalZOrder(), 10);
    // An unknown skeleton gives null, so callers have to check the result.
    EXPECT_EQ(l->addSpineEffect("no-such-skeleton", "x"), nullptr);
}

TEST_F(LayerTest, PooledParticlesGoBackWhenTheyFinishAndGroupsFreezeWithTheBattle) {
    GameLayer* l = startBattle();
    zelmo::ParticlePoolManager* pool = SingletonT<zelmo::ParticlePoolManager>::getInstance();
    // Each system emits for 0.1 s at 30 a second, about 3 particles, and each particle lives 0.1
    // s. It is finished after roughly 0.2 s, well within the 60 frames stepped below.
    pool->setFactory([](const std::string&) {
        eng::ParticleSystem* ps = eng::ParticleSystem::createWithTotalParticles(5);
        ps->setEmissionRate(30.f);
        ps->setLife(0.1f);
        ps->setDuration(0.1f);
        return ps;
    });
    l->addParticleEffect("particles/hit_spark.plist", eng::Vec2(10.f, 20.f));
    EXPECT_EQ(pool->getInUseCount("particles/hit_spark.plist"), 1u);
    step(60);
    EXPECT_EQ(pool->getInUseCount("particles/hit_spark.plist"), 0u);
    EXPECT_EQ(pool->getFreeCount("particles/hit_spark.plist"), 1u);
    // Taken again: the same system restarts on the layer.
    l->addParticleEffect("particles/hit_spark.plist", eng::Vec2(30.f, 40.f));
    EXPECT_EQ(pool->getInUseCount("particles/hit_spark.plist"), 1u);

    // The particle row's group from the effect library, its layer on the battle clock too.
    ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
    ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
    const std::string row0 = SingletonT<zelmo::RunDataManager>::getInstance()
                                 ->getTable<zelmo::RDParticleIDData>()
                                 ->getParticleName(0);
    ASSERT_FALSE(row0.empty());
    // The effect library now holds this one group, and loading an empty list further down takes it
    // away again.
    loadEffectGroups({row0});
    l->addParticleEf(0, eng::Vec2(5.f, 5.f));
    ASSERT_EQ(groupsOnLayer(), (std::vector<std::string>{row0}));
    eng::Node* group = l->getChildByName(row0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getChildrenCount(), 1u);
    eng::Node* inner = group->getChildren().front();
    EXPECT_EQ(inner->getScheduler(), battleClock()->getScheduler())
        << "the whole tree runs on the battle clock";
    EXPECT_EQ(group->getPosition(), eng::Vec2(5.f, 5.f));
    loadEffectGroups({});
    const size_t children = l->getChildrenCount();
    l->addParticleEf(0, eng::Vec2(5.f, 5.f));  // not in the library: skipped
    EXPECT_EQ(l->getChildrenCount(), children);
    l->addEmitterEffect(30000, eng::Vec2(), false, 3, 0, 0, 0, 1.f);
    EXPECT_EQ(l->getChildrenCount(), children) << "an index without a definition adds nothing";

    // A packaged explosion plays on the battle clock, then leaves the layer.
    ASSERT_TRUE(
        SingletonT<ExtendParticleDataManager>::getInstance()->initWithFile("ParticleEx/particle.bin"));
    ASSERT_NE(l->addParticleGroup("explosion1", eng::Vec2(50.f, 50.f), 7), nullptr);
    // The group from the table row is still on the layer, so the list is expected to lose only its
    // last entry, the explosion.
    const std::vector<std::string> before = groupsOnLayer();
    ASSERT_EQ(before.back(), "explosion1");
    step(60);
    EXPECT_EQ(groupsOnLayer(), std::vector<std::string>(before.begin(), before.end() - 1))
        << "its emitters ran, finished and took the group away";
}

TEST_F(LayerTest, PopUpsByTableRowArePostedToTheNextTick) {
    ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
    ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
    GameLayer* l = startBattle();
    l->popAppointUI(2);  // "poptips1" in the sample table
    EXPECT_FALSE(ui->isPopUpFormExit("poptips1")) << "posted, not opened at once";
    step(1);
    EXPECT_TRUE(ui->isPopUpFormExit("poptips1"));
    // Removal is posted like the opening, so the form is still there until the next tick.
    l->removeAppointUI(2);
    EXPECT_TRUE(ui->isPopUpFormExit("poptips1"));
    step(1);
    EXPECT_FALSE(ui->isPopUpFormExit("poptips1"));
}

TEST_F(LayerTest, TheDestructorClearsTheFourCallbacksAndRestoresTheFrameInterval) {
    startBattle();
    // The test fills in this callback itself, while the other three must already have been set
    // when the battle started. That way there is something to clear in each of the four.
    data->waveCallback = [](int) {};
    ASSERT_TRUE(data->scoreCallback && data->powerCallback && data->bombCallback);
    // Moved away from 1/60 first, otherwise the check at the end would pass even if nothing were
    // restored.
    eng::Director::getInstance()->setAnimationInterval(1.f / 30.f);
    layer->removeFromParent();
    step(1);
    EXPECT_EQ(GameLayer::getCurrent(), nullptr);
    EXPECT_FALSE(data->waveCallback || data->scoreCallback || data->powerCallback || data->bombCallback);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.f / 60.f);
}

TEST_F(LayerTest, ThePauseFreezesTheBattleAndTheCountdownResumesIt) {
    GameLayer* l = startBattle();
    step(kFlyInFrames);
    battleClock()->pauseAllGameAction();
    const float y = l->getMap()->getChildren().front()->getPositionY();
    // Gives the map its scrolling speed, so that a position that does not change is the work of
    // the pause.
    l->getMap()->resetSpeed();
    step(30);
    EXPECT_FLOAT_EQ(l->getMap()->getChildren().front()->getPositionY(), y) << "the battle is frozen";
    // A pause leaves both loop flags on. What stands still is the clock, so resuming does not need
    // to restart the loops.
    EXPECT_TRUE(runner()->isLoopRunning());
    EXPECT_TRUE(attacks()->isLoopRunning());
    l->onPausePopUpClose();
    auto* form = ui->getFormByName<UICustomBase>("battle", 0);
    EXPECT_FALSE(form->isEnableUserTouch());
    // 170 frames are about 2.8 s and the 20 after them bring it to about 3.2 s, on either side of
    // the 3 s countdown. The battle form takes no touches until the countdown is over.
    step(170);
    EXPECT_FALSE(battleClock()->isRunning()) << "the 3 s countdown plays on";
    step(20);
    EXPECT_TRUE(battleClock()->isRunning());
    EXPECT_TRUE(form->isEnableUserTouch());
    step(5);
    EXPECT_LT(l->getMap()->getChildren().front()->getPositionY(), y);
}

// Unlike the pause of the battle clock, this freeze holds back the targets while the clock itself
// keeps running. An action handed to runActionWhenPaused still plays.
TEST_F(LayerTest, PauseAllActionsFreezesOnlyTheBattleAndPlaysPausedActions) {
    GameLayer* l = startBattle();
    step(kFlyInFrames);
    l->getMap()->resetSpeed();
    step(2);
    l->pauseAllActions();
    EXPECT_FALSE(l->getPausedTargets().empty());
    const float y = l->getMap()->getChildren().front()->getPositionY();
    auto* marker = eng::Node::create();
    l->addChild(marker);
    l->runActionWhenPaused(eng::MoveBy::create(0.5f, eng::Vec2(100.f, 0.f)), marker);
    // The action takes 0.5 s, about 30 frames, so 40 are enough to finish it.
    step(40);
    EXPECT_FLOAT_EQ(l->getMap()->getChildren().front()->getPositionY(), y);
    EXPECT_NEAR(marker->getPositionX(), 100.f, 1e-3f) << "the paused-time action plays";
    EXPECT_TRUE(battleClock()->isRunning()) << "forms and host go on";
    // The collision pass idles as in a pause.
    EXPECT_TRUE(attacks()->isLoopRunning());
    // The next battle starts unfrozen.
    l->removeFromParent();
    step(1);
    EXPECT_FALSE(battleClock()->areTargetsPaused());
}

class WaveZero : public LayerTest, public ::testing::WithParamInterface<int> {};

// Replacing the scene with wave 0 restarts both loops on script 0. The effect follows after about
// 2.5 s, so the panel is empty at 149 frames and filled at 151, except in mode 2.
TEST_P(WaveZero, ShowsTheVictoryEffectExceptInEndlessMode) {
    const int mode = GetParam();
    GameLayer* l = startBattle(mode, 3);
    step(kFlyInFrames);
    l->replaceScene(0);
    EXPECT_EQ(runner()->getScriptIndex(), 0);
    EXPECT_EQ(runner()->getScene(), l->getScene());
    EXPECT_TRUE(runner()->isLoopRunning());
    EXPECT_TRUE(attacks()->isLoopRunning());
    step(149);
    EXPECT_TRUE(control("or5")->getChildren().empty());
    step(2);
    EXPECT_EQ(!control("or5")->getChildren().empty(), mode != 2);
    if (mode == 3) {
        step(130);
        EXPECT_TRUE(ui->isPopUpFormExit("upload")) << "the challenge ends with the effect";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WaveZero, ::testing::Values(0, 2, 3));

TEST_F(LayerTest, TheChallengeCountdownRunsOutOnThe90thCall) {
    GameLayer* l = startBattle(3);
    EXPECT_EQ(control<UILabelBase>("tb4")->getString(), "01:30");
    l->startUpdateTime();
    // One second of frames plus one lets the scheduled countdown make its first call. The rest are
    // made by hand to avoid stepping 90 seconds.
    step(61);
    EXPECT_EQ(control<UILabelBase>("tb4")->getString(), "01:29");
    // These are 88 calls, which with the scheduled one make 89. The time must not be up yet, and
    // the single call after the loop is the 90th.
    for (int i = 1; i < 89; ++i) l->updateTime(1.f);
    EXPECT_FALSE(l->timeUp);
    l->updateTime(1.f);
    EXPECT_EQ(l->getCountdownSeconds(), 90);
    EXPECT_EQ(control<UILabelBase>("tb4")->getString(), "00:00");
    EXPECT_TRUE(l->timeUp);
    EXPECT_TRUE(l->getPlayer()->isPausedFor(0));
    EXPECT_FALSE(attacks()->isLoopRunning());
}

}  // namespace
