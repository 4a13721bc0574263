#pragma once
// Shared set-up of the economy, daily-task, achievement, sign-in and wingman tests: a store of
// its own in a fresh folder, design tables built in code with known numbers, a recorder of the
// refresh events fired, and the restart of the app.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/AchievementManager.h"
#include "data/DailyTaskManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/SignInManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "support/store_fixture.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace econtest {

// A day the rollover tests start on, and the daily keys of it and the next.
constexpr int64_t kDec21 = 1797811200;  // 2026-12-21 00:00:00 UTC
constexpr int64_t kDay = 24 * 3600;
const char* const kDec21Key = "126Y_11M_21D_everyDay";
const char* const kDec22Key = "126Y_11M_22D_everyDay";

using datatest::kGoods;
using datatest::Kind;
using datatest::Link;
using datatest::store;
using IntList = std::vector<int>;

// Story level L (row L; row 0 is a placeholder) pays 95 * L coins on normal, 200 * L on hard,
// 400 * L on hell.
inline int normalReward(int level) {
    return 95 * level;
}
inline int hardReward(int level) {
    return 200 * level;
}
inline int hellReward(int level) {
    return 400 * level;
}
// Boss level 1 lists the amounts [10, 30]; boss level 2 lists only [5].
constexpr int kBoss1Coins = 30;

// Daily task r: need 1 for the login task (row 0), else r + 2; experience 5 for the login task,
// else 10; reward: 5 jewels for the login task, else 100 coins.
inline int taskNeed(int row) {
    return row == 0 ? 1 : row + 2;
}
inline int taskExp(int row) {
    return row == 0 ? 5 : 10;
}
inline int taskRewardType(int row) {
    return row == 0 ? 1 : 0;
}
inline int taskRewardAmount(int row) {
    return row == 0 ? 5 : 100;
}
// Experience box b pays 200 * (b + 1) coins and 10 * (b + 1) jewels.
inline int boxCoins(int box) {
    return 200 * (box + 1);
}
inline int boxJewels(int box) {
    return 10 * (box + 1);
}

// Achievement kinds 0-8: kind 0 has the needs 100, 150 and 300; every other kind one level of
// need 2. Kind 9 has no level at all. Level rewards: 500 coins.
inline const std::vector<std::vector<int>>& achievementNeeds() {
    static const std::vector<std::vector<int>> needs = {
        {100, 150, 300}, {2}, {2}, {2}, {2}, {2}, {2}, {2}, {2}};
    return needs;
}
constexpr int kAchievementCoins = 500;

inline std::vector<std::uint8_t> designFile() {
    tools::EditorDataWriter w;

    auto& goods = w.addTable(kGoods, {Kind::Text, Kind::Int, Kind::IntList});
    for (int code = 0; code < 66; ++code) goods.addRow({std::string("good"), 0, IntList{code, 1}});

    auto& normal = w.addTable(0, {Kind::Text, Kind::Text, Kind::Int, Kind::Int, Kind::Int});
    for (int level = 0; level <= 4; ++level) {
        normal.addRow(
            {std::string("level"), std::string(), normalReward(level), hardReward(level), hellReward(level)});
    }

    auto& boss = w.addTable(2, {Kind::Int});
    boss.addRow({0});
    boss.addRow({0}, {{kGoods, 0, 10, 0}, {kGoods, 1, kBoss1Coins, 0}});
    boss.addRow({0}, {{kGoods, 0, 5, 0}});

    auto& tasks = w.addTable(15, {Kind::Int, Kind::Text, Kind::IntList, Kind::Int, Kind::Int, Kind::Int,
                                  Kind::IntList, Kind::Int});
    for (int row = 0; row < 19; ++row) {
        tasks.addRow({0, "task" + std::to_string(row), IntList{row, 2}, 0, taskNeed(row), taskExp(row),
                      IntList{kGoods, taskRewardType(row)}, taskRewardAmount(row)});
    }

    auto& boxes = w.addTable(16, {Kind::Int});
    for (int box = 0; box < 3; ++box) {
        boxes.addRow({DailyTaskManager::kBoxThresholds[box]},
                     {{kGoods, 0, boxCoins(box), 0}, {3, 0, 77, 0}, {kGoods, 1, boxJewels(box), 0}});
    }

    auto& ach = w.addTable(14, {Kind::Text, Kind::Int, Kind::IntList, Kind::Int, Kind::Int, Kind::IntList,
                                Kind::Int, Kind::IntList});
    for (std::size_t kind = 0; kind < achievementNeeds().size(); ++kind) {
        const auto& needs = achievementNeeds()[kind];
        for (std::size_t g = 0; g < needs.size(); ++g) {
            const int next = g + 1 == needs.size() ? -1 : 1;
            ach.addRow({"ach" + std::to_string(kind) + "_" + std::to_string(g), 0, IntList{40, int(g)}, 0,
                        needs[g], IntList{kGoods, 0}, kAchievementCoins, IntList{0, next}});
        }
    }

    // VIP grade g needs 1000 * g points, far above what the tests grant.
    auto& vip = w.addTable(28, {Kind::Int, Kind::Int, Kind::IntList});
    for (int row = 0; row < 10; ++row) vip.addRow({0, 1000 * (row + 1), IntList{}});

    auto& online = w.addTable(13, {Kind::IntList, Kind::Int, Kind::Int});
    for (int i = 0; i < 6; ++i) online.addRow({IntList{0, 0}, 10, 60 * (i + 1)});

    return datatest::writeDesign(w);
}

