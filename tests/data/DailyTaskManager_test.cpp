/*
 * Drives the daily rollover and the task queries through a faked clock: a test sets the time,
 * restarts the app, runs initDailyTask and then compares the saved keys and the player's fields
 * with what that day should leave. A new day resets the daily fields once, and another start on
 * the same day must leave them as they were. Restarting between the two starts means that values
 * which carry over have to come from the store. Later tests cover reached tasks, claimed rewards,
 * experience boxes and the rows of the task table.
 */
#include "data/DailyTaskManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "econ_fixture.h"
#include "engine/platform/Clock.h"

namespace {

using namespace econtest;

// Asks gameData() afresh on each call, so it can be used on both sides of a restart without
// holding a pointer across it.
int counter(DailyTaskType kind) {
    return gameData()->getDailyNumManager(static_cast<int>(kind));
}

class DailyTaskManagerTest : public EconTest {
protected:
    // The clock is fixed before the base fixture runs, so anything set up there already sees 10:00
    // on the 21st. The offset is set back to 0 because it is global state: the day key test leaves
    // it at 3600, which would move midnight for tests that run later in the same process.
    void SetUp() override {
        eng::Clock::setUtcOffset(0);
        eng::Clock::setNow(kDec21 + 10 * 3600);
        EconTest::SetUp();
    }

