#pragma once
// Shared set-up of the service front-end and title-screen tests: a key-value store in a fresh
// folder, a headless director with a 1080x1920 view and a running scene, the scriptable
// bridge, the packaged data folder, and an analytics server on 127.0.0.1 that records every
// request it is sent.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "shell/DcUtil.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIManager.h"

namespace svc {

struct Posted {
    std::string path;
    std::string body;
};

// An HTTP server on 127.0.0.1 that answers 200 to every POST and keeps what it got.
class AnalyticsServer {
public:
    AnalyticsServer() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                posted_.push_back({req.path, req.body});
            }
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnalyticsServer() {
        server_.stop();
        thread_.join();
    }
    AnalyticsServer(const AnalyticsServer&) = delete;
    AnalyticsServer& operator=(const AnalyticsServer&) = delete;

    int port() const { return port_; }
    // The base address as the settings would give it: ends in "/api/Dot/".
    std::string dotUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/Dot/"; }

    std::vector<Posted> posted() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return posted_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Posted> posted_;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyAllSingletons();
        ZelmoSDK::reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("svc_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((dir_ / "store.sqlite").string());
        eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR);

        eng::Director* director = eng::Director::getInstance();
        view = eng::GLView::createWithRect("svc", eng::Rect(0, 0, 1080, 1920));
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::SHOW_ALL);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        step();

        bridgeRec = std::make_shared<RecordingBridge>();
        PlatformBridge::install(bridgeRec);

        // A fresh process as far as the analytics front end goes.
        DcUtil::appid.clear();
        DcUtil::uid.clear();
        DcUtil::version.clear();
        server = std::make_unique<AnalyticsServer>();
        ASSERT_GT(server->port(), 0);
        ASSERT_TRUE(DcUtil::loadSettingsText("{\"dotUrl\":\"" + server->dotUrl() + "\"}", "test"));
    }

    void TearDown() override {
        eng::Clock::reset();
        eng::HttpClient::destroyInstance();
        server.reset();
        destroyAllSingletons();
        step(2);
        eng::Director::destroyInstance();
        destroyAllSingletons();
        PlatformBridge::install(nullptr);
        ZelmoSDK::reset();
        DcUtil::dotUrl = DcUtil::kDefaultDotUrl;
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
        std::filesystem::remove_all(dir_);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
    }

    // Steps frames until the server has `count` requests (or about 5 s have passed), then a
    // little longer, so a request that should not have been sent would show up too.
    std::vector<Posted> waitForPosts(size_t count) {
        for (int i = 0; i < 500 && server->posted().size() < count; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return settle();
    }
    // Steps frames for about 0.3 s and answers what the server got.
    std::vector<Posted> settle() {
        for (int i = 0; i < 30; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return server->posted();
    }

    // Registers a handler for a refresh event that counts its deliveries.
    void listen(const std::string& name) {
        if (!owner_) {
            owner_ = eng::createAutoreleased<UIBase>();
            scene->addChild(owner_);
        }
        SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(
            name, owner_, [this, name] { fired.push_back(name); });
    }

    GameData* gameData() { return SingletonT<GameData>::getInstance(); }

    eng::GLView* view = nullptr;
    eng::Scene* scene = nullptr;
    std::shared_ptr<RecordingBridge> bridgeRec;
    std::unique_ptr<AnalyticsServer> server;
    std::vector<std::string> fired;

private:
    std::filesystem::path dir_;
    UIBase* owner_ = nullptr;
};

}  // namespace svc
