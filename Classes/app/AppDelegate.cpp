/*
 * Holds the process's application object and carries the engine through launch, background and
 * foreground. The native start hook fills a function-local slot, the accessor lends a raw pointer
 * out of it and the release function empties it. Launch makes sure there is a view, fits the
 * design size to the configured resolution type, seeds the random generators and hands over to the
 * game-state manager in its preload state. Going to the background stops animation and sound
 * before saving; coming back restarts both and posts a follow-up step that may pause a battle.
 */
#include "app/AppDelegate.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "data/FileEncryptManager.h"
#include "data/GameData.h"
#include "data/ZelmoTools.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "forms/battle/FormGame.h"
#include "shell/NewGameStateManager.h"
#include "shell/StartupConfig.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr int kPauseAfterFrames = 61;

// The slot is built on the first call, so the hook works however early the platform side calls it.
std::unique_ptr<AppDelegate>& holder() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

}  // namespace

extern "C" void mordavelNativeStart(void*) {
    ENG_LOGD("mordavel: native start");
    // With an object already in the slot, the new one is built first and the assignment then
    // destroys the old one.
    holder() = std::make_unique<AppDelegate>();
}

AppDelegate* mordavelApplication() {
    return holder().get();
}

void mordavelReleaseApplication() {
    holder().reset();
}

AppDelegate::~AppDelegate() {
    eng::AudioEngine::end();
}

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::Application::setGLContextAttrs(attrs);
}

void AppDelegate::applyDesignResolution(int resolutionType) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view there is nothing to fit, and a type outside the list leaves the view's
    // resolution as it was. The listed types share the 1080 by 1920 size and differ only in
    // policy.
    if (!view) return;
    switch (resolutionType) {
        case StartupConfig::Standard:
            view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::SHOW_ALL);
            break;
        case StartupConfig::Tall:
            view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FIXED_WIDTH);
            break;
        case StartupConfig::Type1:
        case StartupConfig::Type3:
            view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FIXED_HEIGHT);
            break;
        default:
            break;
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    StartupConfig* config = SingletonT<StartupConfig>::getInstance();
    // A view set before the launch is kept, along with its resolution type. Only the fallback
    // window forces Standard; its 504 by 896 has the design's own shape, since 504/896 and
    // 1080/1920 are both 0.5625.
    if (!director->getOpenGLView()) {
        eng::GLView* view = eng::GLView::create("Mordavel");
        director->setOpenGLView(view);
        config->setResolutionType(StartupConfig::Standard);
        view->setFrameSize(kDesktopWidth, kDesktopHeight);
    }
    config->init();
    applyDesignResolution(config->getResolutionType());

    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // The remote debug console is never opened: the headless build has none.

    GlobleConfig* globals = GlobleConfig::getInstance();
    globals->setDesignSize(eng::Size(kDesignWidth, kDesignHeight));
    globals->setDesignCenter(eng::Vec2(kDesignWidth / 2.f, kDesignHeight / 2.f));

    FileEncryptManager::getInstance()->active();
    director->setContentScaleFactor(1.0f);
    // Both generators from the engine's clock: a pinned clock replays a run exactly.
    zelmo::Tools::initRandomSeed();
    eng::RandomHelper::seed(static_cast<uint32_t>(eng::Clock::now()));

    using States = zelmo::NewGameStateManager;
    SingletonT<States>::getInstance()->setAndRunGameState(States::GameState::Preload,
                                                          States::TransSenceState::None, true, nullptr);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    ENG_LOGI("=========back");
    eng::AudioEngine::pauseAll();
    // The app may now be stopped without notice: everything saved goes into the store file.
    eng::UserDefault::getInstance()->checkpoint();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director* director = eng::Director::getInstance();
    director->startAnimation();
    zelmo::later([] { foregroundStep(); });
    eng::AudioEngine::resumeAll();
}

// Static, so the posted step holds no pointer to the application object and stays valid if that
// object is released first.
void AppDelegate::foregroundStep() {
    GameData* data = SingletonT<GameData>::getInstance();
    // Set before the battle lookup, because the early return below must not skip them on other
    // screens.
    data->onlineClockRestart = true;
    data->onlineTimeRestore = true;

    UIManager* ui = SingletonT<UIManager>::getInstance();
    const zelmo::FormGame* battle = ui->getFormByName<zelmo::FormGame>("battle", 0);
    if (!battle) return;
    const bool popUpOpen = ui->isPopUpFormExit();
    const bool waveOpen = ui->isPopUpFormExit("wave");
    // An open "wave" does not hold the pause back. With no pop-up open, a battle at frame 60 runs
    // on and one at frame 61 is paused.
    if ((!popUpOpen || waveOpen) && battle->frameCount >= kPauseAfterFrames)
        ui->popUpFormByName("pause", false);
}
