// The player-state subsystem end to end on the packaged sample content: a first start on day D,
// a day of play, a restart on the same day and a restart on the next day.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "econ_fixture.h"
#include "engine/platform/Clock.h"

namespace {

using namespace econtest;
using zelmo::AchievementRewardType;

// One long test plays a first start, a day of play and two restarts, and checks after each stage
// what the state managers hold. The fixture fixes the clock and loads the packaged tables into the
// editor data, from which the run data is built. Many amounts are read from those tables or noted
// on the way, so the test follows the content instead of repeating its prices. The stages share
// one state and must keep this order: both restarts are compared with the end-of-day snapshot, and
// the second continues from what the first one loaded.
constexpr int64_t kDayD = 1797811200 + 9 * 3600;  // 2026-12-21 09:00 UTC
constexpr int64_t kDay = 24 * 3600;
// The year counts from 1900 and the month from zero, as in struct tm: 2026 gives 126 and December
// gives 11, while the day of the month stays 21.
const char* const kKeyD = "126Y_11M_21D_everyDay";
const char* const kKeyNext = "126Y_11M_22D_everyDay";

int counter(DailyTaskType kind) {
    return gameData()->getDailyNumManager(static_cast<int>(kind));
}

zelmo::RunDataManager* tables() {
    return SingletonT<zelmo::RunDataManager>::getInstance();
}

// Grants a good the way the reward screens do: through the economy, listed for the pop-up.
void grant(RewardType type, int amount) {
    eco()->plusEcoManager(type, amount);
    gameData()->setRewardTypeAndNum(static_cast<int>(type), amount);
}

class SubsystemScenario : public EconTest {
protected:
    // The clock is set before the base set-up, so that state built there already belongs to day D.
    // With a zero offset the local day is the UTC day, which the two key names rely on.
    void SetUp() override {
        eng::Clock::setUtcOffset(0);
        eng::Clock::setNow(kDayD);
        EconTest::SetUp();
    }

