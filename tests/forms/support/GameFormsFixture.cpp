/*
 * Runs the whole game around each test and reads back what it did. SetUp prepares a private
 * folder, a fixed clock and seeded draws, runs the base set-up, starts two local servers and calls
 * startGame, which loads the design data, texts, layouts and player state and points the game at
 * those servers. A restart drops the singletons and goes through startGame again with the same
 * store and servers. Results are read from the open forms, from the requests the analytics server
 * recorded, or from the store file through SQLite.
 */
#include "forms/support/GameFormsFixture.h"

#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/FormRegistry.h"
#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "forms/store/Purchases.h"
#include "forms/store/RewardDraw.h"
#include "shell/FormLogo.h"
#include "shell/support/local_http.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace formstest {

// Records the body of every POST, and its path.
class AnalyticsServer {
public:
    std::string base() const { return http_.base(); }
    // Returns a copy made under the lock, because the handler adds entries on the server's side
    // while the test reads.
    std::vector<std::string> posts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_;
    }
    std::vector<std::string> paths() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> posts_;
    std::vector<std::string> paths_;
    // Last, so that it stops before what its handler writes to goes.
    shelltest::LocalHttp http_{[this](httplib::Server& server) {
        server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // Body and path are added under one lock, so the same index in both lists belongs to
            // the same request.
            std::lock_guard<std::mutex> lock(mutex_);
            posts_.push_back(req.body);
            paths_.push_back(req.path);
            res.set_content("ok", "text/plain");
        });
    }};
};

// Constructor and destructor are defined here because the header only declares AnalyticsServer,
// and the unique_ptr to it needs the complete type to delete it.
GameFormsTest::GameFormsTest() = default;
GameFormsTest::~GameFormsTest() = default;

// Writes to the current bridge, so it is called after SetUp, and again after a restart, which
// installs a new bridge.
void GameFormsTest::answerVideos(bool connected, bool video) {
    bridge->present("trackEvent");
    bridge->present("showRewardAd");
    bridge->present("showFullAd");
    bridge->answerBool("isNetworkConnected", connected);
    bridge->answerBool("hasRewardAd", video);
}

// Needs the bridge as well: "pay" is presented on the current one and has to be presented again
// after a restart.
void GameFormsTest::answerPayments() {
    zelmo::Purchases::install();
    ZelmoSDK::paymentCallback_ = &zelmo::FormLogo::onPaymentResult;
    bridge->present("pay");
}

void GameFormsTest::SetUp() {
    // Process id, suite and test name together keep tests that run at the same time out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("forms_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // An open store is closed before the path changes, so the next use opens the file in this
    // test's folder.
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((dir_ / "store.sqlite").string());
    eng::Clock::setUtcOffset(0);
    eng::Clock::setNow(kNow);
    // Drops a draw source set earlier and then seeds the draws, so each test sees the same
    // sequence.
    zelmo::RewardDraw::setSource(nullptr);
    zelmo::RewardDraw::seed(kSeed);

    FormsTest::SetUp();
    eng::FileUtils::getInstance()->setWritablePath(dir_.string() + "/");
    // Both servers have to exist before startGame, which puts their addresses into the game's
    // settings.
    server_ = std::make_unique<AnalyticsServer>();
    gameServer_ = std::make_unique<shelltest::GameServer>();
    gameServer_->answerEmptyBoards();
    // A fatal failure inside startGame would by itself end only that function; this ends SetUp
    // too.
    ASSERT_NO_FATAL_FAILURE(startGame());
}

void GameFormsTest::startGame() {
    ZelmoSDK::reset();
    // The raw tables are read first, since initDatas builds the typed run-time tables from them.
    ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
    ASSERT_TRUE(MultiLanguageManager::getInstance()->initWithFile("i18n/i18n.bin"));
    // Fetched again because a restart has destroyed the manager the pointer referred to.
    ui = SingletonT<UIManager>::getInstance();
    zelmo::FormRegistry::registerControlKinds(*ui);
    zelmo::FormRegistry::registerForms(*ui);
    loadPackagedLayouts();
    ui->initUISystem(scene);
    SingletonT<GameData>::getInstance()->load();
    SingletonT<WingmanManager>::getInstance()->load();

    // Each start gets a new bridge, so calls recorded earlier and functions presented on the old
    // one are gone.
    bridge = std::make_shared<RecordingBridge>();
    PlatformBridge::install(bridge);
    // These are static members, not part of a singleton, so they would keep their values over a
    // restart unless cleared.
    DcUtil::appid.clear();
    DcUtil::uid.clear();
    DcUtil::version.clear();
    ASSERT_TRUE(DcUtil::loadSettingsText("{\"dotUrl\":\"" + server_->base() + "/api/Dot/\"}", "test"));
    // The listener was a child of the previous scene. Forgetting it makes the next listen() create
    // one in the current scene; the names already in fired stay.
    listener_ = nullptr;
    // Comes after the player state is loaded, because the player's name is part of the
    // configuration.
    configureGameServer();
    step();
}

