// The process's life: everything a start and a run leave in the process's slots is gone after
// shutDownGameProcess, twice over in one process, and a node made after it is refused loudly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/HeroParticles.h"
#include "common/DcUtil.h"
#include "data/FileUtilsExtendAndroid.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "app/AppDelegate.h"
#include "shell/BillGrant.h"
#include "app/GameProcess.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/EventQueue.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a shutdown at the end, also when an assertion stopped it
// halfway. startAndFill and expectAllGone belong together: what the first puts in a slot, the
// second looks for after shutdown, so a new slot of the process needs a line in both.
class GameProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing it first clears what a run that never reached TearDown left under the same id.
        dir = fs::temp_directory_path() / ("game_process_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override {
        // Comes before the folder is deleted, since the store and the writable folder lie in it.
        // Some tests have already shut down by then, so this call also runs with no process
        // started.
        zelmo::shutDownGameProcess();
        fs::remove_all(dir);
    }

    // Starts, launches through the loader, and puts a value in every slot the run may fill.
    void startAndFill(int round) {
        auto bridge = std::make_shared<RecordingBridge>();
        bridge->presentAll();
        zelmo::GameProcessSettings process;
        process.searchPaths = {MORDAVEL_DATA_DIR};
        process.writableFolder = (dir / "save").string() + "/";
        process.storePath = (dir / "save" / "store.sqlite").string();
        process.locale = "de-DE";
        process.bridge = bridge;
        zelmo::startGameProcess(process);
        ASSERT_TRUE(zelmo::isGameProcessRunning());
        EXPECT_EQ(PlatformBridge::get(), bridge.get());
        // Only the language part of the locale counts here: "de-DE" gives "de".
        EXPECT_EQ(eng::Application::getInstance()->getCurrentLanguageCode(), "de");

        mordavelNativeStart(nullptr);
        eng::GLView* view = eng::GLView::create("process");
        view->setFrameSize(1080, 1920);
        eng::Director::getInstance()->setOpenGLView(view);
        ASSERT_TRUE(mordavelApplication()->applicationDidFinishLaunching());
        // Twenty frames of 1/60 s, a third of a second of game time.
        for (int i = 0; i < 20; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);

        // 41 in the first round and 42 in the second, never the 0 that a new GameData starts with.
        SingletonT<GameData>::getInstance()->tipId = 40 + round;
        // Written to the store and flushed, so it outlives the shutdown. The second round replaces
        // 1 with 2, which the test reads back at the end.
        eng::UserDefault::getInstance()->setIntegerForKey("round", round);
        eng::UserDefault::getInstance()->flush();
        ZelmoSDK::paymentCallback_ = [](int, int) {};
        ZelmoSDK::pendingPaymentResults_.push_back({0, 3});
        ZelmoSDK::adclosedCallback_ = [](int, const std::string&) {};
        ZelmoSDK::snsCallback_ = [](int, bool, int) {};
        ZelmoSDK::rewardListenersWithBool_[7] = [](bool) {};
        ZelmoSDK::rewardIndex_ = 7;
        PlatformBridge::setMainThreadPoster([](std::function<void()>) {});
        DcUtil::appid = "app";
        DcUtil::uid = "user";
        DcUtil::version = "9.9";
        DcUtil::dotUrl = "https://elsewhere.example/";
        zelmo::BillGrant::install([](int) { return 1.f; });
        const fs::path effects = dir / "save" / "hero.plist";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is parsed below. Its single entry under "particles" makes the effect count 1.
        std::ofstream(effects) << "<plist><dict><key>particles</key><array><dict><key>files</key>"
                                  "<array><string>spark.plist</string></array></dict></array></dict></plist>";
        ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile(effects.c_str()));
        ASSERT_EQ(zelmo::HeroParticles::getEffectCount(), 1u);
        eng::Clock::setNow(1'000'000);
        eng::Application::getInstance()->openURL("https://example.org/");
        eng::AudioEngine::play2d("sound/none.mp3");
        // Static, so the address used as the subscriber's key stays valid after this method
        // returns and is the same in both rounds.
        static char owner;
        // No frame is stepped after the event is fired, so it is still waiting when the process
        // shuts down. A delivery, now or later, fails the test.
        zelmo::EventQueue::getInstance()->subscribe("ev", &owner, [] { ADD_FAILURE() << "delivered after exit"; });
        zelmo::EventQueue::getInstance()->fire("ev");
    }

    // The hasInstance checks have to come before the getInstance calls further down, which make
    // new instances and would turn them false.
    void expectAllGone() {
        EXPECT_FALSE(zelmo::isGameProcessRunning());
        EXPECT_FALSE(eng::Director::hasInstance());
        EXPECT_EQ(mordavelApplication(), nullptr);
        EXPECT_FALSE(SingletonT<GameData>::hasInstance());
        EXPECT_FALSE(zelmo::EventQueue::hasInstance());
        EXPECT_FALSE(ZelmoSDK::paymentCallback_);
        EXPECT_TRUE(ZelmoSDK::pendingPaymentResults_.empty());
        EXPECT_FALSE(ZelmoSDK::adclosedCallback_);
        EXPECT_FALSE(ZelmoSDK::snsCallback_);
        EXPECT_TRUE(ZelmoSDK::rewardListenersWithBool_.empty());
        EXPECT_EQ(ZelmoSDK::rewardIndex_, 0);
        // The cast gives null both for no bridge and for a bridge of another type, so this only
        // asks that the recording one is gone.
        EXPECT_EQ(dynamic_cast<RecordingBridge*>(PlatformBridge::get()), nullptr);
        EXPECT_TRUE(DcUtil::appid.empty());
        EXPECT_TRUE(DcUtil::uid.empty());
        EXPECT_TRUE(DcUtil::version.empty());
        EXPECT_EQ(DcUtil::dotUrl, DcUtil::kDefaultDotUrl);
        EXPECT_FALSE(zelmo::BillGrant::isInstalled());
        EXPECT_FALSE(eng::Clock::isPinned());
        EXPECT_TRUE(eng::Application::getOpenedURLs().empty());
        EXPECT_TRUE(eng::AudioEngine::getSounds().empty());
        EXPECT_NE(eng::UserDefault::getStorePath(), (dir / "save" / "store.sqlite").string());
        // Looked at through fresh instances, which the next start would get.
        EXPECT_EQ(zelmo::HeroParticles::getEffectCount(), 0u);
        const auto& paths = eng::FileUtils::getInstance()->getSearchPaths();
        // The slash must match the form in which the list keeps its folders. With the wrong form
        // the search would find nothing and the check would pass even with the folder still
        // listed.
        EXPECT_EQ(std::find(paths.begin(), paths.end(), std::string(MORDAVEL_DATA_DIR) + "/"), paths.end());
        EXPECT_EQ(dynamic_cast<FileUtilsExtendAndroid*>(eng::FileUtils::getInstance()), nullptr)
            << "the resource-file hook went";
        EXPECT_NE(eng::FileUtils::getInstance()->getWritablePath(), (dir / "save").string() + "/");
        // Drops the instances that the checks above made, so the next round starts from none.
        // FileUtils has its own call for this.
        destroyAllSingletons();
        eng::FileUtils::destroyInstance();
    }

    fs::path dir;
};

