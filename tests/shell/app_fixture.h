#pragma once
// Shared set-up of the start-up, scene-state, loader and battle-clock tests: a key-value store
// in a fresh folder, the packaged data folder, the scriptable bridge, and a headless director
// whose view has the size a test asks for. Nothing is launched until the test says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "app/AppDelegate.h"
#include "app/GameProcess.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIManager.h"

namespace apptest {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("shellapp_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        bridge = std::make_shared<RecordingBridge>();
        bridge->presentAll();
        zelmo::GameProcessSettings process;
        process.searchPaths = {MORDAVEL_DATA_DIR};
        process.storePath = (dir_ / "store.sqlite").string();
        process.locale = "en-US";
        process.bridge = bridge;
        zelmo::startGameProcess(process);
        logs.clear();
        oldSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }

    void TearDown() override {
        zelmo::shutDownGameProcess();
        eng::setLogSink(oldSink_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A restart of the app on this device: the store in this test's folder is read again.
    void openStore() { zelmo::restartGameProcess(); }

    // A platform view of the given frame size, as the phone's side would make it.
    eng::GLView* makeView(float width, float height) {
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(width, height);
        eng::Director::getInstance()->setOpenGLView(view);
        return view;
    }

    // The native start hook, then the launch.
    AppDelegate* launch() {
        mordavelNativeStart(nullptr);
        AppDelegate* app = mordavelApplication();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        return app;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
    }

    eng::Scene* running() const { return eng::Director::getInstance()->getRunningScene(); }

    bool logged(const std::string& text) const {
        for (const std::string& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<RecordingBridge> bridge;
    std::vector<std::string> logs;
    std::filesystem::path dir_;

private:
    eng::LogSink oldSink_;
};

}  // namespace apptest