shelltest::GameServer& GameFormsTest::gameServer() {
    return *gameServer_;
}

void GameFormsTest::configureGameServer() {
    ServerFunction::setAnswerTimeoutMs(kServerTimeoutMs);
    GameData* data = SingletonT<GameData>::getInstance();
    ServerFunction::initConfig(ServerFunction::kDefaultGameNumber, "player-1", data->myName, "1.0", 0,
                               gameServer_->base(), false);
}

// Pointers a test took before this call, such as forms, controls or gameData(), are no longer
// valid after it. The servers, the clock and the store file carry on.
void GameFormsTest::restart() {
    destroyAllSingletons();
    step(2);
    // Closes the store, so that the player state loaded by startGame comes from the file and not
    // from memory.
    eng::UserDefault::destroyInstance();
    scene = eng::Scene::create();
    eng::Director::getInstance()->replaceScene(scene);
    step();
    startGame();
}

void GameFormsTest::TearDown() {
    // The client goes before the servers it talks to.
    eng::HttpClient::destroyInstance();
    FormsTest::TearDown();
    server_.reset();
    gameServer_.reset();
    // From here on process-wide settings return to their defaults, so the next test in the same
    // process does not inherit them.
    ServerFunction::setAnswerTimeoutMs(ServerFunction::kAnswerTimeoutMs);
    PlatformBridge::install(nullptr);
    ZelmoSDK::reset();
    DcUtil::dotUrl = DcUtil::kDefaultDotUrl;
    eng::Clock::reset();
    zelmo::RewardDraw::setSource(nullptr);
    eng::FileUtils::getInstance()->setWritablePath("");
    // The store is closed before its folder is removed below.
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
    std::filesystem::remove_all(dir_);
}

// Asks the singleton on each call and keeps no pointer, so it stays right after a restart.
GameData* GameFormsTest::gameData() {
    return SingletonT<GameData>::getInstance();
}
ECOManager* GameFormsTest::eco() {
    return SingletonT<ECOManager>::getInstance();
}
WingmanManager* GameFormsTest::wingmen() {
    return SingletonT<WingmanManager>::getInstance();
}

std::vector<std::string> GameFormsTest::openPopUps() const {
    std::vector<std::string> names;
    for (UIBase* holder : ui->getPopUpForms()) names.push_back(holder->getFormName());
    return names;
}

// An open pop-up hides a main form of the same name. Null means that neither form is there or that
// it has no such control.
UIBase* GameFormsTest::control(const std::string& form, const std::string& name) const {
    UIBase* holder = ui->findPopUpFormByName(form);
    if (!holder) holder = ui->getMainFormHolder(form, 0);
    return holder ? holder->findChildByName(name) : nullptr;
}

std::vector<bool> GameFormsTest::shownControls(const std::string& form,
                                               const std::vector<std::string>& names) const {
    std::vector<bool> shown;
    for (const std::string& name : names) {
        UIBase* c = control(form, name);
        // A control that is not found counts as not shown, the same as a hidden one.
        shown.push_back(c && c->isVisible());
    }
    return shown;
}

// Needs at least one name, since the first entry is set by index. With three names the expected
// results are true, false, false and then false, true, true.
void GameFormsTest::expectNetworkSwitchesOffer(const std::string& form,
                                               const std::vector<std::string>& names) {
    std::vector<bool> available(names.size(), false);
    available[0] = true;
    std::vector<bool> unavailable(names.size(), true);
    unavailable[0] = false;
    ui->callUIRefreshFunctionsWithName("NetWork_change");
    step();
    EXPECT_EQ(shownControls(form, names), available) << "after NetWork_change";
    ui->callUIRefreshFunctionsWithName("NetWork_changeFail");
    step();
    EXPECT_EQ(shownControls(form, names), unavailable) << "after NetWork_changeFail";
}

void GameFormsTest::tapIn(const std::string& form, const std::string& name, int frames) {
    UIBase* target = control(form, name);
    ASSERT_NE(target, nullptr) << form << "/" << name;
    tapControl(target);
    step(frames);
}

std::vector<std::string> GameFormsTest::listedAmounts(const std::string& form, const std::string& panel,
                                                      const std::string& amount) const {
    std::vector<std::string> amounts;
    auto* rows = dynamic_cast<UIFlowLayoutPanel*>(control(form, panel));
    // A panel that is missing or of another kind gives an empty list, just like a panel without
    // rows.
    if (!rows) return amounts;
    for (UIBase* row : rows->getItems()) {
        auto* label = row->findChildByName<UILabelBase>("", amount);
        amounts.push_back(label ? label->getString() : "");
    }
    return amounts;
}

void GameFormsTest::listen(const std::string& name) {
    // One listener serves every name and is created on first use. The scene holds it, as it is
    // autoreleased.
    if (!listener_) {
        listener_ = eng::createAutoreleased<UIBase>();
        scene->addChild(listener_);
    }
    ui->registerUIRefreshFunctionWithName(name, listener_, [this, name] { fired.push_back(name); });
}

int GameFormsTest::firedCount(const std::string& name) const {
    int n = 0;
    for (const auto& f : fired) n += f == name;
    return n;
}

