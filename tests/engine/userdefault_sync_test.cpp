// The game's thread never waits for the disk: across many flushes, with the worker copying and
// the journal starting over again and again, the flushing thread makes no sync call at all.
// The calls are counted by wrapping them in this program, so SQLite's own calls count too.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/SvcTestUtil.h"

namespace {

std::atomic<pid_t> gWatched{0};
std::atomic<int> gOnWatched{0};
std::atomic<int> gElsewhere{0};

void count() {
    (::gettid() == gWatched.load() ? gOnWatched : gElsewhere).fetch_add(1);
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    count();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    count();
    return next(fd);
}

extern "C" int msync(void* addr, size_t length, int flags) {
    static auto next = real<int (*)(void*, size_t, int)>("msync");
    count();
    return next(addr, length, flags);
}

namespace {

using eng::UserDefault;

TEST(UserDefaultSync, TwentyThousandFlushesMakeNoSyncOnTheFlushingThread) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    for (int i = 0; i < 1000; ++i) s->setIntegerForKey("LevelBestScore" + std::to_string(i), i);
    ASSERT_TRUE(s->flush());
    s->waitForBackgroundCheckpoint();

    gElsewhere = 0;
    gWatched = ::gettid();
    int restarts = 0;
    uint32_t lastSequence = svctest::journalRestarts(path + "-wal");
    for (int i = 1; i <= 20000; ++i) {
        s->setIntegerForKey("killCount", i);
        ASSERT_TRUE(s->flush());
        // Bursts with the worker caught up between them: each burst's first flush starts the
        // journal over from its beginning, which is where a sync used to land.
        if (i % 300 == 0) {
            s->waitForBackgroundCheckpoint();
            const uint32_t seq = svctest::journalRestarts(path + "-wal");
            if (seq != lastSequence) ++restarts;
            lastSequence = seq;
        }
    }
    // Going to the background: the worker makes it all durable, not the calling thread.
    s->setIntegerForKey("killCount", 0);
    s->checkpoint();
    s->waitForBackgroundCheckpoint();
    gWatched = 0;
    EXPECT_EQ(gOnWatched.load(), 0) << "sync calls on the flushing thread";
    EXPECT_GT(gElsewhere.load(), 20) << "the worker synced too little: are the calls counted at all?";
    EXPECT_GT(restarts, 20) << "the journal hardly started over";
    UserDefault::destroyInstance();
    UserDefault::setStorePath("");
}

}  // namespace
