// Launch, drawing-surface attributes, background and foreground, and the foreground rule that
// pauses a running battle.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "shell/app_fixture.h"
#include "data/FileEncryptManager.h"
#include "data/GameData.h"
#include "forms/battle/FormGame.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "app/RuntimeConfigManager.h"
#include "shell/StartupConfig.h"
#include "zelmoCore/GlobleConfig.h"

namespace {

using apptest::AppTest;
using States = zelmo::NewGameStateManager;

// One launch case: the frame size of the device, then the resolution type and the policy that
// launch should choose for it.
struct Shape {
    float width, height;
    int type;
    eng::ResolutionPolicy policy;
};

// Joins the application fixture with a Shape parameter, so each row in the list below gets its own
// launch in a fresh fixture.
class ScreenShapeTest : public AppTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapeTest, LaunchPicksTypeAndDesignPolicyFromTheFrame) {
    const Shape s = GetParam();
    eng::GLView* view = makeView(s.width, s.height);
    launch();

    EXPECT_EQ(SingletonT<StartupConfig>::getInstance()->getResolutionType(), s.type);
    EXPECT_EQ(view->getResolutionPolicy(), s.policy);
    EXPECT_EQ(view->getDesignResolutionSize().width, 1080.f);
    if (s.policy == eng::ResolutionPolicy::SHOW_ALL) {
        EXPECT_EQ(view->getDesignResolutionSize().height, 1920.f);
    } else {
        // Fixed width: the design width fills the screen, the visible height follows the screen.
        EXPECT_NEAR(view->getVisibleSize().height, 1080.f * s.height / s.width, 1.f);
    }
}

// The first two rows sit on either side of the limit: 2160 / 1080 is exactly 2 and counts as tall,
// while 2159 is one pixel short and stays standard. The other rows show that the ratio decides and
// not the pixel count: 2960 / 1440 is about 2.06, and 1280 / 720 about 1.78.
INSTANTIATE_TEST_SUITE_P(Frames, ScreenShapeTest,
                         ::testing::Values(Shape{1080, 2160, 2, eng::ResolutionPolicy::FIXED_WIDTH},
                                           Shape{1080, 2159, 0, eng::ResolutionPolicy::SHOW_ALL},
                                           Shape{1080, 1920, 0, eng::ResolutionPolicy::SHOW_ALL},
                                           Shape{1440, 2960, 2, eng::ResolutionPolicy::FIXED_WIDTH},
                                           Shape{720, 1280, 0, eng::ResolutionPolicy::SHOW_ALL}));

TEST_F(AppTest, LaunchSetsTheFrameConfigurationAndRunsTheLoaderFirst) {
    makeView(1080, 1920);
    eng::Director* director = eng::Director::getInstance();
    // The statistics and the design size are first set to values that launch must replace, so the
    // checks cannot pass on defaults.
    director->setDisplayStats(true);
    GlobleConfig::getInstance()->setDesignSize(eng::Size(1, 1));
    launch();

    EXPECT_FALSE(director->isDisplayStats());
    // The float nearest to 1/60 of a second.
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 0.016666668f);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.f);
    EXPECT_EQ(GlobleConfig::getInstance()->getDesignSize().width, 1080.f);
    EXPECT_EQ(GlobleConfig::getInstance()->getDesignSize().height, 1920.f);
    // Half of the 1080x1920 design size; it must follow the new size and not the 1x1 set before.
    EXPECT_EQ(GlobleConfig::getInstance()->getDesignCenter().x, 540.f);
    EXPECT_EQ(GlobleConfig::getInstance()->getDesignCenter().y, 960.f);
    // The path patterns stay the framework's own.
    EXPECT_EQ(GlobleConfig::getInstance()->getScenePath("wave0"), "Scene/wave0.sc");
    EXPECT_TRUE(FileEncryptManager::getInstance()->isActive());

    // The loader runs as the first scene at once, without a transition.
    EXPECT_NE(dynamic_cast<zelmo::PreloadScene*>(running()), nullptr);
    EXPECT_EQ(SingletonT<States>::getInstance()->requestedState, States::GameState::Preload);
}

