/*
 * Brings the game's process-wide state up and takes it down again, so that one process can run the
 * game several times. A flag marks a running game, and a static copy of the last settings is what
 * a restart reads back. Shutdown and restart share one private teardown, and a start over a
 * running game goes through it first.
 */
#include "app/GameProcess.h"

#include "app/AppDelegate.h"
#include "app/LoaderSteps.h"
#include "app/Scenes.h"
#include "common/BattleTrace.h"
#include "common/DcUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "shell/BillGrant.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Spine.h"
#include "zelmoCore/ZelmoSDK.h"

namespace zelmo {

namespace {
bool g_running = false;
GameProcessSettings& lastSettings() {
    static GameProcessSettings settings;
    return settings;
}
constexpr int kDrainFrames = 2;

void takeDown(bool keepWallClock);
}  // namespace

void startGameProcess(const GameProcessSettings& settings) {
    // Comes before the new settings are stored, because the shutdown clears the stored ones.
    if (g_running) shutDownGameProcess();
    g_running = true;
    lastSettings() = settings;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // In front of whatever the file access starts with, in the order given.
    for (auto it = settings.searchPaths.rbegin(); it != settings.searchPaths.rend(); ++it)
        files->addSearchPath(*it, true);
    if (!settings.writableFolder.empty()) files->setWritablePath(settings.writableFolder);
    eng::UserDefault::setStorePath(settings.storePath);
    eng::Application::setSystemLocale(settings.locale);
    PlatformBridge::install(settings.bridge);
    // The shell's loader and scene-state machine run what the composition root hands them.
    installLoaderSteps();
    installSceneCreators();
    eng::Director::getInstance();
}

void shutDownGameProcess() {
    takeDown(false);
    lastSettings() = GameProcessSettings();
}

void restartGameProcess(const std::function<void()>& whileDown) {
    // A copy, so the restart uses the last start's settings even if whileDown changes the stored
    // ones.
    const GameProcessSettings settings = lastSettings();
    // Called directly because shutDownGameProcess would also reset the clock. It clears the
    // running flag, so the start below does not shut down a second time.
    takeDown(true);
    if (whileDown) whileDown();
    startGameProcess(settings);
}

bool isGameProcessRunning() {
    return g_running;
}

namespace {

void takeDown(bool keepWallClock) {
    // Nothing the teardown runs reaches a watcher's trace.
    battle_trace::setSink(nullptr);
    mordavelReleaseApplication();
    destroyAllSingletons();
    // Asked first, since getInstance would make a director just to destroy it.
    if (eng::Director::hasInstance()) {
        for (int i = 0; i < kDrainFrames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
        eng::Director::destroyInstance();
    }
    // The drained frames can bring singletons back: a posted foregroundStep, for example, asks for
    // GameData and thereby makes a new one.
    destroyAllSingletons();
    eng::AutoreleasePool::current().clear();

    eng::HttpClient::destroyInstance();
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
    eng::SpriteFrameCache::destroyInstance();
    eng::AudioEngine::end();
    eng::FileUtils::destroyInstance();

    ZelmoSDK::reset();
    PlatformBridge::install(nullptr);
    PlatformBridge::setMainThreadPoster(nullptr);
    DcUtil::reset();
    BillGrant::install(nullptr);
    AniPlayer::clearClipCache();
    Spine::clearSkeletonCache();
    if (!keepWallClock) eng::Clock::reset();
    eng::Application::setSystemLocale("");
    eng::Application::clearOpenedURLs();
    g_running = false;
}

}  // namespace

}  // namespace zelmo
