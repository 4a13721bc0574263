// A day's first start is killed with SIGKILL just before each one of its writes reaches the
// store, in turn; the next, clean start must always end with the new day rolled over whole:
// every daily field reset, the day's grants given once, the day marked.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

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

class RolloverKill : public EconTest {
protected:
    void SetUp() override {
        eng::Clock::setUtcOffset(0);
        eng::Clock::setNow(kDec21 + 10 * 3600);
        EconTest::SetUp();
        saveYesterday();
    }
    void TearDown() override {
        EconTest::TearDown();
        eng::Clock::reset();
        std::filesystem::remove_all(saved());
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

    // Yesterday: rolled over, then every daily allowance used up; kept beside the folder.
    void saveYesterday() {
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
        signIns_ = gd->signInCount;
        boxes_ = gd->debriscount;
        stop();
        std::filesystem::remove_all(saved());
        std::filesystem::copy(dir_, saved(), std::filesystem::copy_options::recursive);
    }

    void restoreYesterday() {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(saved(), dir_, std::filesystem::copy_options::recursive);
    }

    // Runs the next day's first start in a child that `kill` ends; answers how it ended.
    template <typename Kill>
    int killedStart(Kill kill) {
        restoreYesterday();
        const pid_t pid = ::fork();
        if (pid == 0) {
            startOn(kNextDay);
            ::_exit(0);
        }
        kill(pid);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    // A clean start after the killed one: the new day, whole, its grants given once.
    void expectTheDayWhole() {
        startOn(kNextDay);
        const GameData* gd = gameData();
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
        EXPECT_EQ(gd->debriscount, boxes_ + 1) << "the free daily box, once";
        EXPECT_EQ(gd->signInCount, signIns_ + 1) << "the day's sign-in, once";
        EXPECT_FALSE(signIn()->signedToday);
        stop();
    }

    std::filesystem::path saved() const { return dir_.parent_path() / (dir_.filename().string() + "_yesterday"); }

    static constexpr int64_t kNextDay = kDec21 + kDay + 9 * 3600;
    int signIns_ = 0;
    int boxes_ = 0;
};

TEST_F(RolloverKill, AKillBeforeAnyWriteOfTheFirstStartLeavesTheNextStartWithTheDayWhole) {
    // How many writes a first start of the next day makes.
    restoreYesterday();
    writes = 0;
    startOn(kNextDay);
    const int total = writes;
    stop();
    ASSERT_GT(total, 1);

    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(total));
        // The child inherits the kill switch: it dies at its own write n.
        writes = 0;
        killAt = n;
        const int status = killedStart([](pid_t) {});
        killAt = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        expectTheDayWhole();
        if (HasFailure()) break;
    }
}

// Killed from outside at a random moment of the first start, inside a write or between two;
// MORDAVEL_KILL_ROUNDS sets how many times (50 by default).
TEST_F(RolloverKill, AKillAtARandomMomentOfTheFirstStartLeavesTheNextStartWithTheDayWhole) {
    restoreYesterday();
    const auto t0 = std::chrono::steady_clock::now();
    startOn(kNextDay);
    const auto startTime = std::chrono::steady_clock::now() - t0;
    stop();
    const char* v = std::getenv("MORDAVEL_KILL_ROUNDS");
    const int rounds = v && std::atoi(v) > 0 ? std::atoi(v) : 50;
    std::mt19937 rng(std::random_device{}());
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(startTime * 3 / 2).count();
    int killedInTime = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int status = killedStart([&](pid_t pid) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<long>(0, span)(rng)));
            ::kill(pid, SIGKILL);
        });
        if (WIFSIGNALED(status)) ++killedInTime;
        expectTheDayWhole();
        if (HasFailure()) break;
    }
    RecordProperty("killed_before_the_end", killedInTime);
}

}  // namespace