inline void fillDesignTables() {
    static const std::vector<std::uint8_t> bytes = designFile();
    datatest::loadDesign(bytes);
}

inline GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
inline ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
}
inline WingmanManager* wingmen() {
    return SingletonT<WingmanManager>::getInstance();
}
inline DailyTaskManager* daily() {
    return SingletonT<DailyTaskManager>::getInstance();
}
inline AchievementManager* achievements() {
    return SingletonT<AchievementManager>::getInstance();
}
inline SignInManager* signIn() {
    return SingletonT<SignInManager>::getInstance();
}

// The refresh events that the managers fire.
inline const std::vector<std::string>& refreshNames() {
    static const std::vector<std::string> names = {"updateCoinUI", "updateJewelUI", "refreshMainRedPoint",
                                                   "updateMadelUI", "updateVipUI"};
    return names;
}

// A fresh store in its own folder, fresh singletons with the design tables filled, and the
// state loaded as the loader does it.
class EconTest : public datatest::StoreTest {
protected:
    void SetUp() override {
        makeFolder("econ");
        openStore();
        start();
    }

    void TearDown() override {
        stopRecording();
        zelmo::shutDownGameProcess();
        std::filesystem::remove_all(dir_);
    }

    // What a start does up to the managers, once the process runs: the tables, the saved state.
    void start() {
        loadDesignTables();
        gameData()->load();
        wingmen()->load();
        daily()->initCurrentTaskTypeVec();
        startRecording();
    }

    virtual void loadDesignTables() { fillDesignTables(); }

    // A restart: every singleton and the store go, then everything loads again.
    void restart() {
        stopRecording();
        zelmo::restartGameProcess();
        start();
    }

    // A first start on a store that has never been written.
    void wipe() {
        stopRecording();
        zelmo::restartGameProcess([this] { emptyFolder(); });
        start();
    }

    // Runs one engine frame, which delivers the refresh events and posted work.
    void step() { eng::Director::getInstance()->stepFrame(1.0f / 60); }

    // The refresh events delivered since the last call.
    std::set<std::string> takeFired() {
        step();
        std::set<std::string> out;
        out.swap(fired_);
        return out;
    }

    void startRecording() {
        owner_ = new UIBase();
        owner_->init();
        for (const auto& name : refreshNames()) {
            SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(
                name, owner_, [this, name] { fired_.insert(name); });
        }
    }

    void stopRecording() {
        if (!owner_) return;
        if (SingletonT<UIManager>::hasInstance())
            SingletonT<UIManager>::getInstance()->removeUIRefreshFunctionsOf(owner_);
        owner_->release();
        owner_ = nullptr;
        fired_.clear();
    }

    UIBase* owner_ = nullptr;
    std::set<std::string> fired_;
};

}  // namespace econtest
