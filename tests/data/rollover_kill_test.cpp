// A day's first start is killed with SIGKILL just before each one of its writes reaches the
// store, in turn; the next, clean start must always end with the new day rolled over whole:
// every daily field reset, the day's grants given once, the day marked.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "econ_fixture.h"
#include "engine/platform/Clock.h"

namespace {

// The kill switch: the child dies before its write number `killAt` (counted from 1).
int killAt = 0;
int writes = 0;

bool isWrite(sqlite3_stmt* st) {
    const char* sql = sqlite3_sql(st);
    if (!sql) return false;
    for (const char* verb : {"INSERT", "DELETE", "COMMIT"})
        if (std::strncmp(sql, verb, std::strlen(verb)) == 0) return true;
    return false;
}

}  // namespace

// Stands in for SQLite's own step in this program, so every write the store makes passes here.
extern "C" int sqlite3_step(sqlite3_stmt* st) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(::dlsym(RTLD_NEXT, "sqlite3_step"));
    if (isWrite(st)) {
        ++writes;
        if (writes == killAt) ::raise(SIGKILL);
    }
    return real(st);
}

namespace {

using namespace econtest;

constexpr int64_t kDec21 = 1797811200;  // 2026-12-21 00:00:00 UTC
constexpr int64_t kDay = 24 * 3600;
const char* const kDec21Key = "126Y_11M_21D_everyDay";
const char* const kDec22Key = "126Y_11M_22D_everyDay";

class RolloverKill : public EconTest {
protected:
    void SetUp() override {
        eng::Clock::setUtcOffset(0);
        eng::Clock::setNow(kDec21 + 10 * 3600);
        EconTest::SetUp();
    }
    void TearDown() override {
        EconTest::TearDown();
        eng::Clock::reset();
    }

    // Everything closed, as after the app's exit (and before a fork: no store, no worker).
    void stop() {
        stopRecording();
        destroyAllSingletons();
        eng::UserDefault::destroyInstance();
        eng::Director::destroyInstance();
    }

    void startOn(int64_t now) {
        eng::Clock::setNow(now);
        restart();
        daily()->initDailyTask();
    }

    std::filesystem::path saved() const { return dir_.parent_path() / (dir_.filename().string() + "_yesterday"); }

    void restoreYesterday() {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(saved(), dir_, std::filesystem::copy_options::recursive);
    }
};

TEST_F(RolloverKill, AKillAtAnyWriteOfTheFirstStartLeavesTheNextStartWithTheDayWhole) {
    // Yesterday: rolled over, then every daily allowance used up.
    daily()->initDailyTask();
    GameData* gd = gameData();
    gd->setArenaTicketCount(-gd->arenaTicket);
    gd->setChallengeTicketCount(-gd->challengeTicket);
    gd->setArenaExtraTicketCount(-2);
    gd->setDailyTaskComplete(0);
    gd->setDailyTaskExp(40);
    gd->setAccDailyTaskReward(0);
    gd->setDailyNumManager(static_cast<int>(DailyTaskType::PlayNormal), 3);
    gd->setFreeSpin(false);
    gd->setShopWatchADCount();
    gd->setTitanDebrisCount(-1);  // the free box opened
    signIn()->signInToday();
    const int signIns = gd->signInCount;
    const int boxes = gd->debriscount;
    stop();
    std::filesystem::remove_all(saved());
    std::filesystem::copy(dir_, saved(), std::filesystem::copy_options::recursive);

    // How many writes a first start of the next day makes.
    const int64_t nextDay = kDec21 + kDay + 9 * 3600;
    writes = 0;
    startOn(nextDay);
    const int total = writes;
    stop();
    ASSERT_GT(total, 1);

    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(total));
        restoreYesterday();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            writes = 0;
            killAt = n;
            startOn(nextDay);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        startOn(nextDay);
        gd = gameData();
        EXPECT_TRUE(store()->getBoolForKey(kDec22Key, false));
        EXPECT_FALSE(store()->isKeyPresent(kDec21Key));
        EXPECT_EQ(gd->arenaTicket, 3);
        EXPECT_EQ(gd->arenaExtraTicket, 5);
        EXPECT_EQ(gd->challengeTicket, 3);
        EXPECT_TRUE(gd->dailytaskcomplete.none());
        EXPECT_TRUE(gd->accdailytaskreward.none());
        EXPECT_EQ(gd->dailyExp, 0);
        EXPECT_EQ(gd->getDailyNumManager(static_cast<int>(DailyTaskType::Login)), 1);
        EXPECT_EQ(gd->getDailyNumManager(static_cast<int>(DailyTaskType::PlayNormal)), 0);
        EXPECT_TRUE(gd->lotteryfreespin);
        EXPECT_EQ(gd->shopWatchAdCount, 5);
        EXPECT_EQ(gd->debriscount, boxes + 1) << "the free daily box, once";
        EXPECT_EQ(gd->signInCount, signIns + 1) << "the day's sign-in, once";
        EXPECT_FALSE(signIn()->signedToday);
        stop();
        if (HasFailure()) break;
    }
    std::filesystem::remove_all(saved());
}

}  // namespace