TEST_F(GameProcess, TwoRunsInOneProcessLeaveNothingBehind) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // An ASSERT inside a helper only leaves the helper. This wrapper ends the test too, so no
        // half-started round is checked.
        ASSERT_NO_FATAL_FAILURE(startAndFill(round));
        zelmo::shutDownGameProcess();
        expectAllGone();
    }
    // What was saved stays on the device.
    zelmo::GameProcessSettings process;
    process.storePath = (dir / "save" / "store.sqlite").string();
    zelmo::startGameProcess(process);
    // The default 0 would show a lost value; 2 is what the second round saved.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("round", 0), 2);
}

// Unlike a plain shutdown, a restart keeps the pinned clock, the bridge and the store path, while
// game state such as tipId and rewardIndex_ goes back to 0.
TEST_F(GameProcess, ARestartKeepsTheWallClockAndTheSettings) {
    auto bridge = std::make_shared<RecordingBridge>();
    zelmo::GameProcessSettings process;
    process.storePath = (dir / "save" / "store.sqlite").string();
    process.bridge = bridge;
    zelmo::startGameProcess(process);
    eng::Clock::setNow(5'000);
    SingletonT<GameData>::getInstance()->tipId = 3;
    ZelmoSDK::rewardIndex_ = 4;
    bool ranWhileDown = false;
    // The function runs between the stop and the new start. The flag proves it was called, as
    // otherwise the check inside it would be skipped unnoticed.
    zelmo::restartGameProcess([&] {
        ranWhileDown = true;
        EXPECT_FALSE(eng::Director::hasInstance());
    });
    EXPECT_TRUE(ranWhileDown);
    EXPECT_TRUE(zelmo::isGameProcessRunning());
    EXPECT_EQ(eng::Clock::now(), 5'000);
    EXPECT_EQ(PlatformBridge::get(), bridge.get());
    EXPECT_EQ(eng::UserDefault::getStorePath(), process.storePath);
    EXPECT_EQ(SingletonT<GameData>::getInstance()->tipId, 0);
    EXPECT_EQ(ZelmoSDK::rewardIndex_, 0);
}

TEST_F(GameProcess, ANodeMadeAfterShutdownIsALoggedErrorNotANewDirector) {
    zelmo::startGameProcess({});
    zelmo::shutDownGameProcess();
    std::vector<std::string> errors;
    // The sink refers to the local list, so the old one is put back right after the node is made,
    // before an ASSERT can leave the test. Each line is copied into a string because the view need
    // not outlive the call.
    const eng::LogSink old = eng::setLogSink([&](eng::LogLevel level, std::string_view line) {
        if (level >= eng::LogLevel::Error) errors.emplace_back(line);
    });
    eng::Node* node = eng::Node::create();
    eng::setLogSink(old);
    // The caller still gets a node, only one without a scheduler, and asking for it must not bring
    // a Director back.
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(eng::Director::hasInstance());
    EXPECT_EQ(node->getScheduler(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no director"), std::string::npos);
    int ran = 0;
    node->schedule([&](float) { ++ran; }, "never");  // refused quietly: it has no scheduler
    EXPECT_FALSE(node->isScheduled("never"));
}

}  // namespace