    // A start on the given day: the app restarts and the loader runs the rollover.
    void startOn(int64_t now) {
        // The time has to change before the restart, so that both the loading and the rollover see
        // the new day.
        eng::Clock::setNow(now);
        restart();
        daily()->initDailyTask();
    }
};

TEST_F(DailyTaskManagerTest, DayKeyUsesTheRawLocalCalendarFields) {
    // The year counts from 1900 and the month from 0, without padding: 126, 11, 21 is 21 December
    // 2026, and 1 January 2027 becomes 127, 0, 1.
    EXPECT_EQ(DailyTaskManager::dayKey(126, 11, 21), kDec21Key);
    EXPECT_EQ(DailyTaskManager::dayKey(127, 0, 1), "127Y_0M_1D_everyDay");

    // 23:30 UTC is already the next day one hour east of UTC.
    eng::Clock::setUtcOffset(3600);
    // 23:30 plus the offset of 3600 s gives 00:30 local time on the 22nd, so the key must be the
    // one for the 22nd although the UTC date is still the 21st.
    startOn(kDec21 + 23 * 3600 + 1800);
    EXPECT_TRUE(store()->getBoolForKey(kDec22Key, false));
    EXPECT_EQ(gameData()->todayTime, kDec22Key);
}

TEST_F(DailyTaskManagerTest, FirstStartRollsTheDayOver) {
    daily()->initDailyTask();
    const GameData* gd = gameData();

    EXPECT_TRUE(store()->getBoolForKey(kDec21Key, false));
    EXPECT_EQ(store()->getStringForKey("lastrefreshday", ""), kDec21Key);
    EXPECT_EQ(gd->todayTime, kDec21Key);
    EXPECT_TRUE(gd->onlineClockResetPending);

    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    // Starts at 1 because counter 0 is Login, which the rollover itself has just raised to 1.
    for (int k = 1; k < kDailyTaskTypeCount; ++k) EXPECT_EQ(gd->getDailyNumManager(k), 0) << "counter " << k;
    EXPECT_TRUE(daily()->canShowRewardButton(0)) << "the login task (need 1) is reached at once";
    EXPECT_TRUE(daily()->checkShowRedPoint());

    EXPECT_EQ(gd->signInCount, 1);
    EXPECT_EQ(gd->debriscount, 1);
    EXPECT_EQ(gd->shopWatchAdCount, 5);
    EXPECT_EQ(gd->arenaTicket, 3);
    EXPECT_EQ(gd->arenaExtraTicket, 5);
    EXPECT_EQ(gd->challengeTicket, 3);
    EXPECT_EQ(gd->challengeExtraTicket, 5);
    EXPECT_TRUE(gd->isusefreelottery);
    EXPECT_TRUE(gd->lotterywatchvideo);
    EXPECT_TRUE(gd->lotteryfreespin);
    EXPECT_EQ(gd->onlineGiftIndex, 0);
    EXPECT_EQ(gd->onlineGiftTime, 60);
    EXPECT_FALSE(signIn()->signedToday);
}

// Changes a sample of daily fields after the first rollover, then starts again ten hours later on
// the same date. A second rollover would put the changed values back or count the login and the
// sign-in day twice.
TEST_F(DailyTaskManagerTest, SecondStartOnTheSameDayResetsNothing) {
    daily()->initDailyTask();
    gameData()->setDailyNumManager(static_cast<int>(DailyTaskType::PlayNormal), 2);
    gameData()->setDailyTaskComplete(0);
    gameData()->setDailyTaskExp(5);
    // The argument is a change and not a total: the 3 tickets of a new day become 2.
    gameData()->setArenaTicketCount(-1);
    // 200 s were needed and the clock has been running for 50 s, so saving at exit stores 200 - 50
    // = 150. The start time must be set before the save, which works out the rest from it.
    gameData()->setOnlineTime(200);
    gameData()->onlineClockStart = eng::Clock::now() - 50;
    gameData()->saveExitGameOnlineTime();  // 150 s still needed at exit
    signIn()->signInToday();

    startOn(kDec21 + 20 * 3600);
    const GameData* gd = gameData();
    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    EXPECT_EQ(counter(DailyTaskType::PlayNormal), 2);
    EXPECT_TRUE(gd->isDailyTaskComplete(0));
    EXPECT_EQ(gd->dailyExp, 5);
    EXPECT_EQ(gd->arenaTicket, 2);
    EXPECT_EQ(gd->signInCount, 1);
    EXPECT_EQ(gd->debriscount, 1);
    EXPECT_EQ(gd->onlineGiftTime, 150) << "the online clock goes on from where it stopped";
    EXPECT_TRUE(signIn()->signedToday);
    EXPECT_EQ(signIn()->signInIndex, 1);
    EXPECT_TRUE(gd->onlineClockResetPending);
}

// Gives the fields values that differ from those of a fresh day, so that a reset left out of the
// rollover shows up as a failed check. A new field that is reset daily needs a line both in the
// changes and in the checks.
TEST_F(DailyTaskManagerTest, NextDayDeletesYesterdaysKeyAndResetsTheDailyFields) {
    daily()->initDailyTask();
    GameData* gd = gameData();

    // Dirty every daily field that the rollover owns.
    gd->setDailyNumManager(static_cast<int>(DailyTaskType::CostCoin), 700);
    gd->setDailyNumManager(static_cast<int>(DailyTaskType::Login), 4);
    gd->setDailyTaskComplete(3);
    gd->setAccDailyTaskReward(1);
    gd->setDailyTaskExp(20);
    gd->setTodayIsFirstLotter(false);
    gd->setHasBeenWatchVideo(false);
    gd->setFreeSpin(false);
    gd->setShopWatchADCount();
    gd->setIsGetVipDailyReward(true);
    gd->setCurOnlineIndex();
    gd->setArenaTicketCount(-3);
    gd->setChallengeExtraTicketCount(-5);
    gd->setArenaTotalScore(900);
    gd->setChallengeTotalHurt(800);
    gd->setIsPostArena(true);
    gd->setIsPostChallenge(true);
    gd->setArenaRankReward(false);
    gd->setChallengeRankReward(false);
    gd->setIsPopSubscribeUI(true);
    gd->resetNormalFailCount(false);
    gd->resetPopFire3Count(false);
    gd->resetPopPLaneCount(false);
    gd->setMianRewardCount();
    gd->setAccBeatEnemyCount();  // lifetime counters stay

    startOn(kDec21 + kDay + 3600);
    // Fetched again after the restart, so the checks read the current object and not one held from
    // before it.
    gd = gameData();
    EXPECT_FALSE(store()->getBoolForKey(kDec21Key, false)) << "yesterday's key is deleted";
    EXPECT_TRUE(store()->getBoolForKey(kDec22Key, false));
    EXPECT_EQ(store()->getStringForKey("lastrefreshday", ""), kDec22Key);

    EXPECT_EQ(counter(DailyTaskType::Login), 1);
    EXPECT_EQ(counter(DailyTaskType::CostCoin), 0);
    EXPECT_TRUE(gd->dailytaskcomplete.none());
    EXPECT_TRUE(gd->accdailytaskreward.none());
    EXPECT_EQ(gd->dailyExp, 0);
    EXPECT_TRUE(gd->isusefreelottery);
    EXPECT_TRUE(gd->lotterywatchvideo);
    EXPECT_TRUE(gd->lotteryfreespin);
    EXPECT_EQ(gd->shopWatchAdCount, 5);
    EXPECT_FALSE(gd->vipDailyReward);
    // This count is not reset but grows by one with each day started: 1 after the 21st, 2 after
    // the 22nd. The debris count below does the same.
    EXPECT_EQ(gd->signInCount, 2);
    EXPECT_EQ(gd->debriscount, 2);
    EXPECT_EQ(gd->onlineGiftIndex, 0);
    EXPECT_EQ(gd->onlineGiftTime, 60);
    EXPECT_EQ(gd->arenaTicket, 3);
    EXPECT_EQ(gd->challengeExtraTicket, 5);
    EXPECT_EQ(gd->arenaTotalScore, 0);
    EXPECT_EQ(gd->challengeTotalHurt, 0);
    EXPECT_FALSE(gd->isPostArena);
    EXPECT_FALSE(gd->isPostChallenge);
    EXPECT_TRUE(gd->getArenaRankReward);
    EXPECT_TRUE(gd->getChallengeRankReward);
    EXPECT_FALSE(gd->isPopSubcribeUI);
    EXPECT_EQ(gd->normalFailCount, 0);
    EXPECT_EQ(gd->popFire3Count, 0);
    EXPECT_EQ(gd->popPlaneCount, 0);
    EXPECT_EQ(gd->mainRewardCount, 0);
    EXPECT_EQ(gd->accbeatenemycount, 1);

    // A start a week later still leaves only one per-day key.
    startOn(kDec21 + 8 * kDay);
    EXPECT_FALSE(store()->getBoolForKey(kDec22Key, false));
    EXPECT_TRUE(store()->getBoolForKey("126Y_11M_29D_everyDay", false));
}

// The claimed mark is set on the first day in both runs. The next day clears it for a subscriber,
// who can claim again, and leaves it set without a subscription.
TEST_F(DailyTaskManagerTest, SubscriptionRewardReopensOnlyForSubscribers) {
    for (bool subscribed : {true, false}) {
        SCOPED_TRACE(subscribed ? "subscriber" : "no subscription");
        startOn(kDec21);
        gameData()->setIsSubscribe(subscribed);
        gameData()->setIsGetSubcribeReward(true);
        startOn(kDec21 + kDay);
        EXPECT_EQ(gameData()->isGetSubcribeReward, !subscribed);
        // Clears the first run's state, so the second one starts as a new player.
        wipe();
    }
}

// The new day clears the sign mark while the gift is running. A count of 7 moves on to 8, which
// marks the gift as over, and 8 stays 8. Owning plane 5 matters only at count 0: with count 1 the
// mark is still cleared.
TEST_F(DailyTaskManagerTest, SevenDayGiftOnANewDay) {
    struct Case {
        int days;
        bool plane5;
        bool signCleared;  // the day mark cleared and the red dot shown
        int daysAfter;
    };
    const Case cases[] = {
        {0, true, false, 0},  // got plane 5 elsewhere and never started the gift
        {0, false, true, 0}, {1, true, true, 1},
        {6, false, true, 6}, {7, false, false, 8},  // the gift is finished
        {8, true, false, 8},
    };
    // Moves on by two days per case, one to prepare and one to check: the first case uses the 21st
    // and 22nd, the second the 23rd and 24th.
    int64_t day = kDec21;
    for (const Case& c : cases) {
        SCOPED_TRACE("sevenDay " + std::to_string(c.days) + (c.plane5 ? " with plane 5" : ""));
        startOn(day);
        GameData* gd = gameData();
        while (gd->sevenDay < c.days) gd->setSevenDayCount();
        if (c.plane5) gd->setPlaneUnclock(5);
        // Both flags get the opposite of what a running gift shows on a new day, so a pair left
        // alone can be told from a pair that was reset.
        gd->setIsSevenDaySignToday(true);
        gd->setShowSevenDayRed(false);

        day += kDay;
        startOn(day);
        gd = gameData();
        EXPECT_EQ(gd->sevenDaySign, !c.signCleared);
        EXPECT_EQ(gd->showSevenDayRed, c.signCleared);
        EXPECT_EQ(gd->sevenDay, c.daysAfter);
        day += kDay;
        wipe();
    }
}

TEST_F(DailyTaskManagerTest, TaskCompletionAndRedPoint) {
    daily()->initDailyTask();
    DailyTaskManager* dm = daily();
    GameData* gd = gameData();

    // Valid types run from 0 to 18. A number on either side of that range must give false and not
    // be used as an index.
    EXPECT_FALSE(dm->isCompleteWithType(static_cast<DailyTaskType>(19), 0));
    EXPECT_FALSE(dm->isCompleteWithType(static_cast<DailyTaskType>(-1), 0));
    EXPECT_TRUE(dm->isCompleteWithType(DailyTaskType::Login, 0));

    // Claiming the only reached task clears the red dot, but the task stays reached.
    gd->setDailyTaskComplete(0);
    EXPECT_TRUE(dm->canShowRewardButton(0));
    EXPECT_FALSE(dm->checkShowRedPoint());

    const int row = static_cast<int>(DailyTaskType::CostCoin);
    eco()->plusCoin(30);
    // Asks for one coin less than the task needs, so the next single coin is exactly the one that
    // reaches it.
    eco()->plusCoin(-taskNeed(row) + 1);
    EXPECT_FALSE(dm->canShowRewardButton(row));
    eco()->plusCoin(-1);  // only 0 coins are left, the spending still counts
    EXPECT_EQ(counter(DailyTaskType::CostCoin), taskNeed(row));
    EXPECT_TRUE(dm->canShowRewardButton(row));
    EXPECT_TRUE(dm->checkShowRedPoint());

    const std::vector<int>& counts = dm->getCalculatedDailyNum();
    ASSERT_EQ(counts.size(), 19u);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[row], taskNeed(row));
}

