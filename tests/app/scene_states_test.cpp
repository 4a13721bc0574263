// The scene-state machine and the nine scenes: the state table, requests that cannot be met,
// first scene and fade, the back key, and the loading scene's clean-up between two battles.
#include <gtest/gtest.h>

#include <string>

#include "app/RuntimeConfigManager.h"
#include "app/Scenes.h"
#include "battle/DebrisFlights.h"
#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "engine/director/Scheduler.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "shell/TimeObject.h"
#include "shell/app_fixture.h"
#include "shell/effectsLayer.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/ui/TeachManager.h"

namespace {

// Collision roles that only need to be registered.
struct PlayerShot : zelmo::Attacker {
    // The loading test later expects the player-side attacker count to be zero. The stub answers
    // for that side, so its own registration is what the count would show if it were left in.
    bool isPlayerGroup() const override { return true; }
    void getShapeAndTrans(int, b2PolygonShape&, b2Transform&) override {}
    void getAABB(int, b2AABB&) override {}
    void onAttackedTarget(zelmo::Attackable*, const eng::Vec2&) override {}
};
// The enemy-side counterpart of PlayerShot. Both are plain locals of the test that registers them,
// so the registry holds pointers to objects it does not own.
struct EnemyHull : zelmo::Attackable {
    bool isPlayerGroup() const override { return false; }
    bool hasDie() const override { return false; }
    float getPosY() const override { return 0.f; }
};

using States = zelmo::NewGameStateManager;
using GS = States::GameState;
using TS = States::TransSenceState;

// Returns the shared instance, so a value set through it in a test is the one the scenes read when
// they are built.
template <typename T>
T* the() {
    return SingletonT<T>::getInstance();
}

// Prepares what the scenes need without launching the application. The tests then drive the state
// machine directly and read the result from the director's running scene.
class SceneTest : public apptest::AppTest {
protected:
    // The view and the form tables come before any scene, because making one can build its root
    // form. A failed ASSERT here leaves states null, but googletest then skips the test body, so
    // no test runs with it.
    void SetUp() override {
        AppTest::SetUp();
        makeView(1080, 1920);
        UIManager* ui = the<UIManager>();
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
        ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
        the<zelmo::RuntimeConfigManager>()->registerUI();
        the<zelmo::GameManager>()->init();
        states = the<States>();
    }

    // As a button would: the request runs inside a tick, from the post queue.
    void request(GS state, TS transition = TS::None) {
        // The lambda runs inside the step below, before this method returns. The scene change is
        // made at the end of that same frame, so afterwards running() is the new scene, or the
        // fade when a transition was asked for.
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this, state, transition] { states->setAndRunGameState(state, transition, false, nullptr); });
        step();
    }

    void startOn(GS state) {
        // With true as the third argument the new scene runs at once, even over another one, so no
        // step is needed; request passes false and has to wait for the end of the frame. A failed
        // ASSERT only leaves this helper, and the calling test goes on.
        states->setAndRunGameState(state, TS::None, true, nullptr);
        ASSERT_NE(running(), nullptr);
    }

    // Borrowed from the singleton, not owned. Tests that change creators or requestedState through
    // it change the state machine's own data.
    States* states = nullptr;
};

