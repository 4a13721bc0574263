// A session of the sample game (a purchase, a box opening, a wheel spin, a daily-task claim and
// a won story level) is killed with SIGKILL just before each one of its store commits in turn,
// in a child process of its own; then the game starts again on what it left and the platform
// side delivers the payment result again, as an app store does for an unfinished purchase.
// What the kill leaves must be the store after a whole commit of the session, and after the
// restart every step must be either not begun or whole: nothing paid for is lost and no paid
// purchase is granted twice or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "data/DailyTaskType.h"
#include "data/GameData.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "forms/rewards/FormLottery.h"
#include "forms/store/BillId.h"
#include "forms/store/Purchases.h"
#include "forms/store/RewardDraw.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using Store = std::map<std::string, std::string>;

// The kill switch and the reference run's record, for the hook (a plain function).
int killAt = 0;
int commits = 0;
std::vector<Store>* beforeCommit = nullptr;
std::string storePath;

void onCommit(int /*since the process started*/) {
    ++commits;
    if (commits == killAt) ::raise(SIGKILL);
    if (beforeCommit) beforeCommit->push_back(formstest::GameFormsTest::committedStore(storePath));
}

constexpr int kBill = static_cast<int>(zelmo::BillId::Chips2000);

// What a player holds or has paid with; bookkeeping (clocks, counters, analytics flags) is left
// out. Every step must change these all at once or, after a restart, not at all.
const char* const kHoldings[] = {
    "coin",
    "jewel",
    "chipCount0",
    "propbombcount",
    "propFire3Count",
    "propFire5Count",
    "prop_Fire10Count",
    "debriscount",
    "normalboxcount",
    "epicboxcount",
    "medalCount",
    "lotteryfreespin",
    "dailytaskcomplete",
    "dailyExp",
    "ispassmode0",
    "normalTopLevel",
    "payRequests",
    "vipPiontCount",
};

Store holdings(const Store& store) {
    Store out;
    for (const char* key : kHoldings) {
        auto it = store.find(key);
        out[key] = it == store.end() ? "<none>" : it->second;
    }
    return out;
}

class KillBeforeCommit : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        storePath = eng::UserDefault::getStorePath();
        base_ = std::filesystem::path(storePath).parent_path() / "base";
        // A free box ready, the wheel's free spin, a claimable daily task, no tutorials.
        GameData* data = gameData();
        data->setTitanDebrisCount(1);
        data->setFreeSpin(true);
        data->setDailyNumManager(DailyTaskType::Login, 1);
        eng::UserDefault::getInstance()->setBoolForKey("isSkipTeach", true);
        eng::UserDefault::getInstance()->flush();
        stop();
        std::filesystem::create_directories(base_);
        for (const std::string& file : storeFiles())
            if (std::filesystem::exists(file))
                std::filesystem::copy_file(file, base_ / std::filesystem::path(file).filename());
    }
    void TearDown() override {
        eng::UserDefault::setBeforeCommitHookForTesting(nullptr);
        beforeCommit = nullptr;
        killAt = 0;
        GameFormsTest::TearDown();
    }

    static std::vector<std::string> storeFiles() {
        return {storePath, storePath + "-wal", storePath + "-wal-alt", storePath + "-shm"};
    }
    // Everything closed, as after the app's exit; no store, worker or client thread is left to
    // a child.
    void stop() {
        destroyAllSingletons();
        step(2);
        eng::UserDefault::destroyInstance();
        eng::HttpClient::destroyInstance();
    }
    void restoreBase() {
        for (const std::string& file : storeFiles()) std::filesystem::remove(file);
        for (const auto& entry : std::filesystem::directory_iterator(base_))
            std::filesystem::copy_file(
                entry.path(), std::filesystem::path(storePath).parent_path() / entry.path().filename());
    }
    // The game started on the store as it is, with the draws seeded alike in every run.
    void start() {
        zelmo::RewardDraw::seed(kSeed);
        restart();
        answerPayments();
        gameData()->isSkipTeach = true;
    }

    // The session, step by step; `after` runs at the end of each step.
    template <typename After>
    void session(After after) {
        // A chip pack bought and paid.
        ASSERT_TRUE(zelmo::Purchases::request(kBill));
        PlatformBridge::nativePaymentResult(kBill, 0);
        step(3);
        closeAll();
        after();
        // The free box opened and its reward claimed.
        ASSERT_NE(ui->popUpFormByName("box"), nullptr);
        step();
        tapIn("box", "bt4", 3);
        ASSERT_TRUE(isOpen("lunpan_2_1"));
        tapIn("lunpan_2_1", "bt1", 3);
        closeAll();
        after();
        // The free spin of the wheel, to its stop.
        auto* wheel = UIManager::castHolder<zelmo::FormLottery>(ui->popUpFormByName("wheel"));
        ASSERT_NE(wheel, nullptr);
        step();
        tapIn("wheel", "bt3", 2);
        ASSERT_TRUE(wheel->spinning());
        for (int i = 0; i < 2000 && wheel->spinning(); ++i) step();
        ASSERT_FALSE(wheel->spinning());
        closeAll();
        after();
        // The daily login task claimed.
        ASSERT_NE(ui->popUpFormByName("quest"), nullptr);
        step();
        auto* list =
            dynamic_cast<UIListView*>(ui->findPopUpFormByName("quest")->findChildByName("daily", "tb1"));
        ASSERT_TRUE(list && !list->getItems().empty());
        tapControl(list->getItems()[0]->findChildByName("bt4"));
        step(2);
        closeAll();
        after();
        // Story level 1 won.
        gameData()->battleMode = static_cast<int>(zelmo::BattleMode::Normal);
        SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex = 1;
        gameData()->levelDifficulty = 0;
        ASSERT_NE(ui->popUpFormByName("victory"), nullptr);
        step(3);
        closeAll();
        after();
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }

    std::filesystem::path base_;
};

