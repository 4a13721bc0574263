#pragma once
// Shared set-up of the tests of the shell's own screens (tips, language, rate, settings): a
// store in a fresh folder (also the writable folder), the packaged data folder with its design
// tables, texts and layouts, a headless director whose scene installed the form system, the
// scriptable bridge, and a local HTTP server that records analytics posts and serves pictures.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "support/game_server.h"
#include "support/local_http.h"
#include "support/shell_fixture.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIManager.h"

namespace screens_test {

using shelltest::pngHeader;

// 127.0.0.1: records every POST (analytics) and answers GETs from a table of pictures.
class LocalServer {
public:
    std::string base() const { return http_.base(); }
    std::vector<std::string> posts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_;
    }
    int gets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return gets_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> posts_;
    int gets_ = 0;
    // Last, so that it stops before what its handlers write to goes.
    shelltest::LocalHttp http_{[this](httplib::Server& server) {
        server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            posts_.push_back(req.body);
            res.set_content("ok", "text/plain");
        });
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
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
    }};
};

class ScreensTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        dir_ = shelltest::openStore("screens");
        eng::FileUtils::getInstance()->setWritablePath(dir_.string() + "/");

        const shelltest::Stage stage = shelltest::openStage("screens", 1080, 1920);
        view = stage.view;
        scene = stage.scene;

        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
        SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
        ASSERT_TRUE(MultiLanguageManager::getInstance()->initWithFile("i18n/i18n.bin"));
        ui = SingletonT<UIManager>::getInstance();
        ASSERT_NO_FATAL_FAILURE(shelltest::openForms(scene));
        SingletonT<GameData>::getInstance()->load();
        SingletonT<WingmanManager>::getInstance()->load();

        bridge = shelltest::installBridge();
        server = std::make_unique<LocalServer>();
        ASSERT_TRUE(DcUtil::loadSettingsText("{\"dotUrl\":\"" + server->base() + "/api/Dot/\"}", "test"));
        // The boards a tip stands over meet a working game server.
        gameServer = std::make_unique<shelltest::GameServer>();
        gameServer->answerEmptyBoards();
        ServerFunction::initConfig(ServerFunction::kDefaultGameNumber, "player-1", "Pilot", "1.0", 0,
                                   gameServer->base(), false);
        step();
    }

    void TearDown() override {
        shelltest::closeStore(dir_);
        server.reset();
        gameServer.reset();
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
        shelltest::tapControl(view, control);
    }
    // A tap on the control named `control` of the topmost pop-up `dialog`, and the frames its
    // deferred work needs.
    void tapIn(const std::string& dialog, const std::string& control, int frames = 2) {
        UIBase* holder = ui->findPopUpFormByName(dialog);
        ASSERT_NE(holder, nullptr) << dialog;
        tap(holder->findChildByName(control));
        step(frames);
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

    UIManager* ui = nullptr;
    std::shared_ptr<RecordingBridge> bridge;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<shelltest::GameServer> gameServer;
};

}  // namespace screens_test