// Walks one state after another in a single run, so each scene is also built over the leftovers of
// the one before it. Loading has no row because it moves on to the battle by itself on the next
// tick.
TEST_F(SceneTest, EveryStateMakesItsSceneWithItsRootForm) {
    struct Row {
        GS state;
        const char* scene;
        const char* form;  // "" for the scenes that run no form
    };
    const Row rows[] = {
        {GS::Logo, "LogoScene", "logo"},
        {GS::Cover, "CoverScene", "title"},
        {GS::MainMenu, "MainMenuScene", "Mainmenu"},
        {GS::Game, "GameScene", "battle"},
        {GS::Map, "MapScene", "stage"},
        {GS::Upgrate, "UpgrateScene", "upgrade"},
        {GS::BossMap, "BossMapScene", "boss"},
        {GS::Preload, "PreloadScene", ""},
    };
    // The first row asks for Logo again, so even that row goes through the replacement path and
    // not only through the first-scene path.
    startOn(GS::Logo);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        request(r.state);
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->getName(), r.scene);
        EXPECT_EQ(states->requestedState, r.state);
        // Reads the first character of the name, which is the terminating zero for "", so Preload
        // skips the form checks.
        if (*r.form) {
            EXPECT_NE(the<UIManager>()->getMainFormHolder(r.form, 0), nullptr);
            ASSERT_NE(the<UIManager>()->getUIRoot(), nullptr);
            EXPECT_EQ(the<UIManager>()->getUIRoot()->getParent(), running());
            // 100 puts the forms over the battle layer, which lies at 0, and under the touch
            // effects at 100000.
            EXPECT_EQ(the<UIManager>()->getUIRoot()->getLocalZOrder(), 100);
        }
    }
    // The eight rows above and Loading make nine.
    EXPECT_EQ(states->creators.size(), 9u);
}

// Five requests fail at different points: no state, an unknown state, a missing creator, a creator
// that returns null, and a wrapper that returns null. No frame runs between them, so a replacement
// queued by one of them would still be pending at the check below.
TEST_F(SceneTest, RequestsThatCannotBeMetLeaveTheRunningScene) {
    startOn(GS::Cover);
    eng::Scene* cover = running();

    states->setAndRunGameState(GS::None, TS::Fade, false, nullptr);
    states->setAndRunGameState(static_cast<GS>(42), TS::None, false, nullptr);
    states->creators.erase(GS::Map);
    states->setAndRunGameState(GS::Map, TS::None, false, nullptr);
    states->creators[GS::BossMap] = [] { return static_cast<eng::Scene*>(nullptr); };  // its init failed
    states->setAndRunGameState(GS::BossMap, TS::None, false, nullptr);
    // Here the scene itself can be made, but the wrapper has the last word: a null from it must
    // cancel the change as a failed creator does.
    states->setAndRunGameState(GS::MainMenu, TS::None, false,
                               [](eng::Scene*) -> eng::Scene* { return nullptr; });
    EXPECT_FALSE(eng::Director::getInstance()->isSceneReplacementPending());
    step();
    EXPECT_EQ(running(), cover);
}

TEST_F(SceneTest, FirstSceneRunsAtOnceAndLaterOnesReplaceItAtTheEndOfTheFrame) {
    startOn(GS::Cover);
    EXPECT_EQ(running()->getName(), "CoverScene");  // no frame needed

    // Kept to show that the request alone changes nothing: the old scene is still the running one
    // until the step finishes its frame.
    eng::Scene* cover = running();
    states->setAndRunGameState(GS::MainMenu, TS::None, false, nullptr);
    EXPECT_EQ(running(), cover);
    step();
    EXPECT_EQ(running()->getName(), "MainMenuScene");

    // The state already running makes a new scene of the same class.
    eng::Scene* hub = running();
    request(GS::MainMenu);
    EXPECT_EQ(running()->getName(), "MainMenuScene");
    // Only the addresses are compared, as the old hub may already be released. It was still
    // running while the new one was built, so the new scene cannot have been given the same
    // address.
    EXPECT_NE(running(), hub);
}

TEST_F(SceneTest, AFadeTakesOneSecondThenTheNewSceneRuns) {
    startOn(GS::Map);
    // Sets the state and runs it in two separate calls, where the other tests mostly use
    // setAndRunGameState for both.
    states->requestedState = GS::Game;
    states->runGameState(TS::Fade, false, nullptr);
    step();
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    ASSERT_NE(fade->getInScene(), nullptr);
    EXPECT_EQ(fade->getInScene()->getName(), "GameScene");
    // At sixty frames to the second, 60 steps cover the 1.0 s of the fade and one more leaves room
    // for the hand-over.
    step(61);
    EXPECT_EQ(running()->getName(), "GameScene");
}

