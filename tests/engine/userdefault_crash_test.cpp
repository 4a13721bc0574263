// A process that writes and flushes keys is killed with SIGKILL at a random moment; the store
// it leaves must open cleanly and hold every key whose flush had returned.
// MORDAVEL_KILL_ROUNDS sets how many kills (50 by default; 1000 for the long run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

std::string keyOf(int i) {
    return "kill" + std::to_string(i);
}
std::string textOf(int i) {
    return "value-" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), '#');
}

// Child: from `start` on, writes an int and a text key per round, flushes, then reports the
// round on the pipe. Never returns.
[[noreturn]] void writer(const std::string& path, int start, int out) {
    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    for (int i = start;; ++i) {
        s->setIntegerForKey(keyOf(i), i);
        s->setStringForKey("t" + keyOf(i), textOf(i));
        s->setIntegerForKey("last", i);
        s->flush();
        if (::write(out, &i, sizeof i) != sizeof i) ::_exit(3);
    }
}

TEST(UserDefaultCrash, EveryFlushedKeySurvivesSigkill) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    std::mt19937 rng(std::random_device{}());
    int next = 0;

    const int rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writer(path, next, fds[1]);
        }
        ::close(fds[1]);
        // Wait for the first flush, however slowly the child starts, then kill it mid-stream.
        int lastReported = next - 1, r;
        if (::read(fds[0], &r, sizeof r) == sizeof r) lastReported = r;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        // Every round the child reported had returned from its flush.
        while (::read(fds[0], &r, sizeof r) == sizeof r) lastReported = r;
        ::close(fds[0]);

        svctest::LogCapture log;
        UserDefault::setStorePath(path);
        auto* s = UserDefault::getInstance();
        ASSERT_TRUE(s->isPersistent());
        EXPECT_FALSE(log.contains("fresh store")) << log.all();
        const int last = s->getIntegerForKey("last", -1);
        ASSERT_GE(last, lastReported) << "round " << round;
        for (int i = 0; i <= lastReported; ++i) {
            ASSERT_EQ(s->getIntegerForKey(keyOf(i), -1), i) << "round " << round;
            ASSERT_EQ(s->getStringForKey("t" + keyOf(i)), textOf(i)) << "round " << round;
        }
        // A round is one transaction: a key past the last one is either all there or absent.
        for (int i = lastReported + 1; i <= last; ++i) {
            ASSERT_EQ(s->getIntegerForKey(keyOf(i), -1), i);
            ASSERT_EQ(s->getStringForKey("t" + keyOf(i)), textOf(i));
        }
        EXPECT_FALSE(s->isKeyPresent(keyOf(last + 1)));
        UserDefault::destroyInstance();
        next = last + 1;
    }
    EXPECT_GE(next, rounds);
    RecordProperty("flushed_rounds", next);
    UserDefault::setStorePath("");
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
