#pragma once
// Scaffolding the shell test fixtures share: a key-value store in a fresh folder, a headless
// director with a view and a running scene, the form system on it, the recording bridge,
// taps on controls, and a fixture base with stepping and recorded refresh events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "common/DcUtil.h"
#include "app/FormRegistry.h"
#include "app/GameProcess.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIManager.h"

namespace shelltest {

// The start of a PNG file of the given size: all the headless texture cache reads.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC, not checked
    return png;
}

// Starts the game's process (a running one goes first) on the packaged data, with its store in
// a fresh folder named after the running test ("<prefix>_<pid>_<test>"); answers the folder.
inline std::filesystem::path openStore(const std::string& prefix) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (prefix + "_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A running process goes before its folder: its store's worker may still be writing there.
    if (zelmo::isGameProcessRunning()) zelmo::shutDownGameProcess();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    zelmo::GameProcessSettings process;
    process.searchPaths = {MORDAVEL_DATA_DIR};
    process.storePath = (dir / "store.sqlite").string();
    zelmo::startGameProcess(process);
    return dir;
}

// Shuts the process down and removes the folder.
inline void closeStore(const std::filesystem::path& dir) {
    zelmo::shutDownGameProcess();
    std::filesystem::remove_all(dir);
}

inline void stepFrames(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
}

struct Stage {
    eng::GLView* view = nullptr;
    eng::Scene* scene = nullptr;
};

// A headless director with a frame of this size on the 1080x1920 design, running a new scene.
inline Stage openStage(const char* name, float width, float height,
                       eng::ResolutionPolicy policy = eng::ResolutionPolicy::SHOW_ALL) {
    eng::Director* director = eng::Director::getInstance();
    Stage stage;
    stage.view = eng::GLView::createWithRect(name, eng::Rect(0, 0, width, height));
    director->setOpenGLView(stage.view);
    stage.view->setDesignResolutionSize(1080, 1920, policy);
    stage.scene = eng::Scene::create();
    director->runWithScene(stage.scene);
    return stage;
}

// The form system on `scene`, with the shell's control kinds, forms and packaged layouts.
// Call through ASSERT_NO_FATAL_FAILURE.
inline void openForms(eng::Scene* scene) {
    UIManager* ui = SingletonT<UIManager>::getInstance();
    zelmo::FormRegistry::registerControlKinds(*ui);
    zelmo::FormRegistry::registerForms(*ui);
    ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
    ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
    ui->initUISystem(scene);
}

// Installs a recording bridge, as the platform side would.
inline std::shared_ptr<RecordingBridge> installBridge() {
    auto bridge = std::make_shared<RecordingBridge>();
    PlatformBridge::install(bridge);
    return bridge;
}

// A tap at the centre of the control through the view's touch entry points (a 1920-high frame).
inline void tapControl(eng::GLView* view, UIBase* control) {
    const eng::Rect r = control->getTouchRectInWorldTransform();
    view->handleTouchBegin(0, r.getMidX(), 1920.f - r.getMidY());
    view->handleTouchEnd(0, r.getMidX(), 1920.f - r.getMidY());
}

// What the shell fixtures have in common: the headless view and scene, the test's folder,
// stepping, and refresh events recorded as they are delivered.
class ShellTest : public ::testing::Test {
protected:
    void step(int frames = 1) { stepFrames(frames); }

    // Steps frames (sleeping a little between them, for answers from a server) until `done`
    // holds or about 5 s have passed; answers `done()`.
    bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Registers a handler for a refresh event that appends its name to `fired`.
    void listen(const std::string& name) {
        if (!owner_) {
            owner_ = eng::createAutoreleased<UIBase>();
            scene->addChild(owner_);
        }
        SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(
            name, owner_, [this, name] { fired.push_back(name); });
    }

    const std::filesystem::path& folder() const { return dir_; }

    eng::GLView* view = nullptr;
    eng::Scene* scene = nullptr;
    std::vector<std::string> fired;
    // Made by openStore in the fixture's set-up.
    std::filesystem::path dir_;

private:
    UIBase* owner_ = nullptr;
};

}  // namespace shelltest