// The battle's forms are built when its scene is made, but the map keeps the form system until
// the fade hands over: a pop-up of the fade opens on the map and leaves with it.
TEST_F(SceneTest, DuringAFadeTheSceneOnScreenKeepsTheFormsUntilTheHandOver) {
    startOn(GS::Map);
    UIManager* ui = the<UIManager>();
    states->requestedState = GS::Game;
    states->runGameState(TS::Fade, false, nullptr);
    // About half a second into the one-second fade, so both scenes exist and the hand-over is
    // still well ahead.
    step(30);
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    eng::Scene* map = fade->getOutScene();
    EXPECT_NE(ui->getMainFormHolder("stage", 0), nullptr);
    EXPECT_EQ(ui->getMainFormHolder("battle", 0), nullptr);
    UIBase* tip = ui->popUpFormByName("poptips1");
    ASSERT_NE(tip, nullptr);
    // The third parent up must be the outgoing map and not the fade, although the fade is what the
    // director is running at this point.
    EXPECT_EQ(tip->getParent()->getParent()->getParent(), map);

    // 30 + 32 makes 62 frames, the same total as the 1 + 61 of the test above, so the fade has
    // ended here.
    step(32);
    ASSERT_EQ(running()->getName(), "GameScene");
    EXPECT_EQ(ui->getUIRoot()->getParent(), running());
    EXPECT_NE(ui->getMainFormHolder("battle", 0), nullptr);
    EXPECT_FALSE(ui->isPopUpFormExit());
}

TEST_F(SceneTest, TheWrapperGetsTheFadedSceneAndWhatItReturnsRuns) {
    startOn(GS::Map);
    eng::Scene* given = nullptr;
    // The transition is applied before the wrapper is called, so the wrapper receives the fade and
    // not the bare boss map. It returns its argument unchanged, which lets the last check compare
    // the running scene with what it was given.
    states->setAndRunGameState(GS::BossMap, TS::Fade, false, [&given](eng::Scene* s) {
        given = s;
        return s;
    });
    step();
    ASSERT_NE(given, nullptr);
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(given), nullptr);
    EXPECT_EQ(running(), given);
}

TEST_F(SceneTest, BackKeyAsksToQuitOnlyOnTheHubAndTheMaps) {
    struct Row {
        GS state;
        bool quits;
    };
    const Row rows[] = {{GS::MainMenu, true}, {GS::Map, true},   {GS::BossMap, true},
                        {GS::Cover, false},   {GS::Game, false}, {GS::Logo, false}};
    startOn(GS::Logo);
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        request(r.state);
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        // The bridge keeps counting over all rows and each quitting scene adds one, so every row
        // is measured from its own starting count.
        const int before = bridge->count("onQuit");
        view->handleKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);  // a press alone does nothing
        EXPECT_EQ(bridge->count("onQuit"), before);
        // Releasing another key must not ask to quit, which shows that the key code is tested and
        // not just the release.
        view->handleKey(eng::EventKeyboard::KeyCode::KEY_MENU, false);
        EXPECT_EQ(bridge->count("onQuit"), before);
        view->handleKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
        EXPECT_EQ(bridge->count("onQuit"), before + (r.quits ? 1 : 0));
    }
    // Looked up once after the loop, so it shows that the line was logged at some point, not in
    // which scene.
    EXPECT_TRUE(logged("ts+++++++++"));
}

TEST_F(SceneTest, TitleAddsThePlayTimeCounterUntilTheHalfHourReportIsSent) {
    // Asks for running() on each call, so the same lambda counts the first title scene and later
    // its replacement. Only direct children are looked at.
    auto counters = [this] {
        int n = 0;
        for (eng::Node* child : running()->getChildren())
            n += dynamic_cast<zelmo::TimeObject*>(child) != nullptr;
        return n;
    };
    startOn(GS::Cover);
    EXPECT_EQ(counters(), 1);
    EXPECT_TRUE(logged("coverScene------------"));
    // The flag is set between two title scenes: the second one is built with it and must leave the
    // counter out.
    the<GameData>()->halfHourDot = true;
    request(GS::Cover);
    EXPECT_EQ(counters(), 0);
}