TEST_F(AppTest, LaunchWithoutAPlatformViewMakesTheDesktopWindow) {
    // No makeView before this call, unlike the other launch tests, so launch finds no view and has
    // to create one.
    launch();
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Mordavel");
    // 504x896 has the same 9:16 shape as 1080x1920, which is why the type is 0 and the policy
    // SHOW_ALL.
    EXPECT_EQ(view->getFrameSize().width, 504.f);
    EXPECT_EQ(view->getFrameSize().height, 896.f);
    EXPECT_EQ(SingletonT<StartupConfig>::getInstance()->getResolutionType(), 0);
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
}

TEST_F(AppTest, TypesOneAndThreeUseFixedHeightAndOtherTypesLeaveTheView) {
    eng::GLView* view = makeView(1080, 1920);
    AppDelegate::applyDesignResolution(1);
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::FIXED_HEIGHT);
    AppDelegate::applyDesignResolution(3);
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::FIXED_HEIGHT);
    // Type 0 brings SHOW_ALL back after the fixed height, and 7 must then change nothing. Without
    // the call in between, the final check would see FIXED_HEIGHT.
    AppDelegate::applyDesignResolution(0);
    AppDelegate::applyDesignResolution(7);
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(StartupConfig::typeForFrame(0, 100), 0);  // a degenerate frame is a standard one
}

TEST_F(AppTest, DrawingSurfaceIsRgba8WithDepth24Stencil8AndNoMultisampling) {
    // Every field starts at a value other than the expected one, so a field that
    // initGLContextAttrs skipped would fail its check.
    eng::Application::setGLContextAttrs(eng::GLContextAttrs{1, 1, 1, 1, 1, 1, 4});
    // Creates the application object that the next line calls.
    mordavelNativeStart(nullptr);
    mordavelApplication()->initGLContextAttrs();
    const eng::GLContextAttrs a = eng::Application::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(AppTest, StartHookReplacesTheApplicationObject) {
    mordavelNativeStart(nullptr);
    mordavelNativeStart(nullptr);
    // The first object is gone; the engine's one application object is the new one.
    ASSERT_NE(mordavelApplication(), nullptr);
    // Fails if removing the first object leaves the engine pointing at it or at nothing.
    EXPECT_EQ(eng::Application::getInstance(), mordavelApplication());
}

TEST_F(AppTest, BackgroundStopsFramesAndSoundForegroundRestartsThem) {
    makeView(1080, 1920);
    AppDelegate* app = launch();
    eng::Director* director = eng::Director::getInstance();
    // Played as a loop, so the sound cannot run out by itself before its state is read.
    const int sound = eng::AudioEngine::play2d("sounds/title.mp3", true);
    ASSERT_NE(sound, eng::AudioEngine::INVALID_AUDIO_ID);
    step();

    app->applicationDidEnterBackground();
    EXPECT_TRUE(logged("=========back"));
    EXPECT_EQ(eng::AudioEngine::getState(sound), eng::AudioEngine::AudioState::PAUSED);
    // Taken after the switch to the background, so the frames drawn before it do not count.
    const auto frames = director->getFrameNumber();
    step(5);
    EXPECT_EQ(director->getFrameNumber(), frames);  // nothing is drawn

    GameData* data = SingletonT<GameData>::getInstance();
    // Both flags are lowered first, so finding them raised later proves that the foreground step
    // did it.
    data->onlineClockRestart = false;
    data->onlineTimeRestore = false;
    app->applicationWillEnterForeground();
    // Sound comes back at once; the clock flags wait for the next tick.
    EXPECT_EQ(eng::AudioEngine::getState(sound), eng::AudioEngine::AudioState::PLAYING);
    EXPECT_FALSE(data->onlineClockRestart);
    step();
    // Exactly one more: the five steps made in the background are not caught up.
    EXPECT_EQ(director->getFrameNumber(), frames + 1);
    EXPECT_TRUE(data->onlineClockRestart);
    EXPECT_TRUE(data->onlineTimeRestore);
}

// The foreground step on a scene that runs the battle form, with pop-ups open or not.
// Going to the background leaves the store file itself holding every saved value, read here
// as a file nothing else changes (the journal ignored).
TEST_F(AppTest, BackgroundPutsEverySavedValueIntoTheStoreFile) {
    makeView(1080, 1920);
    AppDelegate* app = launch();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("backgroundProbe", 41);
    store->flush();
    app->applicationDidEnterBackground();

    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and does not look at a write-ahead journal. A value
    // that is still only in the journal would therefore be missing, and the query would return no
    // row.
    const std::string uri = "file:" + (dir_ / "store.sqlite").string() + "?mode=ro&immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'backgroundProbe'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 41);
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    app->applicationWillEnterForeground();
}

// Runs the form system on an empty scene without a launch, so the tests choose the root form and
// pop-ups themselves and call the foreground step directly.
class ForegroundPauseTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        makeView(1080, 1920);
        // Has to come before initUISystem, which is given the running scene.
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        ui = SingletonT<UIManager>::getInstance();
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
        ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
        SingletonT<zelmo::RuntimeConfigManager>::getInstance()->registerUI();
        ui->initUISystem(running());
    }

    // Writes the frame count straight into the form, so a battle 5000 frames old needs no 5000
    // steps. Returns null, with a failure recorded, when the form does not come up.
    zelmo::FormGame* runBattleForm(int frames) {
        ui->runWithFormByName("battle", 0);
        auto* form = ui->getFormByName<zelmo::FormGame>("battle", 0);
        EXPECT_NE(form, nullptr);
        if (form) form->frameCount = frames;
        return form;
    }

    int openPauses() const {
        // Each comparison adds 1 or 0, so the result is the number of open pop-ups named "pause".
        int n = 0;
        for (UIBase* p : ui->getPopUpForms()) n += p->getFormName() == "pause";
        return n;
    }

    UIManager* ui = nullptr;
};

