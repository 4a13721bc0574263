// The packaged sample "gamedata.bin": loads as the loader loads it, every table has the rows
// the game reads, and the cross-table references point at rows that exist.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "data/RunDataManager.h"
#include "engine/platform/FileUtils.h"
#include "app/GameProcess.h"
#include "zelmoCore/EditorDataManager.h"

namespace {
using zelmo::RunDataManager;
using L = std::vector<int>;

// Serves both as the minimum row count for the goods table and as the exclusive upper bound for
// goods links, so links may name rows 0 to 65. If the sample gains goods rows and links start to
// use them, raise this number, or a link to row 66 fails.
constexpr int kGoodsRows = 66;

// The sample is loaded once for the whole suite and shared by its tests, which only read it. A
// test that changed the reader or the store would change what later tests see.
class SampleData : public ::testing::Test {
protected:
    // The order matters: the search path must be set before the file is looked up by its bare
    // name, and the reader must hold the file before the store fills itself from it. An ASSERT
    // leaves this function at the first failure, so the store is not filled after a failed load.
    static void SetUpTestSuite() {
        zelmo::GameProcessSettings process;
        process.searchPaths = {MORDAVEL_DATA_DIR};
        zelmo::startGameProcess(process);
        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
        ASSERT_TRUE(SingletonT<RunDataManager>::getInstance()->initDatas());
    }
    static void TearDownTestSuite() { zelmo::shutDownGameProcess(); }

    static EditorDataManager* reader() { return SingletonT<EditorDataManager>::getInstance(); }
    static RunDataManager* store() { return SingletonT<RunDataManager>::getInstance(); }
    // Counts rows in the reader rather than records in the store. The enum value doubles as the
    // reader's table number.
    static int rows(GameDataTypeId t) { return reader()->getDataCountByType(static_cast<int>(t)); }
};

TEST_F(SampleData, EveryTableHasItsRows) {
    // These are minimums, so the sample may grow without breaking the test. They cover indexes
    // used below: 14 planes allow row 13, 25 growth rows allow row 24, and 30 sign-in rows allow
    // row 29.
    const std::pair<GameDataTypeId, int> atLeast[] = {
        {GameDataTypeId::Air, 14},          {GameDataTypeId::AirGrowUp, 25},
        {GameDataTypeId::Wingman, 8},       {GameDataTypeId::WingmanGrowUp, 10},
        {GameDataTypeId::SpecialSkill, 1},  {GameDataTypeId::AirAbilityGrowUp, 1},
        {GameDataTypeId::Normal, 13},       {GameDataTypeId::Boss, 4},
        {GameDataTypeId::Endless, 3},       {GameDataTypeId::Wave, 1},
        {GameDataTypeId::ChallengArena, 2}, {GameDataTypeId::EnemyDieScore, 1},
        {GameDataTypeId::Impact, 1},        {GameDataTypeId::Goods, kGoodsRows},
        {GameDataTypeId::Lottery, 1},       {GameDataTypeId::LuckyBox, 3},
        {GameDataTypeId::ShopAdReward, 7},  {GameDataTypeId::ShipPackReward, 3},
        {GameDataTypeId::SevenDay, 14},     {GameDataTypeId::Sign, 30},
        {GameDataTypeId::Online, 6},        {GameDataTypeId::RankReward, 11},
        {GameDataTypeId::DailyTask1, 19},   {GameDataTypeId::DailyTaskBox, 3},
        {GameDataTypeId::Achievement, 10},  {GameDataTypeId::Vip, 10},
        {GameDataTypeId::VipBuff, 9},       {GameDataTypeId::FreeVip, 24},
        {GameDataTypeId::Text, 57},         {GameDataTypeId::Particle, 1},
        {GameDataTypeId::PopUi, 1},         {GameDataTypeId::TiledMap, 1},
    };
    for (const auto& [type, n] : atLeast) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_GE(rows(type), n);
    }
}