TEST_F(SceneTest, HubAndMapsLayTheTouchEffectsOverTheForms) {
    for (GS state : {GS::MainMenu, GS::Map, GS::BossMap, GS::Upgrate}) {
        // Passing true makes the scene current at once, so its children can be read without
        // running a frame.
        states->setAndRunGameState(state, TS::None, true, nullptr);
        int found = 0;
        for (eng::Node* child : running()->getChildren()) {
            if (dynamic_cast<effectsLayer*>(child)) {
                ++found;
                EXPECT_EQ(child->getLocalZOrder(), 100000);
            }
        }
        EXPECT_EQ(found, 1) << static_cast<int>(state);
    }
}

TEST_F(SceneTest, TheHubEndsARunningTutorialButKeepsTheStepKinds) {
    the<zelmo::RuntimeConfigManager>()->registerTeachType();
    // A precondition: without a registered kind 0, the last check could not tell a kept callback
    // from one that was never there.
    ASSERT_NE(TeachManager::getInstance()->getTeachSourceTypeCallBack(0), nullptr);
    startOn(GS::MainMenu);
    EXPECT_FALSE(TeachManager::getInstance()->isTeaching());
    EXPECT_NE(TeachManager::getInstance()->getTeachSourceTypeCallBack(0), nullptr);
}

TEST_F(SceneTest, BattleLayerLiesUnderTheFormsAndRunsOnTheBattleClock) {
    startOn(GS::Game);
    zelmo::GameLayer* layer = zelmo::GameLayer::getCurrent();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), running());
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_LT(layer->getLocalZOrder(), the<UIManager>()->getUIRoot()->getLocalZOrder());
    // The layer's timers and actions belong to the game manager's scheduler and action manager, so
    // they advance with those.
    EXPECT_EQ(layer->getScheduler(), the<zelmo::GameManager>()->getScheduler());
    EXPECT_EQ(layer->getActionManager(), the<zelmo::GameManager>()->getActionManager());
}

