#pragma once
// Shared set-up of the tests of the shell's own screens (tips, language, rate, settings): a
// store in a fresh folder (also the writable folder), the packaged data folder with its design
// tables, texts and layouts, a headless director whose scene installed the form system, the
// scriptable bridge, and a local HTTP server that records analytics posts and serves pictures.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "shell/DcUtil.h"
#include "shell/FormRegistry.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIManager.h"

namespace screens_test {

// The header of a PNG of the given size: all the headless texture reads.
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

// 127.0.0.1: records every POST (analytics) and answers GETs from a table of pictures.
class LocalServer {
public:
    LocalServer() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            posts_.push_back(req.body);
            res.set_content("ok", "text/plain");
        });
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++gets_;
            if (req.path == "/pic.png") {
                res.set_content(pngHeader(64, 32), "image/png");
            } else if (req.path == "/junk.png") {
                res.set_content("not a picture", "image/png");
            } else {
                res.status = 404;
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> posts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_;
    }
    int gets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return gets_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> posts_;
    int gets_ = 0;
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyAllSingletons();
        ZelmoSDK::reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("screens_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((dir_ / "store.sqlite").string());
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->addSearchPath(MORDAVEL_DATA_DIR);
        files->setWritablePath(dir_.string() + "/");
        eng::Application::clearOpenedURLs();

        eng::Director* director = eng::Director::getInstance();
        view = eng::GLView::createWithRect("screens", eng::Rect(0, 0, 1080, 1920));
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::SHOW_ALL);
        scene = eng::Scene::create();
        director->runWithScene(scene);

        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
        SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
        ASSERT_TRUE(MultiLanguageManager::getInstance()->initWithFile("i18n/i18n.bin"));
        ui = SingletonT<UIManager>::getInstance();
        zelmo::FormRegistry::registerControlKinds(*ui);
        zelmo::FormRegistry::registerForms(*ui);
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
        ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
        ui->initUISystem(scene);
        SingletonT<GameData>::getInstance()->load();
        SingletonT<WingmanManager>::getInstance()->load();

        bridge = std::make_shared<RecordingBridge>();
        PlatformBridge::install(bridge);
        DcUtil::appid.clear();
        DcUtil::uid.clear();
        DcUtil::version.clear();
        server = std::make_unique<LocalServer>();
        ASSERT_TRUE(DcUtil::loadSettingsText("{\"dotUrl\":\"" + server->base() + "/api/Dot/\"}", "test"));
        step();
    }

    void TearDown() override {
        eng::HttpClient::destroyInstance();
        server.reset();
        destroyAllSingletons();
        step(2);
        eng::Director::destroyInstance();
        destroyAllSingletons();
        PlatformBridge::install(nullptr);
        ZelmoSDK::reset();
        DcUtil::dotUrl = DcUtil::kDefaultDotUrl;
        eng::Application::clearOpenedURLs();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
        eng::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(dir_);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
    }

    // Steps frames (sleeping a little between them, for answers from the server) until `done`
    // holds or about 5 s have passed; answers `done()`.
    bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Opens a pop-up the way the openers do: the tip id first, then the pop-up by name.
    UIBase* openTip(const char* dialog, int tip) {
        gameData()->tipId = tip;
        UIBase* holder = ui->popUpFormByName(dialog);
        EXPECT_NE(holder, nullptr) << dialog;
        return holder;
    }
    template <typename T>
    T* form(const std::string& name) const {
        return UIManager::castHolder<T>(ui->findPopUpFormByName(name));
    }
    bool isOpen(const std::string& name) const { return ui->isPopUpFormExit(name); }

    // A tap at the centre of the control through the view's touch entry points.
    void tap(UIBase* control) {
        ASSERT_NE(control, nullptr);
        const eng::Rect r = control->getTouchRectInWorldTransform();
        view->handleTouchBegin(0, r.getMidX(), 1920.f - r.getMidY());
        view->handleTouchEnd(0, r.getMidX(), 1920.f - r.getMidY());
    }
    // A tap on the control named `control` of the topmost pop-up `dialog`, and the frames its
    // deferred work needs.
    void tapIn(const std::string& dialog, const std::string& control, int frames = 2) {
        UIBase* holder = ui->findPopUpFormByName(dialog);
        ASSERT_NE(holder, nullptr) << dialog;
        tap(holder->findChildByName(control));
        step(frames);
    }

    // Registers a handler for a refresh event that records its deliveries.
    void listen(const std::string& name) {
        if (!owner_) {
            owner_ = eng::createAutoreleased<UIBase>();
            scene->addChild(owner_);
        }
        ui->registerUIRefreshFunctionWithName(name, owner_, [this, name] { fired.push_back(name); });
    }
    int firedCount(const std::string& name) const {
        int n = 0;
        for (const auto& f : fired) n += f == name;
        return n;
    }

    // How often the bridge saw exactly this call, as "name(arg,arg)".
    int bridgeCalls(const std::string& call) const {
        int n = 0;
        for (const auto& c : bridge->calls) n += c == call;
        return n;
    }

    // The analytics events the server received ("event3=" of each body).
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> events;
        for (const std::string& body : server->posts()) {
            const auto at = body.find("&event3=");
            if (at == std::string::npos) continue;
            const auto from = at + 8;
            events.push_back(body.substr(from, body.find('&', from) - from));
        }
        return events;
    }
    bool waitForEvent(const std::string& name) {
        return stepUntil([&] {
            for (const auto& e : analyticsEvents())
                if (e == name) return true;
            return false;
        });
    }

    GameData* gameData() { return SingletonT<GameData>::getInstance(); }
    ECOManager* eco() { return SingletonT<ECOManager>::getInstance(); }
    WingmanManager* wingmen() { return SingletonT<WingmanManager>::getInstance(); }
    std::string textRow(int row) {
        return SingletonT<zelmo::RunDataManager>::getInstance()
            ->getTable<zelmo::RDTextIDData>()
            ->getDescription(row);
    }
    const std::filesystem::path& folder() const { return dir_; }

    UIManager* ui = nullptr;
    eng::GLView* view = nullptr;
    eng::Scene* scene = nullptr;
    std::shared_ptr<RecordingBridge> bridge;
    std::unique_ptr<LocalServer> server;
    std::vector<std::string> fired;

private:
    std::filesystem::path dir_;
    UIBase* owner_ = nullptr;
};

}  // namespace screens_test