std::vector<std::string> GameFormsTest::analyticsEvents() const {
    std::vector<std::string> events;
    for (const std::string& body : server_->posts()) {
        const auto at = body.find("&event3=");
        if (at == std::string::npos) continue;
        // The marker is 8 characters long. From "a=1&event3=buy&b=2" this takes "buy"; when no "&"
        // follows, the length becomes huge and substr stops at the end of the body.
        const auto from = at + 8;
        events.push_back(body.substr(from, body.find('&', from) - from));
    }
    return events;
}

std::vector<int> GameFormsTest::levelReports(const std::string& report) const {
    std::vector<int> ids;
    // The two lists are copied one after the other, and a request may arrive in between. The loop
    // therefore stops at the shorter one.
    const std::vector<std::string> bodies = server_->posts();
    const std::vector<std::string> paths = server_->paths();
    for (std::size_t i = 0; i < bodies.size() && i < paths.size(); ++i) {
        // The path has to end in "/" plus the report name. The length test comes first because the
        // subtraction is unsigned and would wrap on a shorter path.
        if (paths[i].size() < report.size() + 1 ||
            paths[i].compare(paths[i].size() - report.size() - 1, std::string::npos, "/" + report) != 0)
            continue;
        const auto at = bodies[i].find("&level_id=");
        // Skips the 10 characters of the marker; atoi stops at the first non-digit, so
        // "&level_id=12&x=1" gives 12.
        if (at != std::string::npos) ids.push_back(std::atoi(bodies[i].c_str() + at + 10));
    }
    return ids;
}

// Counts everything received since SetUp, also from before a restart, so pass the total and not
// the increase. More than the asked number also counts as success.
bool GameFormsTest::waitForEvent(const std::string& name, int times) {
    auto seen = [&] {
        int n = 0;
        for (const auto& e : analyticsEvents()) n += e == name;
        return n >= times;
    };
    return stepUntil(seen);
}

bool GameFormsTest::stepUntil(const std::function<bool()>& done) {
    // At most 500 rounds of one frame and a 10 ms sleep, roughly 5 s. The condition is evaluated
    // once more after the loop, so it should not change anything itself.
    for (int i = 0; i < 500 && !done(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

std::map<std::string, std::string> GameFormsTest::savedStore() {
    // The store holds its file exclusively while open: closed here (everything is written),
    // it opens again on the next use.
    eng::UserDefault::destroyInstance();
    return committedStore(eng::UserDefault::getStorePath());
}

std::map<std::string, std::string> GameFormsTest::committedStore(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    std::string problem;
    // Through the store's own file layer when the store has been opened in this process: a store
    // left by a killed run may hold its latest journal generation in "-wal-alt".
    const char* vfs = sqlite3_vfs_find("mordavel-store") ? "mordavel-store" : nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied into a string before the
        // connection is closed. The handle is null only when it could not be allocated.
        problem = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv ORDER BY key", -1, &st,
                               nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
        } else {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                // A NULL value is stored as an empty string, so the two look the same to a test.
                rows[key ? key : ""] = value ? value : "";
            }
        }
        // Also reached when the statement could not be prepared; finalizing a null statement does
        // nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    EXPECT_EQ(problem, "") << "the saved store " << path << " could not be read";
    return rows;
}

// Rebuilds the complete design data from its JSON sources in memory and loads it over the current
// tables. A restart reads the packaged file again and so drops the replacement.
void GameFormsTest::replaceRankRewardRows(const std::map<int, std::vector<std::pair<int, int>>>& rows) {
    tools::EditorDataWriter writer;
    std::string error;
    for (const char* file : {"goods", "levels", "planes", "tasks", "vip_texts"}) {
        std::ifstream in(std::string(MORDAVEL_CONTENT_DIR) + "/gamedata/" + file + ".json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(writer.addJson(text.str(), error)) << file << ": " << error;
    }
    bool found = false;
    for (const auto& table : writer.tables()) {
        if (table.type != 35) continue;
        for (const auto& [row, links] : rows) {
            // The writer hands out its tables as const, so the cast is what allows a row to be
            // edited in place before it is written.
            auto& rowData =
                const_cast<tools::EditorDataWriter::Row&>(table.rows.at(static_cast<size_t>(row)));
            rowData.links.clear();
            int good = 0;
            // Goods are numbered by position: the pairs (100, 1) and (5, 2) become the links {9,
            // 0, 100, 1} and {9, 1, 5, 2}.
            for (const auto& [amount, times] : links) rowData.links.push_back({9, good++, amount, times});
        }
        found = true;
    }
    ASSERT_TRUE(found) << "no rank reward table in the sample design data";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(writer.write(bytes, error)) << error;
    ASSERT_TRUE(
        SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
    // The typed tables still hold the earlier data until they are built again here.
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
}

// Lets a test compare with the text in the design data instead of repeating it.
std::string GameFormsTest::textRow(int row) const {
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDTextIDData>()->getDescription(
        row);
}

}  // namespace formstest