TEST_F(ForegroundPauseTest, PausesOnlyAnOlderBattleWithNoPopUpButTheWaveBanner) {
    struct Case {
        int frames;
        std::vector<std::string> popUps;
        bool pauses;
    };
    const Case cases[] = {
        {60, {}, false},  // the first 60 frames are left alone
        {61, {}, true},
        {5000, {"wave"}, true},          // the wave banner does not stop it
        {61, {"revive"}, false},         // another pop-up does
        {61, {"revive", "wave"}, true},  // unless the banner is among the open ones
        {61, {"pause"}, false},          // already paused: no second pause
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, " + std::to_string(c.popUps.size()) + " pop-ups");
        // Set up again for each case, because a pause opened by one case would count as an open
        // pop-up in the next.
        ui->initUISystem(running());
        runBattleForm(c.frames);
        for (const std::string& name : c.popUps) ASSERT_NE(ui->popUpFormByName(name, false), nullptr) << name;
        // Counted after the case's own pop-ups are open. In the last case it is already 1, and the
        // expected difference of 0 shows that no second pause was added.
        const int before = openPauses();
        AppDelegate::foregroundStep();
        EXPECT_EQ(openPauses() - before, c.pauses ? 1 : 0);
    }
}

TEST_F(ForegroundPauseTest, WithoutABattleOnlyTheOnlineClockFlagsAreSet) {
    // With the hub as the root form there is no battle whose age could be read. The step has to
    // manage without one, still raise both flags and open no pause.
    ui->runWithFormByName("Mainmenu", 0);
    GameData* data = SingletonT<GameData>::getInstance();
    AppDelegate::foregroundStep();
    EXPECT_TRUE(data->onlineClockRestart);
    EXPECT_TRUE(data->onlineTimeRestore);
    EXPECT_FALSE(ui->isPopUpFormExit());
}

}  // namespace