// Getters answer a missing row with a default such as 0 or an empty text, so most checks expect
// something a default could not give. Many indexes are the last required row, which also shows
// that the table was filled to its end.
TEST_F(SampleData, OneRowOfEveryTable) {
    RunDataManager* s = store();
    EXPECT_EQ(s->getTable<zelmo::RDAirIDData>()->getPlaneName(0), "Swift");
    EXPECT_EQ(s->getTable<zelmo::RDAirIDData>()->getUpgrateMaxLevel(13), 25);
    EXPECT_EQ(s->getTable<zelmo::RDAirIDData>()->getPlaneImage(5), AnimationID(10, 5));
    EXPECT_FALSE(s->getTable<zelmo::RDAirIDData>()->getSkillMap(3).empty());
    EXPECT_GT(s->getTable<zelmo::RDAirGrowUpData>()->getGoldNeedPer(24), 0);
    EXPECT_FALSE(s->getTable<zelmo::RDAirGrowUpData>()->getDescription(1).empty());
    EXPECT_FALSE(s->getTable<zelmo::RDSpecialSkillIDData>()->getDescription(0).empty());
    EXPECT_GT(s->getTable<zelmo::RDAirAbilityGrowUpIDData>()->getNeedPer(1), 0);
    // The getter gives the goods row of the chip. Row 8 is expected for wingman 0, since 8 - 7 =
    // 1.
    EXPECT_EQ(s->getTable<zelmo::RDWingmanIDData>()->getUpgrateChipType(0) - 7, 1);
    EXPECT_EQ(s->getTable<zelmo::RDWingmanIDData>()->getUpgrateLink(7), 5);
    EXPECT_GT(s->getTable<zelmo::RDWingmanGrowUpData>()->getChipNeedPer(9), 0);
    EXPECT_EQ(s->getTable<zelmo::RDNormalData>()->getHeadLine(1), "Stage 1");
    EXPECT_EQ(s->getTable<zelmo::RDNormalData>()->getNormalWaveID(0), L{0});  // the placeholder row
    // This getter takes links to any table, so row 1 must carry exactly two links in total.
    EXPECT_EQ(s->getTable<zelmo::RDBosssData>()->getRewardNumVec(1).size(), 2u);
    EXPECT_EQ(s->getTable<zelmo::RDEndlessData>()->getScendRange(2), 25);
    EXPECT_EQ(s->getTable<zelmo::RDWaveData>()->getId(0), 0);
    // Calling back() needs a non-empty list. Wave-id parsing guarantees that, because even an
    // empty text gives {0}.
    EXPECT_EQ(s->getTable<zelmo::RDChallengArenaData>()->getArenaSceneID().back(), 0);
    EXPECT_GT(s->getTable<zelmo::RDEnemyDieScoreIDData>()->getDieScore(0), 0);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(s->getImpactData()->getImapctByIndex(0), nullptr);
    EXPECT_FLOAT_EQ((*s->getImpactData()->getImapctByIndex(0))[4], 120.0f);
    EXPECT_EQ(s->getTable<zelmo::RDGoodsIDData>()->getGoodName(0), "Coins");
    EXPECT_EQ(s->getTable<zelmo::RDGoodsIDData>()->getGoodImage(18), AnimationID());  // a code with no good
    EXPECT_GE(s->getTable<zelmo::RDLotteryData>()->getGoodsType(0).size(), 14u);
    EXPECT_EQ(s->getTable<zelmo::RDLuckyBoxData>()->getRewardType(2).size(), 8u);
    // The getter returns two numbers for each goods link, so a size of 2 means one goods link in
    // the row. The chance sum further down relies on that pair.
    EXPECT_EQ(s->getTable<zelmo::RDShopADRewardIDData>()->getShopRewardRateAndNum(6).size(), 2u);
    // The result is a map keyed by goods row, so count is 1 when goods row 52 is part of the pack.
    EXPECT_EQ(s->getTable<zelmo::RDShipPackRewardData>()->getRewardTypeAndNum(0).count(44 + 8), 1u);
    EXPECT_EQ(s->getTable<zelmo::RDSevenDayIDData>()->getRewardType(6), 41);  // plane 5 on day 7
    EXPECT_GT(s->getTable<zelmo::RDSignData>()->getRewardNumber(29), 0);
    EXPECT_EQ(s->getTable<zelmo::RDOnlineData>()->getItemLink(0).size(), 2u);
    EXPECT_EQ(s->getTable<zelmo::RDRankRewardIDData>()->getRankSection(10), ">100");
    EXPECT_EQ(s->getTable<zelmo::RDDailyTaskData_1>()->getNeedNumber(0), 1);
    EXPECT_EQ(s->getTable<zelmo::RDDailyTaskBoxData>()->getRewardTypeAndNum(2).size(), 2u);
    // A kind runs until its closing row, so rows 0 to 4 form the first kind and row 4 closes it.
    EXPECT_EQ(s->getTable<zelmo::RDAchievementData>()->getEveryAchievementTypeGrade(0), 5);
    EXPECT_FALSE(s->getTable<zelmo::RDVipIDData>()->getVipBuff(9).empty());
    EXPECT_FALSE(s->getTable<zelmo::RDVipBuffIDData>()->getDescription(8).empty());
    EXPECT_EQ(s->getTable<zelmo::RDFreeVipIDData>()->getRewardType(23).size(), 2u);
    EXPECT_EQ(s->getTable<zelmo::RDTextIDData>()->getDescription(27), "Day %d");
    EXPECT_FALSE(s->getTable<zelmo::RDParticleIDData>()->getParticleName(0).empty());
    EXPECT_EQ(s->getTable<zelmo::RDPopUIIDData>()->getPopUIName(0), "wave");
    EXPECT_NE(s->getTable<zelmo::RDTiledMapIDData>()->getAnimation(0), AnimationID());
}

