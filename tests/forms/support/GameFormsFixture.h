#pragma once
// The game's forms on the packaged sample content: a store in a fresh folder, the design
// tables, texts and layouts, the player state loaded from that store, the scriptable bridge,
// a pinned clock, the store's draws seeded, and an analytics server on 127.0.0.1 whose events the test can
// read. A restart drops every singleton and starts them again on the same store.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "shell/support/game_server.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/ui/UIManager.h"

class ECOManager;
class GameData;
class WingmanManager;

namespace formstest {

class AnalyticsServer;

class GameFormsTest : public FormsTest {
protected:
    // Monday 2026-12-28 12:00:00 UTC.
    static constexpr int64_t kNow = 1798459200;
    static constexpr unsigned kSeed = 20261228;

    GameFormsTest();
    ~GameFormsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Drops every singleton (the store is flushed and closed) and starts again on the same
    // store, with a new scene that installed the form system.
    void restart();

    // Payments answered as in the game: the purchase handler installed and the title form's
    // result hook in place, with a platform side that offers pay.
    void answerPayments();
    // A platform side with analytics, rewarded videos and full-screen ads that answers the
    // network and video queries so.
    void answerVideos(bool connected = true, bool video = true);

    GameData* gameData();
    ECOManager* eco();
    WingmanManager* wingmen();

    // Runs the layout as the scene's main form (as the scenes do) and answers the form.
    template <typename T>
    T* runMain(const std::string& layout) {
        return UIManager::castHolder<T>(ui->runWithFormByName(layout, 0));
    }
    template <typename T>
    T* popUp(const std::string& name) const {
        return UIManager::castHolder<T>(ui->findPopUpFormByName(name));
    }
    bool isOpen(const std::string& name) const { return ui->isPopUpFormExit(name); }
    // The names of the open pop-ups, oldest first.
    std::vector<std::string> openPopUps() const;

    // A control of the newest open pop-up `form`, else of the main form of that name.
    UIBase* control(const std::string& form, const std::string& name) const;
    // Which of the controls `names` of `form` are shown.
    std::vector<bool> shownControls(const std::string& form, const std::vector<std::string>& names) const;
    // A video offer's network hooks: "NetWork_change" shows the button names[0] and hides the
    // rest (its covers and offline note), "NetWork_changeFail" the reverse.
    void expectNetworkSwitchesOffer(const std::string& form, const std::vector<std::string>& names);

    // A real tap on that control, then the frames its deferred work needs.
    void tapIn(const std::string& form, const std::string& name, int frames = 2);

    // The rows of the flow panel `panel` of the open pop-up `form`: each row's `amount` label
    // text ("" for a row without it).
    std::vector<std::string> listedAmounts(const std::string& form, const std::string& panel,
                                           const std::string& amount) const;

    // Records every delivery of the refresh event in `fired`.
    void listen(const std::string& name);
    int firedCount(const std::string& name) const;

    // Analytics events the server has received ("event3" of each body), and a wait of up to
    // about 5 s for `name` to have arrived `times` times.
    std::vector<std::string> analyticsEvents() const;
    bool waitForEvent(const std::string& name, int times = 1);
    // Level ids the server has received on the level report `report` ("StartLevelVer",
    // "LevelSuccessVer", "LevelFailedVer"), in arrival order.
    std::vector<int> levelReports(const std::string& report) const;

    // Steps frames, sleeping a little between them (for answers from a server), until `done`
    // holds or about 5 s have passed; answers `done()`.
    bool stepUntil(const std::function<bool()>& done);

    // The game server on 127.0.0.1 that the game-server client is pointed at (with a short
    // answer timeout), also after a restart; both board requests answer an empty board until
    // a test sets other answers.
    shelltest::GameServer& gameServer();
    static constexpr int kServerTimeoutMs = 500;

    // Every key of the saved store with its value as text, as a second reader of the store
    // file sees it after a flush.
    std::map<std::string, std::string> savedStore();
public:
    // The same of the store file at `path` as it stands: what its commits so far hold.
    static std::map<std::string, std::string> committedStore(const std::string& path);

protected:

    // The sample design data with these rank reward rows (0-10) given other goods links, as
    // (amount, multiplier), in order.
    void replaceRankRewardRows(const std::map<int, std::vector<std::pair<int, int>>>& rows);

    // Text of row `row` of the design texts table.
    std::string textRow(int row) const;

    std::shared_ptr<RecordingBridge> bridge;
    std::vector<std::string> fired;

private:
    void startGame();

    std::filesystem::path dir_;
    void configureGameServer();

    std::unique_ptr<AnalyticsServer> server_;
    std::unique_ptr<shelltest::GameServer> gameServer_;
    UIBase* listener_ = nullptr;
};

}  // namespace formstest