// The steps build on each other, so their order matters: experience runs 0, 4, 14, 15, 115. The
// button shows while some box is reached and not yet claimed. At 14 with box 0 claimed it is off
// and at 15 it is on, so box 1 opens at exactly 15.
TEST_F(DailyTaskManagerTest, ExperienceBoxes) {
    struct Step {
        std::function<void(GameData*)> act;
        bool button;
    };
    const Step steps[] = {
        {[](GameData*) {}, false},
        {[](GameData* gd) { gd->setDailyTaskExp(4); }, false},
        {[](GameData* gd) { gd->setDailyTaskExp(10); }, true},  // 14: box 0
        {[](GameData* gd) { gd->setAccDailyTaskReward(0); }, false},
        {[](GameData* gd) { gd->setDailyTaskExp(1); }, true},  // 15: box 1
        {[](GameData* gd) { gd->setAccDailyTaskReward(1); }, false},
        {[](GameData* gd) { gd->setDailyTaskExp(100); }, true},
        {[](GameData* gd) { gd->setAccDailyTaskReward(2); }, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        s.act(gameData());
        EXPECT_EQ(daily()->canShowAccButton(), s.button);
    }
}

// Row number and task type number are the same, which is what lets other tests use a type as a
// row. Reordering the table or the enum alone would break that.
TEST_F(DailyTaskManagerTest, RowGettersReadTheTaskTable) {
    DailyTaskManager* dm = daily();
    for (int row = 0; row < DailyTaskManager::kTaskCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(dm->getTaskType(row), static_cast<DailyTaskType>(row));
        EXPECT_EQ(dm->taskKinds[row], row);
        EXPECT_EQ(dm->getTaskCompleteNum(row), taskNeed(row));
        EXPECT_EQ(dm->getTaskDescribtion(row), "task" + std::to_string(row));
        EXPECT_EQ(dm->getTaskIcon(row), AnimationID(row, 2));
        EXPECT_EQ(dm->getTaskRewardType(row), static_cast<RewardType>(taskRewardType(row)));
        EXPECT_EQ(dm->getTaskRewardTypeImage(row), AnimationID(taskRewardType(row), 1));
        EXPECT_EQ(dm->getRewardNumber(row), taskRewardAmount(row));
        EXPECT_EQ(dm->getExpNumber(row), taskExp(row));
    }
}

}  // namespace
