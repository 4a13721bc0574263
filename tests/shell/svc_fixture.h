#pragma once
// Shared set-up of the service front-end and title-screen tests: a key-value store in a fresh
// folder, a headless director with a 1080x1920 view and a running scene, the scriptable
// bridge, the packaged data folder, and an analytics server on 127.0.0.1 that records every
// request it is sent.
#include <gtest/gtest.h>
#include <httplib.h>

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
#include "engine/scene/Scene.h"
#include "common/DcUtil.h"
#include "support/local_http.h"
#include "support/shell_fixture.h"
#include "tools/lib/RecordingBridge.h"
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
    int port() const { return http_.port(); }
    // The base address as the settings would give it: ends in "/api/Dot/".
    std::string dotUrl() const { return http_.base() + "/api/Dot/"; }

    std::vector<Posted> posted() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return posted_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Posted> posted_;
    // Last, so that it stops before what its handler writes to goes.
    shelltest::LocalHttp http_{[this](httplib::Server& server) {
        server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                posted_.push_back({req.path, req.body});
            }
            res.set_content("ok", "text/plain");
        });
    }};
};

class ServicesTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        dir_ = shelltest::openStore("svc");

        const shelltest::Stage stage = shelltest::openStage("svc", 1080, 1920);
        view = stage.view;
        scene = stage.scene;
        step();

        // A fresh process as far as the analytics front end goes.
        bridgeRec = shelltest::installBridge();
        server = std::make_unique<AnalyticsServer>();
        ASSERT_GT(server->port(), 0);
        ASSERT_TRUE(DcUtil::loadSettingsText("{\"dotUrl\":\"" + server->dotUrl() + "\"}", "test"));
    }

    void TearDown() override {
        shelltest::closeStore(dir_);
        server.reset();
    }

    // Steps frames until the server has `count` requests (or about 5 s have passed), then a
    // little longer, so a request that should not have been sent would show up too.
    std::vector<Posted> waitForPosts(size_t count) {
        stepUntil([&] { return server->posted().size() >= count; });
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

    GameData* gameData() { return SingletonT<GameData>::getInstance(); }

    std::shared_ptr<RecordingBridge> bridgeRec;
    std::unique_ptr<AnalyticsServer> server;
};

}  // namespace svc
