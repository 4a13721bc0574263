// The design-data store: slot binding, filling, default records and the cell rules every
// table relies on (pictures, references, wave-id texts, link filtering).
#include "data/RunDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"

namespace {
using Kind = tools::EditorDataWriter::Kind;
using Cell = tools::EditorDataWriter::Cell;
using Links = std::vector<tools::EditorDataWriter::Link>;
using zelmo::RDManagerTrait;
using zelmo::RunDataManager;
using L = std::vector<int>;

// The table number that links and reference cells carry to point at goods. It has to equal the
// number of GameDataTypeId::Goods, or the getters that keep only goods links would drop the rows
// written here.
constexpr int kGoods = 9;

// A test describes its tables through table(), then calls fill(), which turns them into file
// bytes, loads those into the reader and fills the store from the reader. Process and writer are
// new for each test, so no test builds on tables another one wrote.
class Store : public ::testing::Test {
protected:
    // Default settings are enough, with no search path, because the data comes from memory rather
    // than from a file.
    void SetUp() override { zelmo::startGameProcess({}); }
    void TearDown() override { zelmo::shutDownGameProcess(); }

    // Loads the tables written so far and fills the store.
    RunDataManager* fill() {
        // The buffer lives until fill() returns, so it still exists while initDatas() reads from
        // the loaded data.
        std::vector<std::uint8_t> bytes;
        std::string error;
        // EXPECT is used throughout because the ASSERT macros return without a value and so cannot
        // stand in a function that returns a pointer.
        EXPECT_TRUE(writer.write(bytes, error)) << error;
        EXPECT_TRUE(
            SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
        RunDataManager* store = SingletonT<RunDataManager>::getInstance();
        EXPECT_TRUE(store->initDatas());
        return store;
    }
    // The returned table belongs to the writer, and rows are added through the reference. Add them
    // all before fill(), since that is when the bytes are written.
    tools::EditorDataWriter::Table& table(GameDataTypeId type, std::vector<Kind> columns) {
        return writer.addTable(static_cast<int>(type), std::move(columns));
    }
    static std::vector<Kind> ints(int n) { return std::vector<Kind>(std::size_t(n), Kind::Int); }

    tools::EditorDataWriter writer;
};

// Written with all six arguments so that a comparison also covers the fields behind the two ids.
const AnimationID kNoPicture(-1, -1, 0, true, 0, 0);

TEST_F(Store, EmptyFileGivesDefaultRecordsEverywhere) {
    RunDataManager* store = fill();
    auto* air = store->getTable<zelmo::RDAirIDData>();
    // First row, a later row, a negative row and one far past the end must all give the same
    // default record, without a range check by the caller.
    for (int row : {0, 5, -1, 1000}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(air->getGroupID(row), 0);
        EXPECT_EQ(air->getPlaneName(row), "");
        EXPECT_EQ(air->getPlaneImage(row), kNoPicture);
        EXPECT_TRUE(air->getSkillMap(row).empty());
        // Defaults are not all zero: a missing plane row has a base percent of 5.
        EXPECT_EQ(air->getBasePercent(row), 5);
    }
    // A missing wave text gives one entry, 0, just as an empty text does, and not an empty list.
    EXPECT_EQ(store->getTable<zelmo::RDNormalData>()->getNormalWaveID(1), L{0});
    EXPECT_TRUE(store->getTable<zelmo::RDVipIDData>()->getDailyReward(0).empty());
    EXPECT_EQ(store->getTable<zelmo::RDAchievementData>()->getEveryAchievementTypeGrade(0), 0);
    // The impact table differs from the others: it returns a null pointer for a missing row, so
    // its callers must test the result before using it.
    EXPECT_EQ(store->getImpactData()->getImapctByIndex(0), nullptr);
    EXPECT_TRUE(
        store->getTable<zelmo::RDFreeVipIDData>()->getRewardType(3).empty());  // absent: default record
}

TEST_F(Store, SlotsAreBoundAndTheImpactTableIsTheOnlyDelegate) {
    RunDataManager* store = fill();
    for (int i = 0; i < RDManagerTrait::kSlotCount; ++i) {
        // Slots 13 and 14 hold no table, and the other slots must all be bound. Binding a new
        // table to either slot means changing this condition.
        SCOPED_TRACE(i);
        EXPECT_EQ(store->hasTable(RDManagerTrait::Index(i)), i != 13 && i != 14);
    }
    // Checked at compile time: moving a slot breaks the build here instead of making a lookup
    // return another table.
    static_assert(RDManagerTrait::IndexOf<zelmo::RDBosssData>::value == RDManagerTrait::Index::Boss);
    static_assert(static_cast<int>(RDManagerTrait::IndexOf<zelmo::RDSevenDayIDData>::value) == 32);
    // Lookup by slot index and lookup by record class must lead to the same object.
    EXPECT_EQ(store->get<RDManagerTrait::Index::Air>(), store->getTable<zelmo::RDAirIDData>());
    ASSERT_EQ(store->getDelegates().size(), 1u);
    // dynamic_cast gives null for an object of another class, so this checks the delegate's type
    // as well as its presence.
    EXPECT_NE(dynamic_cast<zelmo::RDImpactData*>(store->getDelegate(RunDataManager::Type::Impact)), nullptr);
    store->initDatas();  // a second fill replaces, never adds
    EXPECT_EQ(store->getDelegates().size(), 1u);
}

// Deliberately skips fill(): the tables must already be bound and return defaults once the process
// has started.
TEST_F(Store, TablesAnswerBeforeTheyAreFilled) {
    RunDataManager* store = SingletonT<RunDataManager>::getInstance();
    EXPECT_EQ(store->getTable<zelmo::RDGoodsIDData>()->getGoodImage(0), kNoPicture);
    EXPECT_EQ(store->getImpactData()->getImapctByIndex(0), nullptr);
}

TEST_F(Store, PictureCellsNeedExactlyTwoIntegers) {
    auto& goods = table(GameDataTypeId::Goods, {Kind::Text, Kind::Int, Kind::IntList});
    // The position in this list is also the row number. The length of the cell decides, not its
    // values: {-1, 0} counts as a picture, while {7} and {7, 3, 1} do not.
    const std::vector<std::pair<L, AnimationID>> cases = {
        {{7, 3}, AnimationID(7, 3, 0, true, 0, 0)},
        {{7}, kNoPicture},
        {{7, 3, 1}, kNoPicture},
        {{}, kNoPicture},
        {{-1, 0}, AnimationID(-1, 0, 0, true, 0, 0)},
    };
    for (const auto& c : cases) goods.addRow({std::string("good"), 0, c.first});
    auto* t = fill()->getTable<zelmo::RDGoodsIDData>();
    for (std::size_t r = 0; r < cases.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t->getGoodImage(int(r)), cases[r].second);
    }
    // A RewardType beyond the last goods row reads as no picture, and again the same.
    EXPECT_EQ(t->getGoodImage(66), kNoPicture);
    EXPECT_EQ(t->getGoodImage(66), kNoPicture);
    EXPECT_EQ(t->getGoodName(66), "");
}

TEST_F(Store, WaveIdTextsParseOnEveryCall) {
    // Columns 5, 6 and 7 hold the normal, hard and hell texts. The cases go into column 6, with
    // fixed texts on both sides to show that each getter reads its own column.
    auto& normal = table(GameDataTypeId::Normal, {Kind::Text, Kind::Text, Kind::Int, Kind::Int, Kind::Int,
                                                  Kind::Text, Kind::Text, Kind::Text});
    // Each part between slashes gives one number, and a part that is empty or no number gives 0.
    // So "12/" becomes {12, 0}, "4//5" becomes {4, 0, 5}, and " 7/x" becomes {7, 0} because
    // leading space is skipped.
    const std::vector<std::pair<std::string, L>> cases = {
        {"12/13/14", {12, 13, 14}}, {"", {0}},          {"12/", {12, 0}}, {" 7/x", {7, 0}},
        {"4//5", {4, 0, 5}},        {"-3/+2", {-3, 2}}, {"9", {9}},
    };
    for (const auto& c : cases)
        normal.addRow(
            {std::string("t"), std::string("i"), 0, 0, 0, std::string("1/0"), c.first, std::string()});
    auto* t = fill()->getTable<zelmo::RDNormalData>();
    for (std::size_t r = 0; r < cases.size(); ++r) {
        SCOPED_TRACE(cases[r].first);
        EXPECT_EQ(t->getHardWaveID(int(r)), cases[r].second);
        EXPECT_EQ(t->getHardWaveID(int(r)), cases[r].second);  // no accumulation
    }
    EXPECT_EQ(t->getNormalWaveID(0), (L{1, 0}));
    EXPECT_EQ(t->getHellWaveID(0), L{0});
}

TEST_F(Store, StoryLevelFirstRewardsByMode) {
    // All columns start as integers, then the text and list columns are replaced by position.
    // These positions must match the order of the cells in addRow below.
    std::vector<Kind> cols(19, Kind::Int);
    for (int c : {0, 1, 5, 6, 7}) cols[std::size_t(c)] = Kind::Text;
    for (int c : {11, 12, 13, 17, 18}) cols[std::size_t(c)] = Kind::IntList;
    auto& normal = table(GameDataTypeId::Normal, cols);
    // A row may have fewer cells than the table has columns, and the rest read as defaults. The
    // row is still needed, because it puts level 1 at row 1.
    normal.addRow({});  // the placeholder row 0
    // Columns 11 to 13 are the first-reward references for modes 0 to 2, and columns 14 to 16
    // their numbers. A reference is {table, row}, so {kGoods, 4} gives type 4 for mode 1, with
    // number 20.
    normal.addRow({std::string("Stage 1"), std::string("intro"), 1000, 2000, 4000, std::string("1/2/0"),
                   std::string(), std::string("3/0"), 100, 150, 200, L{kGoods, 1}, L{kGoods, 4}, L{5}, 10, 20,
                   30, L{30, 1}, L{31, 1}});
    auto* t = fill()->getTable<zelmo::RDNormalData>();
    EXPECT_EQ(t->getHeadLine(1), "Stage 1");
    EXPECT_EQ(t->getHardReward(1), 2000);
    EXPECT_EQ(t->getHardWaveID(1), L{0});  // empty text
    EXPECT_EQ(t->getHellBloodPer(1), 200);
    EXPECT_EQ(t->getFirstRewardTypeByMode(1, 0), 1);
    EXPECT_EQ(t->getFirstRewardTypeByMode(1, 1), 4);
    EXPECT_EQ(t->getFirstRewardTypeByMode(1, 2), 0);  // a one-integer reference cell
    EXPECT_EQ(t->getFirstRewardNumByMode(1, 2), 30);
    // Modes other than 0, 1 and 2 give 0 for both type and number, whether too high or negative.
    EXPECT_EQ(t->getFirstRewardTypeByMode(1, 3), 0);
    EXPECT_EQ(t->getFirstRewardNumByMode(1, -1), 0);
    EXPECT_EQ(t->getOpenBossImage(1), AnimationID(31, 1));
    EXPECT_EQ(t->getUnopenBossImage(0), kNoPicture);
}

TEST_F(Store, BossLevelsImpactChallengeAndKillScores) {
    std::vector<Kind> bossCols(12, Kind::Int);
    for (int c : {4, 5, 6}) bossCols[std::size_t(c)] = Kind::Text;
    for (int c : {8, 9}) bossCols[std::size_t(c)] = Kind::IntList;
    auto& boss = table(GameDataTypeId::Boss, bossCols);
    boss.addRow({});
    // The second argument lists the row's links, each starting with table, row and number. The
    // boss getter collects only the numbers, 20 and 3000, and keeps the link to table 12 although
    // it is not a goods link.
    boss.addRow({0, 0, 0, 0, std::string("37/38/0"), std::string("37/0"), std::string(), 0, L{32, 1},
                 L{33, 1}, 150, 3},
                {{kGoods, 1, 20, 0}, {12, 3, 3000, 9}});
    auto& impact = table(GameDataTypeId::Impact, std::vector<Kind>(5, Kind::Text));
    impact.addRow(
        {std::string("0.5"), std::string("0.3"), std::string("2"), std::string("0"), std::string("120")});
    // Numbers are read from the start of the text: "x" and the empty text give 0, and " 1.5s"
    // gives 1.5 with the trailing letter ignored. The two cells left out also give 0.
    impact.addRow({std::string("x"), std::string(""), std::string(" 1.5s")});
    // Row 0 holds the challenge list and row 1 the arena list. Only row 0 is written, so the arena
    // getter has to fall back to {0}.
    table(GameDataTypeId::ChallengArena, {Kind::Text, Kind::Text})
        .addRow({std::string("c"), std::string("5/6/0")});
    auto& score = table(GameDataTypeId::EnemyDieScore, ints(3));
    score.addRow({0, 1001, 5000});
    RunDataManager* store = fill();

    auto* b = store->getTable<zelmo::RDBosssData>();
    EXPECT_EQ(b->getNormalBoss(1), (L{37, 38, 0}));
    EXPECT_EQ(b->getHellBoss(1), L{0});
    EXPECT_EQ(b->getRewardNumVec(1), (L{20, 3000}));  // links of any table
    EXPECT_TRUE(b->getRewardNumVec(0).empty());
    EXPECT_EQ(b->getNeedPassLevel(1), 3);
    EXPECT_EQ(b->getBloodPer(1), 150);
    EXPECT_EQ(b->getOpenBossImage(1), AnimationID(32, 1));

    auto* i = store->getImpactData();
    ASSERT_NE(i->getImapctByIndex(0), nullptr);
    // A record is indexed like an array, with entries 0 to 4 in the order of the five text
    // columns.
    const zelmo::ImpactData& d = *i->getImapctByIndex(0);
    EXPECT_FLOAT_EQ(d[0], 0.5f);
    EXPECT_FLOAT_EQ(d[1], 0.3f);
    EXPECT_FLOAT_EQ(d[2], 2.0f);
    EXPECT_FLOAT_EQ(d[3], 0.0f);
    EXPECT_FLOAT_EQ(d[4], 120.0f);
    const zelmo::ImpactData& bad = *i->getImapctByIndex(1);
    EXPECT_FLOAT_EQ(bad[0], 0.0f);
    EXPECT_FLOAT_EQ(bad[2], 1.5f);
    EXPECT_FLOAT_EQ(bad[4], 0.0f);
    EXPECT_EQ(i->getImapctByIndex(-1), nullptr);
    // Two rows were written, so index 2 is the first one past the end.
    EXPECT_EQ(i->getImapctByIndex(2), nullptr);

    auto* ca = store->getTable<zelmo::RDChallengArenaData>();
    EXPECT_EQ(ca->getChallengeSceneID(), (L{5, 6, 0}));
    EXPECT_EQ(ca->getArenaSceneID(), L{0});  // row 1 is missing

    auto* s = store->getTable<zelmo::RDEnemyDieScoreIDData>();
    EXPECT_EQ(s->getEnemyID(0), 1001);
    EXPECT_EQ(s->getDieScore(0), 5000);
    EXPECT_EQ(s->getDieScore(1), 0);
}

TEST_F(Store, PlaneAndWingmanCells) {
    std::vector<Kind> airCols(18, Kind::Int);
    for (int c : {1, 12}) airCols[std::size_t(c)] = Kind::Text;
    for (int c : {2, 15}) airCols[std::size_t(c)] = Kind::IntList;
    auto& air = table(GameDataTypeId::Air, airCols);
    // In the skill map the key is the link's row and the value its number, and the link's table is
    // not looked at. The links {8, 1, 5, 0} and {3, 1, 9, 0} therefore share key 1, and 9 replaces
    // 5.
    air.addRow({20, std::string("Swift"), L{10, 0}, 3, 9, 20000, 150, 800, 2, 0, 25, 400, std::string("desc"),
                4, 0, L{11, 0, 0}, 7, 2},
               {{8, 1, 5, 0}, {8, 2, 6, 0}, {3, 1, 9, 0}});
    std::vector<Kind> wingCols(19, Kind::Int);
    for (int c : {1, 13, 14}) wingCols[std::size_t(c)] = Kind::Text;
    for (int c : {2, 7, 9, 16, 17}) wingCols[std::size_t(c)] = Kind::IntList;
    auto& wing = table(GameDataTypeId::Wingman, wingCols);
    wing.addRow({300, std::string("Drone"), L{20, 0}, 3, 12, 15000, 100, L{kGoods, 9}, 10, L{5, 0}, 10, 50, 8,
                 std::string("Fast"), std::string("Long"), 320, L{21, 0}, L{22, 0}, 3});
    // Ten of the nineteen cells are given. Neither the one-integer reference {kGoods} nor the
    // empty one names a row, so both getters return 0 for this wingman.
    wing.addRow({301, std::string("Short"), L{}, 0, 0, 0, 0, L{kGoods}, 0, L{}});  // short reference cells
    table(GameDataTypeId::AirGrowUp, {Kind::Int, Kind::Int, Kind::Int, Kind::Text})
        .addRow({100, 120, 0, std::string("Attack +%.1f%%")});
    table(GameDataTypeId::WingmanGrowUp, ints(1)).addRow({140});
    RunDataManager* store = fill();

    auto* a = store->getTable<zelmo::RDAirIDData>();
    EXPECT_EQ(a->getGroupID(0), 20);
    EXPECT_EQ(a->getUpgrateMaxLevel(0), 25);
    EXPECT_EQ(a->getUpgratePercent(0), 400);
    EXPECT_EQ(a->getStarsNum(0), 4);
    EXPECT_EQ(a->getPlaneRealID(0), 7);
    EXPECT_EQ(a->getShowRealIndex(0), 2);
    EXPECT_EQ(a->getPlaneImage(0), AnimationID(10, 0));
    // {11, 0, 0} has one integer too many, so it is no picture, even though its first two would
    // make a valid one.
    EXPECT_EQ(a->getLuckPlaneImage(0), kNoPicture);                      // three integers
    EXPECT_EQ(a->getSkillMap(0), (std::map<int, int>{{1, 9}, {2, 6}}));  // the later link to row 1 wins

    auto* w = store->getTable<zelmo::RDWingmanIDData>();
    EXPECT_EQ(w->getUpgrateChipType(0), 9);
    EXPECT_EQ(w->getUpgrateLink(0), 5);
    EXPECT_EQ(w->getRightGroudID(0), 320);
    EXPECT_EQ(w->getRangeText(0), "Long");
    EXPECT_EQ(w->getRightWingmanImage(0), AnimationID(22, 0));
    EXPECT_EQ(w->getWingmanStar(0), 3);
    EXPECT_EQ(w->getUpgrateChipType(1), 0);
    EXPECT_EQ(w->getUpgrateLink(1), 0);

    // The text comes back exactly as stored, with its format marks untouched; putting in the
    // number is left to the caller.
    EXPECT_EQ(store->getTable<zelmo::RDAirGrowUpData>()->getDescription(0), "Attack +%.1f%%");
    // Only row 0 was written, so a level past the end of a growth table costs 0 rather than
    // failing.
    EXPECT_EQ(store->getTable<zelmo::RDAirGrowUpData>()->getGoldNeedPer(26), 0);
    EXPECT_EQ(store->getTable<zelmo::RDWingmanGrowUpData>()->getChipNeedPer(0), 140);
    EXPECT_EQ(store->getTable<zelmo::RDWingmanGrowUpData>()->getChipNeedPer(11), 0);
    // This table was never written, and its getter still answers with the default.
    EXPECT_EQ(store->getTable<zelmo::RDAirAbilityGrowUpIDData>()->getNeedPer(3), 0);
}

TEST_F(Store, PrizeTablesKeepOnlyGoodsLinks) {
    // Link fields are table, row, number and a last value that most of these getters read as a
    // rate. The middle link points at another table, and its 3 and 7 occur in no other link, so
    // they would show up in a result if the filter let it through.
    const Links mixed = {{kGoods, 0, 500, 15}, {21, 3, 7, 7}, {kGoods, 1, 5, 10}};
    table(GameDataTypeId::Lottery, {Kind::Text, Kind::Int}).addRow({std::string("wheel"), 0}, mixed);
    table(GameDataTypeId::LuckyBox, {Kind::Text}).addRow({std::string("box")}, mixed);
    table(GameDataTypeId::RankReward, {Kind::Text}).addRow({std::string("4-10")}, mixed);
    table(GameDataTypeId::DailyTaskBox, ints(1)).addRow({15}, mixed);
    table(GameDataTypeId::ShopAdReward, {Kind::Text}).addRow({std::string("a")}, mixed);
    auto& ship = table(GameDataTypeId::ShipPackReward, {Kind::Text, Kind::Text});
    // Goods row 5 is linked twice to show which link wins. Here the first one stays, {10, 2},
    // whereas the plane skill map and the VIP maps keep the last. The link to table 4 has to be
    // dropped.
    ship.addRow({std::string("Pack"), std::string("desc")},
                {{kGoods, 5, 10, 2}, {kGoods, 5, 20, 3}, {4, 7, 1, 1}, {kGoods, 1, 100, 0}});
    table(GameDataTypeId::SevenDay, {Kind::Text}).addRow({std::string("d")}, mixed);
    RunDataManager* store = fill();

    auto* wheel = store->getTable<zelmo::RDLotteryData>();
    EXPECT_EQ(wheel->getGoodsType(0), (L{0, 1}));
    EXPECT_EQ(wheel->getGoodsCount(0), (L{500, 5}));
    EXPECT_EQ(wheel->getGoodsRate(0), (L{15, 10}));
    auto* box = store->getTable<zelmo::RDLuckyBoxData>();
    EXPECT_EQ(box->getRewardType(0), (L{0, 1}));
    EXPECT_EQ(box->getRewardNum(0), (L{500, 5}));
    EXPECT_EQ(box->getRewardRate(0), (L{15, 10}));
    auto* rank = store->getTable<zelmo::RDRankRewardIDData>();
    EXPECT_EQ(rank->getRankSection(0), "4-10");
    EXPECT_EQ(rank->getRankRewardNum(0), (L{500, 5}));
    EXPECT_EQ(rank->getRankRewardTimes(0), (L{15, 10}));
    auto* daily = store->getTable<zelmo::RDDailyTaskBoxData>();
    EXPECT_EQ(daily->getNeedExp(0), 15);
    // Despite the getter's name, the result holds only the numbers, without goods rows or rates.
    EXPECT_EQ(daily->getRewardTypeAndNum(0), (L{500, 5}));
    auto* shop = store->getTable<zelmo::RDShopADRewardIDData>();
    // Number and rate of each goods link lie side by side in one flat list, in link order: 500
    // with 15, then 5 with 10.
    EXPECT_EQ(shop->getShopRewardRateAndNum(0), (L{500, 15, 5, 10}));
    EXPECT_EQ(shop->getRewardType(0), 1);  // the last goods link
    auto* pack = store->getTable<zelmo::RDShipPackRewardData>();
    // The map is ordered by goods row, not by link order, so row 1 comes first although its link
    // was written last.
    EXPECT_EQ(pack->getRewardTypeAndNum(0), (std::map<int, L>{{1, {100, 0}}, {5, {10, 2}}}));
    EXPECT_EQ(pack->getName(0), "Pack");
    auto* seven = store->getTable<zelmo::RDSevenDayIDData>();
    EXPECT_EQ(seven->getRewardType(0), 1);
    // Type and number come from the same link, the last goods one, so 1 goes with 5.
    EXPECT_EQ(seven->getRewardNum(0), 5);
}

TEST_F(Store, CalendarAndOnlineCells) {
    auto& sign = table(GameDataTypeId::Sign, {Kind::Int, Kind::IntList, Kind::Int});
    // The sign-in getter resolves the reference cell to its goods row, 4. The online getter below
    // instead returns its cell unresolved, with the table number still in front.
    sign.addRow({1, L{kGoods, 4}, 2});
    auto& online = table(GameDataTypeId::Online, {Kind::IntList, Kind::Int, Kind::Int});
    online.addRow({L{kGoods, 1, 99}, 5, 180});
    RunDataManager* store = fill();
    EXPECT_EQ(store->getTable<zelmo::RDSignData>()->getRewardType(0), 4);
    EXPECT_EQ(store->getTable<zelmo::RDSignData>()->getRewardNumber(0), 2);
    EXPECT_EQ(store->getTable<zelmo::RDOnlineData>()->getItemLink(0), (L{kGoods, 1, 99}));  // kept whole
    EXPECT_EQ(store->getTable<zelmo::RDOnlineData>()->getCountDown(0), 180);
    EXPECT_EQ(store->getTable<zelmo::RDOnlineData>()->getCountDown(6), 0);
}

// Builds one achievement row. The second integer of the last cell decides the grouping: -1 closes
// the kind that the row belongs to, and other values leave it open.
tools::EditorDataWriter::Row& achievementRow(tools::EditorDataWriter::Table& t, int need, int next) {
    return t.addRow({std::string("Destroy %d enemies"), 0, L{60, 0}, 0, need, L{kGoods, 1}, 20, L{14, next}});
}

TEST_F(Store, AchievementRowsGroupIntoKinds) {
    const std::vector<Kind> cols = {Kind::Text, Kind::Int,     Kind::IntList, Kind::Int,
                                    Kind::Int,  Kind::IntList, Kind::Int,     Kind::IntList};
    auto& t = table(GameDataTypeId::Achievement, cols);
    // Each row gets its own need, 10 to 16, so a need read back tells which row it came from.
    int need = 10;
    // Rows 0 to 2 form kind 0, closed by the first -1, and rows 3 and 4 form kind 1. Rows 5 and 6
    // reach the end of the table without a close and belong to no kind.
    for (int next : {1, 1, -1, 2, -1, 7, 8}) achievementRow(t, need++, next);  // the last two close nothing
    auto* a = fill()->getTable<zelmo::RDAchievementData>();
    EXPECT_EQ(a->getEveryAchievementTypeGrade(0), 3);
    EXPECT_EQ(a->getEveryAchievementTypeGrade(1), 2);
    EXPECT_EQ(a->getEveryAchievementTypeGrade(2), 0);
    EXPECT_EQ(a->getNeedNumber(0, 0), 10);
    EXPECT_EQ(a->getNeedNumber(0, 2), 12);
    // A level is counted from the first row of its kind, so kind 1, level 0 is row 3, whose need
    // is 10 + 3 = 13.
    EXPECT_EQ(a->getNeedNumber(1, 0), 13);
    EXPECT_EQ(a->getNeedNumber(1, 1), 14);
    EXPECT_EQ(a->getRewardType(1, 1), 1);
    EXPECT_EQ(a->getRewardNumber(1, 1), 20);
    EXPECT_EQ(a->getName(0, 1), "Destroy %d enemies");
    EXPECT_EQ(a->getShowIcon(0, 1), AnimationID(60, 0));
    // Levels outside a kind read as the default level.
    EXPECT_EQ(a->getNeedNumber(1, 2), 0);
    EXPECT_EQ(a->getNeedNumber(0, -1), 0);
    EXPECT_EQ(a->getShowIcon(5, 0), kNoPicture);
}

TEST_F(Store, AchievementsWithoutAClosingRowHaveNoKinds) {
    auto& t = table(GameDataTypeId::Achievement, {Kind::Text, Kind::Int, Kind::IntList, Kind::Int, Kind::Int,
                                                  Kind::IntList, Kind::Int, Kind::IntList});
    // Without a -1 no kind is ever completed, so even the first one has no grades.
    for (int next : {1, 2, 3}) achievementRow(t, 1, next);
    t.addRow({std::string("short next cell"), 0, L{}, 0, 1, L{}, 0, L{-1}});  // one integer: not a close
    auto* a = fill()->getTable<zelmo::RDAchievementData>();
    EXPECT_EQ(a->getEveryAchievementTypeGrade(0), 0);
}

TEST_F(Store, VipGradesSplitLinksByKind) {
    auto& vip = table(GameDataTypeId::Vip, {Kind::Text, Kind::Int, Kind::IntList});
    // For goods links the last field chooses the map: 0 means the daily reward, other values the
    // one-time reward. Links to table 29 go to the buff map whatever their last field is.
    vip.addRow({std::string("VIP 1"), 10, L{80, 1}},
               {{kGoods, 3, 100, 0}, {kGoods, 1, 50, 1}, {29, 6, 20, 0}});
    // Repeats each key within its kind to show that the later link wins: daily {3, 200}, once {1,
    // 6} and buff {6, 2}. The last values 2 and 3 show that a one-time link need not carry 1.
    vip.addRow({std::string("VIP 2"), 50, L{80, 2}}, {{kGoods, 3, 100, 0},
                                                      {kGoods, 3, 200, 0},
                                                      {29, 6, 1, 0},
                                                      {29, 6, 2, 5},
                                                      {kGoods, 1, 5, 2},
                                                      {kGoods, 1, 6, 3}});
    table(GameDataTypeId::VipBuff, {Kind::Text}).addRow({std::string("Invincible time +%d s")});
    auto& free = table(GameDataTypeId::FreeVip,
                       {Kind::IntList, Kind::Int, Kind::IntList, Kind::Int, Kind::Int, Kind::Int});
    // Two rewards lie side by side, each a reference followed by its number. The getters regroup
    // them into a list of goods rows {0, 31} and a list of numbers {1000, 10}, matched by
    // position.
    free.addRow({L{kGoods, 0}, 1000, L{kGoods, 31}, 10, 4, 1});
    free.addRow({L{kGoods}, 5});  // short reference cells still give two entries
    table(GameDataTypeId::Text, {Kind::Text}).addRow({std::string("Day %d")});
    table(GameDataTypeId::TiledMap, {Kind::IntList, Kind::Int, Kind::Int}).addRow({L{70, 2}, 120, 300});
    RunDataManager* store = fill();

    auto* v = store->getTable<zelmo::RDVipIDData>();
    EXPECT_EQ(v->getNeedCount(0), 10);
    EXPECT_EQ(v->getShowIcon(0), AnimationID(80, 1));
    EXPECT_EQ(v->getDailyReward(0), (std::map<int, int>{{3, 100}}));
    EXPECT_EQ(v->getOnceReward(0), (std::map<int, int>{{1, 50}}));
    EXPECT_EQ(v->getVipBuff(0), (std::map<int, int>{{6, 20}}));
    EXPECT_EQ(v->getDailyReward(1), (std::map<int, int>{{3, 200}}));
    EXPECT_EQ(v->getOnceReward(1), (std::map<int, int>{{1, 6}}));
    EXPECT_EQ(v->getVipBuff(1), (std::map<int, int>{{6, 2}}));
    EXPECT_EQ(store->getTable<zelmo::RDVipBuffIDData>()->getDescription(0), "Invincible time +%d s");

    auto* f = store->getTable<zelmo::RDFreeVipIDData>();
    EXPECT_EQ(f->getRewardType(0), (L{0, 31}));
    EXPECT_EQ(f->getRewardNum(0), (L{1000, 10}));
    EXPECT_EQ(f->getNeedLoginDays(0), 4);
    EXPECT_EQ(f->getVipGrade(0), 1);
    EXPECT_EQ(f->getRewardType(1), (L{0, 0}));
    EXPECT_EQ(f->getRewardNum(1), (L{5, 0}));

    auto* text = store->getTable<zelmo::RDTextIDData>();
    EXPECT_EQ(text->getDescription(0), "Day %d");
    EXPECT_EQ(text->getDescription(1), "");
    EXPECT_EQ(store->getTable<zelmo::RDTiledMapIDData>()->getAnimation(0), AnimationID(70, 2));
    EXPECT_EQ(store->getTable<zelmo::RDTiledMapIDData>()->getPosY(0), 300);
}

}  // namespace