TEST_F(SampleData, WaveListsNameExistingWavesAndEndInTheClosingWave) {
    RunDataManager* s = store();
    const int waves = rows(GameDataTypeId::Wave);
    std::vector<L> lists;
    auto* normal = s->getTable<zelmo::RDNormalData>();
    // Row 0 is the placeholder, whose list is just {0}. Starting there would fail the length check
    // below.
    for (int level = 1; level <= 12; ++level)
        for (const L& l :
             {normal->getNormalWaveID(level), normal->getHardWaveID(level), normal->getHellWaveID(level)})
            lists.push_back(l);
    auto* boss = s->getTable<zelmo::RDBosssData>();
    for (int b = 1; b <= 3; ++b)
        for (const L& l : {boss->getNormalBoss(b), boss->getHardBoss(b), boss->getHellBoss(b)})
            lists.push_back(l);
    lists.push_back(s->getTable<zelmo::RDChallengArenaData>()->getChallengeSceneID());
    lists.push_back(s->getTable<zelmo::RDChallengArenaData>()->getArenaSceneID());
    for (const L& l : lists) {
        // An empty or missing text parses as {0}, which would pass both checks below. Requiring
        // two entries means at least one wave before the closing one.
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(s->getTable<zelmo::RDWaveData>()->getId(l.back()), 0);
        for (int w : l) EXPECT_TRUE(w >= 0 && w < waves) << w;
    }
    // Endless lists have no closing wave, so here 0 is rejected instead of required at the end.
    for (int stage = 0; stage < 3; ++stage)
        for (int w : s->getTable<zelmo::RDEndlessData>()->getNormalWaveID(stage))
            EXPECT_TRUE(w > 0 && w < waves);
}

TEST_F(SampleData, GoodsLinksNameGoodsAndChancesAddUp) {
    // Walks the reader directly, so links are checked in tables that have no goods getter too.
    // Tables numbered 0 to 39 are covered; raise the bound if a table number reaches 40.
    for (int t = 0; t < 40; ++t)
        for (int r = 0; r < reader()->getDataCountByType(t); ++r)
            for (int j = 0; j < reader()->getLinkDataCount(t, r); ++j)
                if (reader()->getLinkDataType(t, r, j) == static_cast<int>(GameDataTypeId::Goods)) {
                    const int good = reader()->getLinkDataIndex(t, r, j);
                    EXPECT_TRUE(good >= 0 && good < kGoodsRows) << "table " << t << " row " << r;
                }
    const L wheel = store()->getTable<zelmo::RDLotteryData>()->getGoodsRate(0);
    EXPECT_EQ(std::accumulate(wheel.begin(), wheel.end(), 0), 100);
    int shopChance = 0;
    for (int r = 0; r < 7; ++r)
        shopChance += store()->getTable<zelmo::RDShopADRewardIDData>()->getShopRewardRateAndNum(r)[1];
    EXPECT_EQ(shopChance, 100);
    // Starting from 0 makes the first grade need more than 0, and every later grade more than the
    // one before. Needs of 10 and 50 pass, while 10 and 10 fail.
    int lastNeed = 0;
    for (int g = 0; g < 10; ++g) {
        const int need = store()->getTable<zelmo::RDVipIDData>()->getNeedCount(g);
        EXPECT_GT(need, lastNeed);
        lastNeed = need;
    }
}

}  // namespace
