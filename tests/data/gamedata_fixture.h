#pragma once
// Shared set-up of the GameData tests: a key-value store of its own in a fresh temporary
// folder, and design tables built in code (achievement grades, VIP needs and bonuses, online
// stages, rank rewards, plane costs) so that every rule that reads a table has known numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "support/store_fixture.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"

namespace gdtest {

using datatest::kGoods;
using datatest::Kind;
using datatest::Link;
using datatest::store;

constexpr int kVipBuffType = 29;
constexpr int kSpecialSkillType = 8;

// Achievement kinds 0, 1 and 2 have 3, 2 and 1 grades; kinds 3-9 have none.
inline const std::vector<int>& achievementGrades() {
    static const std::vector<int> grades = {3, 2, 1};
    return grades;
}

// VIP grade g needs 100 * g points; grade 1 gives 2 s invincibility, grade 6 gives 6 arena
// tickets, grade 2 gives nothing.
inline int vipNeed(int grade) { return 100 * grade; }

// Online stage i needs 60 * (i + 1) seconds.
inline int onlineStage(int i) { return 60 * (i + 1); }

// Plane n: upgrade gold 1000 * (n + 1), upgrade diamond 10 (plane 2: 0), upgrade percent 200.
// Level L costs (100 + L) percent of gold and 5 percent of diamond.
inline int planeGold(int plane) { return 1000 * (plane + 1); }
inline int planeDiamond(int plane) { return plane == 2 ? 0 : 10; }
inline int levelGoldPer(int level) { return 100 + level; }
constexpr int kLevelDiamondPer = 5;
constexpr int kUpgradePercent = 200;
// Plane 1 has special skills 3 and 12.
inline std::vector<int> planeSkills(int plane) { return plane == 1 ? std::vector<int>{3, 12} : std::vector<int>{}; }

inline std::vector<std::uint8_t> designFile() {
    tools::EditorDataWriter w;

    auto& ach = w.addTable(14, {Kind::Text, Kind::Int, Kind::IntList, Kind::Int, Kind::Int, Kind::IntList,
                                Kind::Int, Kind::IntList});
    for (int grades : achievementGrades()) {
        for (int g = 0; g < grades; ++g) {
            const int next = g + 1 == grades ? -1 : 1;
            ach.addRow({std::string("ach"), 0, std::vector<int>{}, 0, 10 * (g + 1), std::vector<int>{0, 0}, 100,
                        std::vector<int>{0, next}});
        }
    }

    auto& vip = w.addTable(28, {Kind::Int, Kind::Int, Kind::IntList});
    for (int row = 0; row < 10; ++row) {
        std::vector<Link> links;
        if (row == 0) links.push_back({kVipBuffType, 3, 2, 0});
        if (row == 5) links.push_back({kVipBuffType, 5, 6, 0});
        vip.addRow({0, vipNeed(row + 1), std::vector<int>{}}, links);
    }

    auto& online = w.addTable(13, {Kind::IntList, Kind::Int, Kind::Int});
    for (int i = 0; i < 6; ++i) online.addRow({std::vector<int>{0, 0}, 10, onlineStage(i)});

    auto& rank = w.addTable(35, {Kind::Text});
    for (int row = 0; row < 11; ++row) rank.addRow({std::string("r")}, {{kGoods, 0, 10 * (row + 1), row + 2}});

    std::vector<Kind> airColumns(18, Kind::Int);
    airColumns[1] = airColumns[12] = Kind::Text;
    airColumns[2] = airColumns[15] = Kind::IntList;
    auto& air = w.addTable(4, airColumns);
    for (int n = 0; n < GameData::kPlaneCount; ++n) {
        std::vector<tools::EditorDataWriter::Cell> cells = {0, std::string("plane"), std::vector<int>{},
                                                            0, 0, 0, 0, planeGold(n), planeDiamond(n),
                                                            0, 25, kUpgradePercent};
        std::vector<Link> links;
        for (int skill : planeSkills(n)) links.push_back({kSpecialSkillType, skill, 1, 0});
        air.addRow(cells, links);
    }

    auto& grow = w.addTable(5, {Kind::Int, Kind::Int, Kind::Int, Kind::Text});
    for (int level = 0; level <= 25; ++level) grow.addRow({levelGoldPer(level), kLevelDiamondPer, 0, std::string()});

    return datatest::writeDesign(w);
}

inline void fillDesignTables() {
    static const std::vector<std::uint8_t> bytes = designFile();
    datatest::loadDesign(bytes);
}

// A fresh, empty store in its own folder, and fresh singletons with the design tables filled.
class GameDataTest : public datatest::StoreTest {
protected:
    void SetUp() override {
        makeFolder("gamedata");
        openStore();
        fillDesignTables();
    }

    void TearDown() override {
        zelmo::shutDownGameProcess();
        std::filesystem::remove_all(dir_);
    }

    // What a restart does: every singleton and the store go, then the state loads again.
    GameData* restart() {
        zelmo::restartGameProcess();
        fillDesignTables();
        auto* gd = SingletonT<GameData>::getInstance();
        gd->load();
        return gd;
    }

    GameData* loaded() {
        auto* gd = SingletonT<GameData>::getInstance();
        gd->load();
        return gd;
    }
};

}  // namespace gdtest
