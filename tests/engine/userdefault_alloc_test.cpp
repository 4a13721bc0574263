// A battle's kills save their counters through the store: once the keys exist, a set and flush
// (or a Batch of several keys) allocates nothing on the calling thread, SQLite included. The
// allocations are counted by wrapping the C allocator in this program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/SvcTestUtil.h"

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {
std::atomic<pid_t> gWatched{0};
std::atomic<long> gAllocs{0};
void count() {
    if (gWatched.load(std::memory_order_relaxed) == ::gettid()) gAllocs.fetch_add(1);
}
}  // namespace

extern "C" void* malloc(size_t n) {
    count();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    count();
    return __libc_realloc(p, n);
}
#endif

namespace {

using eng::UserDefault;

TEST(UserDefaultAlloc, SetsAndFlushesOfKnownKeysAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns the allocator here";
#else
    svctest::TempDir dir;
    UserDefault::setStorePath(dir.file("UserDefault.sqlite"));
    auto* s = UserDefault::getInstance();
    const std::string longKey = "achievementKillCountOfTheSecondStage";
    auto round = [&](int i) {
        s->setIntegerForKey("allKillCount", i);
        ASSERT_TRUE(s->flush());
        s->setStringForKey("saveOnlineTime", std::to_string(1700000000 + i % 10));
        s->setDoubleForKey(longKey, i * 0.5);
        ASSERT_TRUE(s->flush());
        UserDefault::Batch batch;
        s->setIntegerForKey("coin", i);
        s->setIntegerForKey("todaySpendCoin", i);
        s->setBoolForKey("isHasBeenFreeSpin", i % 2 == 0);
        ASSERT_TRUE(batch.commit());
    };
    // Warm-up: the keys, SQLite's caches and statements, a few journal restarts.
    for (int i = 0; i < 2000; ++i) round(i);
    s->waitForBackgroundCheckpoint();

    gAllocs = 0;
    gWatched = ::gettid();
    for (int i = 0; i < 20000; ++i) {
        round(i);
        if (i % 500 == 0) s->waitForBackgroundCheckpoint();
    }
    gWatched = 0;
    ::testing::Test::RecordProperty("allocations", static_cast<int>(gAllocs.load()));
    EXPECT_EQ(gAllocs.load(), 0) << "allocations over 20,000 rounds of set, flush and batch";
    UserDefault::destroyInstance();
    UserDefault::setStorePath("");
#endif
}

}  // namespace