// What a battle leaves behind, and the loading scene that clears it.
TEST_F(SceneTest, LoadingSceneClearsTheLastBattleOneTickLaterThenFadesIntoTheBattle) {
    // The hub clears what a preview left when it is built, so the battle's leftovers come after.
    startOn(GS::MainMenu);
    GameData* data = the<GameData>();
    data->curTempScore = 1200;
    data->killCount = 7;
    data->allKillCount = 30;
    data->bossKillCount = 2;
    // Starts false so the later checks can follow the flag: loading has to raise it, and the new
    // plane takes it over and lowers it again. At the end the plane reports true and the data
    // false.
    data->freshStart = false;
    for (int prop = 0; prop < 4; ++prop) data->setPropType(prop, true);
    // Differs from battlePlane on purpose: the 4 found there after loading can only have come from
    // this index.
    data->keypalneIndex = 4;
    data->battlePlane = 1;

    auto* attacks = the<zelmo::AttackManager>();
    PlayerShot shot;
    EnemyHull hull;
    attacks->regiestAttacker(&shot);
    attacks->regiestAttackable(&hull);
    attacks->regiestBuffs(&shot);

    auto* bullets = the<zelmo::BulletPoolManager>();
    bullets->setFactory([] { return zelmo::Bullet::create(); });
    // Four bullets are made and one is taken, which leaves three free and one in use. Four free
    // and none in use after the clean-up means the fired one went back to the pool and was not
    // destroyed.
    bullets->preCreate(4);
    zelmo::Bullet* fired = bullets->getBullet();
    ASSERT_NE(fired, nullptr);
    auto* missiles = the<zelmo::MissilePoolManager>();
    missiles->setFactory([] { return zelmo::Missile::create(); });
    // Nothing was made beforehand, so this call has to create the missile. That is the single free
    // one expected later.
    ASSERT_NE(missiles->getMissile(), nullptr);
    auto* particles = the<zelmo::ParticlePoolManager>();
    // Ignores the name it is asked for, so the test needs no particle file.
    particles->setFactory([](const std::string&) { return eng::ParticleSystem::create(); });
    ASSERT_NE(particles->getParticleSystem("hit_spark"), nullptr);
    ASSERT_NE(the<zelmo::SpritePoolManager>()->getSprite(), nullptr);
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    textures->addImage("bullets.png");
    ASSERT_NE(textures->getTextureForKey("bullets.png"), nullptr);

    // Inside the tick that asks for the loading scene, a later request changes nothing.
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
        states->setAndRunGameState(GS::Loading, TS::None, false, nullptr);
        states->requestedState = GS::Map;
    });
    step();
    EXPECT_EQ(running()->getName(), "LoadingScene");
    EXPECT_FALSE(attacks->isEmpty());  // the clean-up waits for the next tick
    EXPECT_EQ(data->killCount, 7);

    // This one tick clears the old battle and then builds the new one. The order matters: a
    // clean-up after the build would also throw the new plane out of the registry.
    step();
    // What the last battle registered is gone; the new battle's plane (and its wingmen) enter
    // the registry as targets of their own in the same tick, so only they may be left.
    EXPECT_FALSE(attacks->hasAttacker(&shot));
    EXPECT_FALSE(attacks->hasAttackable(&hull));
    EXPECT_EQ(attacks->getBuffCount(), 0u);
    EXPECT_EQ(attacks->getAttackerCount(zelmo::AttackSide::Player), 0u);
    EXPECT_EQ(attacks->getTargetCount(zelmo::AttackSide::Enemy), 0u);
    ASSERT_NE(zelmo::GameLayer::getCurrent(), nullptr);
    EXPECT_TRUE(attacks->hasAttackable(zelmo::GameLayer::getCurrent()->getPlayer()));
    EXPECT_EQ(bullets->getInUseCount(), 0u);
    EXPECT_EQ(bullets->getFreeCount(), 4u);
    EXPECT_EQ(missiles->getInUseCount(), 0u);
    EXPECT_EQ(missiles->getFreeCount(), 1u);
    // Unlike bullets and missiles, which return to their free lists, particle systems are not kept
    // for the next battle.
    EXPECT_TRUE(particles->isEmpty());
    // The old battle's debris sprite is gone; the new battle readied a sprite for each of its
    // shatter pieces' flights.
    EXPECT_EQ(the<zelmo::SpritePoolManager>()->getFreeCount(), the<zelmo::DebrisFlights>()->getKeptCount());
    EXPECT_TRUE(the<zelmo::SpritePoolManager>()->getInUseCount() == 0u);
    EXPECT_EQ(textures->getTextureForKey("bullets.png"), nullptr);
    EXPECT_EQ(data->curTempScore, 0);
    EXPECT_EQ(data->killCount, 0);
    EXPECT_EQ(data->allKillCount, 0);
    EXPECT_EQ(data->bossKillCount, 0);
    // All four were switched on above; the loop stops at 3 because the last one follows another
    // rule.
    for (int prop = 0; prop < 3; ++prop) EXPECT_FALSE(data->getPropType(prop)) << prop;
    EXPECT_TRUE(data->getPropType(3));  // a chosen bomb stays chosen
    EXPECT_EQ(data->battlePlane, 4);
    EXPECT_EQ(states->requestedState, GS::Game);

    // The battle fades in; its plane took the new-battle flag.
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene()->getName(), "GameScene");
    ASSERT_NE(zelmo::GameLayer::getCurrent(), nullptr);
    ASSERT_NE(zelmo::GameLayer::getCurrent()->getPlayer(), nullptr);
    EXPECT_TRUE(zelmo::GameLayer::getCurrent()->getPlayer()->isFreshStart());
    EXPECT_FALSE(data->freshStart);
    // The fade was already running after the previous step, so these frames carry it past its one
    // second.
    step(61);
    EXPECT_EQ(running()->getName(), "GameScene");
}

}  // namespace
