// A process that writes and flushes keys is killed with SIGKILL at a random moment; the store
// it leaves must open cleanly and hold every key whose flush had returned.
// MORDAVEL_KILL_ROUNDS sets how many kills (50 by default; 1000 for the long run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/UserDefault.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::UserDefault;

int killRounds() {
    const char* v = std::getenv("MORDAVEL_KILL_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 50;
}

// The writer cycles through this many slots, so the store (and each round's check) keeps one
// size however many rounds run.
constexpr int kSlots = 256;

std::string keyOf(int slot) {
    return "kill" + std::to_string(slot);
}
std::string textOf(int i) {
    return "value-" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), '#');
}

// Child: from `start` on, writes an int and a text key per round into the round's slot and
// "last", flushes, then reports the round on the pipe. With `burst` > 0 it lets the worker
// catch up after every `burst` rounds, so the next flush starts the journal over. Never returns.
[[noreturn]] void writer(const std::string& path, int start, int burst, int out) {
    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    for (int i = start;; ++i) {
        s->setIntegerForKey(keyOf(i % kSlots), i);
        s->setStringForKey("t" + keyOf(i % kSlots), textOf(i));
        s->setIntegerForKey("last", i);
        if (!s->flush()) ::_exit(4);
        if (::write(out, &i, sizeof i) != sizeof i) ::_exit(3);
        if (burst > 0 && (i - start + 1) % burst == 0) s->waitForBackgroundCheckpoint();
    }
}

// Kills a writer `killRounds()` times, each time at a random moment up to `maxDelayUs` after
// its first flush or, with bursts, after a random round among its first three bursts (so each
// kill falls across a few restarts however loaded the machine is). After each kill the store is
// sound and holds exactly what the rounds up to its "last" wrote, "last" being at least the last
// round the writer reported (its flush had returned). Returns how often the writers' journals
// started over.
uint64_t killWriters(int burst, int maxDelayUs) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    std::mt19937 rng(std::random_device{}());
    int next = 0;
    uint64_t restarts = 0;

    const int rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            writer(path, next, burst, fds[1]);
        }
        ::close(fds[1]);
        // Wait for the first flush, however slowly the child starts, then kill it mid-stream.
        int lastReported = next - 1, r;
        if (::read(fds[0], &r, sizeof r) == sizeof r) lastReported = r;
        if (burst > 0) {
            const int target = next + std::uniform_int_distribution<int>(0, 3 * burst)(rng);
            while (lastReported < target && ::read(fds[0], &r, sizeof r) == sizeof r) lastReported = r;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        if (!WIFSIGNALED(status)) break;

        // Every round the child reported had returned from its flush.
        while (::read(fds[0], &r, sizeof r) == sizeof r) lastReported = r;
        ::close(fds[0]);
        restarts += svctest::journalRestarts(path + "-wal");

        const std::string integrity = svctest::integrityOf(path);
        EXPECT_EQ(integrity, "ok");
        svctest::LogCapture log;
        UserDefault::setStorePath(path);
        auto* s = UserDefault::getInstance();
        EXPECT_TRUE(s->isPersistent());
        EXPECT_FALSE(log.contains("fresh store")) << log.all();
        const int last = s->getIntegerForKey("last", -1);
        EXPECT_GE(last, lastReported);
        // Each slot holds the latest round up to "last" that wrote it: no acknowledged round
        // lost, none half-written, none past "last".
        int wrong = 0;
        for (int slot = 0; slot < kSlots; ++slot) {
            const int expected = last - ((last - slot) % kSlots + kSlots) % kSlots;
            const bool present = s->isKeyPresent(keyOf(slot)) || s->isKeyPresent("t" + keyOf(slot));
            if (expected < 0 ? present
                             : s->getIntegerForKey(keyOf(slot), -1) != expected ||
                                   s->getStringForKey("t" + keyOf(slot)) != textOf(expected))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "slots not holding their last round (last " << last << ")";
        UserDefault::destroyInstance();
        if (integrity != "ok" || wrong != 0 || last < lastReported) break;
        next = last + 1;
    }
    EXPECT_GE(next, rounds);
    ::testing::Test::RecordProperty("flushed_rounds", next);
    UserDefault::setStorePath("");
    return restarts;
}

TEST(UserDefaultCrash, EveryFlushedKeySurvivesSigkill) {
    killWriters(0, 30000);
}

// Killed while the journal starts over again and again (short bursts, the worker catching up
// between them, so many kills land in or near a restart): nothing acknowledged is lost, and the
// store is never corrupt.
TEST(UserDefaultCrash, AKillAroundAJournalRestartLosesNothing) {
    const uint64_t restarts = killWriters(150, 2000);
    ::testing::Test::RecordProperty("journal_restarts", static_cast<int>(restarts));
    EXPECT_GE(restarts, static_cast<uint64_t>(killRounds() / 2)) << "the journal hardly started over";
}

// Runs `body` in a child that is killed with SIGKILL where the body says (or exits cleanly).
void runAndDie(const std::string& path, const std::function<void(UserDefault*)>& body) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        UserDefault::setStorePath(path);
        body(UserDefault::getInstance());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// A batch lands whole or not at all, whatever its code flushes on the way; batches nest, and
// only the outermost one's end commits.
TEST(UserDefaultCrash, AKillInsideABatchLeavesNoneOfIt) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    runAndDie(path, [](UserDefault* s) {
        s->setIntegerForKey("before", 1);
        s->flush();
        UserDefault::Batch outer;
        s->setIntegerForKey("a", 1);
        s->flush();
        {
            UserDefault::Batch inner;
            s->setIntegerForKey("b", 2);
            s->flush();
        }
        s->deleteValueForKey("before");
        s->flush();
        ::raise(SIGKILL);
    });
    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("before"), 1);
    EXPECT_FALSE(s->isKeyPresent("a"));
    EXPECT_FALSE(s->isKeyPresent("b"));
    UserDefault::destroyInstance();

    runAndDie(path, [](UserDefault* s) {
        {
            UserDefault::Batch batch;
            s->setIntegerForKey("a", 1);
            s->setIntegerForKey("b", 2);
            s->deleteValueForKey("before");
        }
        ::raise(SIGKILL);
    });
    s = UserDefault::getInstance();
    EXPECT_FALSE(s->isKeyPresent("before"));
    EXPECT_EQ(s->getIntegerForKey("a"), 1);
    EXPECT_EQ(s->getIntegerForKey("b"), 2);
    UserDefault::destroyInstance();
    UserDefault::setStorePath("");
}

// A commit that fails for want of space (here: a file-size limit) keeps its changes; once
// writing works again the next flush stores them too.
TEST(UserDefaultCrash, AFailedCommitIsWrittenAgainByTheNextFlush) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        UserDefault::setStorePath(path);
        auto* s = UserDefault::getInstance();
        s->setIntegerForKey("a", 1);
        s->flush();
        struct stat st {};
        ::stat((path + "-wal").c_str(), &st);
        rlimit small{static_cast<rlim_t>(st.st_size), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        s->setStringForKey("b", std::string(20000, 'b'));
        s->flush();  // cannot grow the WAL
        rlimit any{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &any);
        s->setIntegerForKey("c", 3);
        s->flush();
        ::_exit(0);  // no destroyInstance: only what flush committed counts
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("a"), 1);
    EXPECT_EQ(s->getStringForKey("b"), std::string(20000, 'b'));
    EXPECT_EQ(s->getIntegerForKey("c"), 3);
    UserDefault::destroyInstance();
    UserDefault::setStorePath("");
}

}  // namespace