    void loadDesignTables() override {
        // The file is read once per process and kept for later loads. A file that cannot be opened
        // gives an empty vector, which the assertion below turns into a readable failure.
        static const std::vector<std::uint8_t> bytes = [] {
            std::ifstream in(std::string(MORDAVEL_DATA_DIR) + "/gamedata.bin", std::ios::binary);
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
        }();
        ASSERT_FALSE(bytes.empty()) << "the content target packs gamedata.bin";
        ASSERT_TRUE(
            SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
        // The run tables are built from the editor tables, so this has to follow a successful
        // load.
        tables()->initDatas();
    }

    // What the loader does at every start once the state is loaded.
    void startOn(int64_t now) {
        // The new time must be in place before the restart, and the daily step comes last because
        // it works on the loaded state and the current day.
        eng::Clock::setNow(now);
        restart();
        daily()->initDailyTask();
    }
};

TEST_F(SubsystemScenario, DayOfPlayThenRestartsOnTheSameAndTheNextDay) {
    // ---- Day D, first start ever ----
    daily()->initDailyTask();
    EXPECT_TRUE(store()->getBoolForKey(kKeyD, false));
    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    EXPECT_TRUE(daily()->checkShowRedPoint()) << "the login task is reached at once";
    EXPECT_EQ(gameData()->arenaTicket, 3);
    EXPECT_EQ(gameData()->challengeTicket, 3);
    // Discards the events fired so far. The set compared after the grants then covers the steps in
    // between, the coin payment for the level included.
    takeFired();

    // Story level 1 won on normal: the first clear pays in full, a replay a tenth.
    const int firstClear = eco()->getAwardCoin(1, 0, true);
    EXPECT_EQ(firstClear, tables()->getTable<zelmo::RDNormalData>()->getNormalReward(1));
    ASSERT_GT(firstClear, 0);
    eco()->plusCoin(firstClear);
    // The pass is recorded after the award was read: from here on the same call with the same
    // arguments gives firstClear / 10, in whole coins.
    gameData()->setIsPassLevelMode(1, 0);
    for (auto kind : {DailyTaskType::PlayNormal, DailyTaskType::PlayHard, DailyTaskType::PlayEpic}) {
        gameData()->setDailyNumManager(static_cast<int>(kind), 1);
    }
    gameData()->setCurTopLevel(2);
    EXPECT_EQ(eco()->getAwardCoin(1, 0, true), firstClear / 10);
    // Asking for an award pays nothing: it was asked twice, and the balance is still the single
    // payment.
    EXPECT_EQ(eco()->coins, firstClear);

    // A mix of goods, listed once per type for the reward pop-up.
    grant(RewardType::Jewel, 50);
    grant(RewardType::Jewel, 20);
    grant(RewardType::Medal, 3);
    grant(RewardType::Bomb, 2);
    grant(RewardType::UniversalChip, 10);
    grant(RewardType::Chip3, 4);
    grant(RewardType::NormalBox, 1);
    grant(RewardType::PlanePass3, 1);
    grant(RewardType::UnlockPlane5, 1);
    grant(RewardType::ShowPlane5, 1);
    EXPECT_EQ(eco()->jewels, 70);
    // The list keeps the first amount of a type: 50 and then 20 jewels make a balance of 70, but
    // the entry stays 50. Ten grants therefore leave nine entries.
    EXPECT_EQ(gameData()->pendingRewards.at(static_cast<int>(RewardType::Jewel)), 50);
    EXPECT_EQ(gameData()->pendingRewards.size(), 9u);
    const std::set<std::string> granted = {"updateCoinUI", "updateJewelUI", "updateMadelUI",
                                           "refreshMainRedPoint"};
    EXPECT_EQ(takeFired(), granted);

    // Claim every reached task as the daily-task screen does (the login task among them), then
    // the experience box they open.
    DailyTaskManager* dm = daily();
    ASSERT_TRUE(dm->canShowRewardButton(0));
    std::vector<int> claimed;
    for (int row = 0; row < DailyTaskManager::kTaskCount; ++row) {
        if (!dm->canShowRewardButton(row) || gameData()->isDailyTaskComplete(row)) continue;
        gameData()->setDailyTaskComplete(row);
        gameData()->setDailyTaskExp(dm->getExpNumber(row));
        eco()->plusEcoManager(static_cast<int>(dm->getTaskRewardType(row)), dm->getRewardNumber(row));
        claimed.push_back(row);
    }
    EXPECT_EQ(claimed.front(), 0);
    // The red point follows the tasks here, not the experience box: it is already off although the
    // box checked next is still waiting to be opened.
    EXPECT_FALSE(dm->checkShowRedPoint());
    const int dailyExp = gameData()->dailyExp;
    ASSERT_TRUE(dm->canShowAccButton());
    const std::vector<int> box = tables()->getTable<zelmo::RDDailyTaskBoxData>()->getRewardTypeAndNum(0);
    // Entry 0 is paid as coins and entry 1 as jewels, so both must exist before they are indexed.
    ASSERT_EQ(box.size(), 2u);
    gameData()->setAccDailyTaskReward(0);
    eco()->plusCoin(box[0]);
    eco()->plusJewel(box[1]);
    EXPECT_FALSE(dm->canShowAccButton());

    // Plane 5 counts for the planes achievement: collect its first level.
    AchievementManager* am = achievements();
    const auto planes = AchievementRewardType::UnlockPlanes;
    EXPECT_EQ(am->getCurAchievementNumber()[static_cast<int>(planes)], 1);
    ASSERT_TRUE(am->isCompleteWithType(planes));
    EXPECT_TRUE(am->checkShowRedPoint());
    // The good and the amount are read before setComplete moves the achievement on to level 1, so
    // they belong to the level being collected.
    const RewardType achievementGood = am->getAchievementRewardType(planes);
    const int achievementAmount = am->getRewardNumber(planes);
    am->setComplete(planes);
    eco()->plusEcoManager(achievementGood, achievementAmount);
    EXPECT_EQ(am->getLevel(planes), 1);
    EXPECT_FALSE(am->isCompleteWithType(planes));

    // Sign in for the first calendar day.
    auto* sign = tables()->getTable<zelmo::RDSignData>();
    signIn()->signInToday();
    eco()->plusEcoManager(sign->getRewardType(0), sign->getRewardNumber(0));

    // Spend a little and use an arena ticket.
    eco()->plusCoin(-300);
    gameData()->setArenaTicketCount(-1);

    struct Lasting {
        int coins, jewels, medals, bombs, universalChips, chip3, normalBoxes, pass3;
    };
    // Reads through the accessors at each call and captures nothing, so after a restart it sees
    // the newly loaded state. The result is a plain copy that outlives the restart.
    auto lasting = [] {
        return Lasting{eco()->coins,
                       eco()->jewels,
                       gameData()->medalCount,
                       gameData()->propbombcount,
                       wingmen()->chipCounts[0],
                       wingmen()->chipCounts[3],
                       gameData()->normalboxcount,
                       gameData()->planeshipcount[0]};
    };
    // Besides the goods it checks progress that must survive either restart. The replay award of a
    // tenth shows that the pass of level 1 was saved, not just the coins it paid.
    auto expectLasting = [&](const Lasting& want) {
        const Lasting got = lasting();
        EXPECT_EQ(got.coins, want.coins);
        EXPECT_EQ(got.jewels, want.jewels);
        EXPECT_EQ(got.medals, want.medals);
        EXPECT_EQ(got.bombs, want.bombs);
        EXPECT_EQ(got.universalChips, want.universalChips);
        EXPECT_EQ(got.chip3, want.chip3);
        EXPECT_EQ(got.normalBoxes, want.normalBoxes);
        EXPECT_EQ(got.pass3, want.pass3);
        EXPECT_TRUE(gameData()->planeunclockstatus.test(5));
        EXPECT_EQ(gameData()->normalTopLevel, 2);
        EXPECT_EQ(achievements()->getLevel(planes), 1);
        EXPECT_EQ(eco()->getAwardCoin(1, 0, true), firstClear / 10);
    };
    const Lasting endOfDay = lasting();
    // Spending counts by its size: plusCoin(-300) gives 300, and the coins earned earlier in the
    // day do not show in the counter.
    EXPECT_EQ(counter(DailyTaskType::CostCoin), 300);

    // ---- Restart on day D: nothing resets ----
    startOn(kDayD + 12 * 3600);
    expectLasting(endOfDay);
    EXPECT_TRUE(gameData()->pendingRewards.empty()) << "the pending list is not saved";
    // The daily step ran a second time at 21:00 on the same date, and the login is still counted
    // once.
    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    EXPECT_EQ(counter(DailyTaskType::PlayNormal), 1);
    EXPECT_EQ(counter(DailyTaskType::PlayEpic), 1);
    EXPECT_EQ(counter(DailyTaskType::CostCoin), 300);
    EXPECT_TRUE(gameData()->isDailyTaskComplete(0));
    EXPECT_TRUE(gameData()->isGetAccDailyTaskReward(0));
    EXPECT_EQ(gameData()->dailyExp, dailyExp);
    for (int row : claimed) EXPECT_TRUE(gameData()->isDailyTaskComplete(row));
    EXPECT_FALSE(daily()->checkShowRedPoint());
    EXPECT_EQ(signIn()->signInIndex, 1);
    EXPECT_TRUE(signIn()->signedToday);
    EXPECT_EQ(gameData()->arenaTicket, 2);
    EXPECT_EQ(gameData()->signInCount, 1);
    EXPECT_EQ(gameData()->debriscount, 1);
    EXPECT_TRUE(store()->getBoolForKey(kKeyD, false));

    // ---- Restart on day D + 1: the daily fields reset ----
    startOn(kDayD + kDay);
    expectLasting(endOfDay);
    EXPECT_FALSE(store()->getBoolForKey(kKeyD, false)) << "yesterday's key is deleted";
    EXPECT_TRUE(store()->getBoolForKey(kKeyNext, false));
    EXPECT_EQ(store()->getStringForKey("lastrefreshday", ""), kKeyNext);
    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    // Starts at 1 because kind 0 is the login, which the new day has already counted again.
    for (int k = 1; k < kDailyTaskTypeCount; ++k)
        EXPECT_EQ(gameData()->getDailyNumManager(k), 0) << "counter " << k;
    EXPECT_TRUE(gameData()->dailytaskcomplete.none());
    EXPECT_TRUE(gameData()->accdailytaskreward.none());
    EXPECT_EQ(gameData()->dailyExp, 0);
    EXPECT_EQ(signIn()->signInIndex, 1) << "the calendar keeps its place";
    EXPECT_FALSE(signIn()->signedToday);
    EXPECT_EQ(gameData()->arenaTicket, 3);
    EXPECT_EQ(gameData()->challengeTicket, 3);
    // Nobody has signed in on day D + 1, yet this count went from 1 to 2: the start on a new day
    // raises it, while signInIndex waits for the sign-in itself.
    EXPECT_EQ(gameData()->signInCount, 2);
    EXPECT_EQ(gameData()->debriscount, 2);
    // The new login makes one task claimable again, but with the experience back at 0 no box can
    // be opened.
    EXPECT_TRUE(daily()->checkShowRedPoint());
    EXPECT_FALSE(daily()->canShowAccButton());
}

}  // namespace