TEST_F(KillBeforeCommit, EveryStepIsWholeOrNotBegunAndEveryPaidPurchaseIsGrantedOnce) {
    // The reference run: the committed store before each commit, and the holdings at the start
    // and at the end of each step, with the commits made by then.
    restoreBase();
    std::vector<Store> stores;
    std::vector<Store> steps;
    std::vector<int> stepEnds;
    start();
    steps.push_back(holdings(committedStore(storePath)));
    stepEnds.push_back(0);
    commits = 0;
    beforeCommit = &stores;
    eng::UserDefault::setBeforeCommitHookForTesting(&onCommit);
    ASSERT_NO_FATAL_FAILURE(session([&] {
        steps.push_back(holdings(committedStore(storePath)));
        stepEnds.push_back(commits);
    }));
    beforeCommit = nullptr;
    const int total = commits;
    stop();
    ASSERT_EQ(steps.size(), 6u);
    ASSERT_EQ(stores.size(), static_cast<size_t>(total));
    // Every step changes what the player holds.
    for (size_t s = 1; s < steps.size(); ++s) EXPECT_NE(steps[s], steps[s - 1]) << "step " << s;

    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("killed before commit " + std::to_string(n) + " of " + std::to_string(total));
        restoreBase();
        commits = 0;
        killAt = n;
        const pid_t pid = ::fork();
        if (pid == 0) {
            start();
            session([] {});
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        killAt = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const Store left = committedStore(storePath);
        EXPECT_EQ(left, stores[static_cast<size_t>(n - 1)]) << "not the store after a whole commit";

        // The step commit n belonged to.
        size_t s = 1;
        while (s < stepEnds.size() && stepEnds[s] < n) ++s;
        ASSERT_LT(s, steps.size());
        const bool begun = holdings(left) != steps[s - 1];

        start();
        // What the start-up gives of goods paid for in the run that ended.
        gameData()->grantUnclaimedReward();
        PlatformBridge::nativePaymentResult(kBill, 0);
        step(3);
        const Store now = holdings(savedStore());
        EXPECT_EQ(now, begun ? steps[s] : steps[s - 1])
            << "step " << s << (begun ? ", begun" : ", not begun");
        EXPECT_EQ(gameData()->unclaimedRewardNum, 0);
        stop();
        if (HasFailure()) break;
    }
}

}  // namespace
