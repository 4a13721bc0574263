/*
 * Checks the UserDefault key-value store against a real SQLite file in a folder made for the test
 * at hand. The usual path is to set values, flush, destroy the single instance, open it again and
 * read, so that what is read came from the file and not from memory. The instance, the store path
 * and the testing switches are all static, so they outlive a test and have to be put back by
 * whoever changed them. Several tests go round the store and use SQLite or plain file calls,
 * either to prepare a damaged or locked file or to see what was really written.
 */
#include "engine/platform/UserDefault.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/SvcTestUtil.h"

namespace {

using eng::UserDefault;

// The members are public because foreignDatabase, a free function, and the lambdas in the table of
// unusable stores reach them through a UserDefaultTest reference.
class UserDefaultTest : public ::testing::Test {
public:
    // The instance has to go first: a store still open from earlier would keep its old file, and
    // getInstance would return it in spite of the new path.
    void SetUp() override {
        UserDefault::destroyInstance();
        UserDefault::setStorePath(storePath());
    }
    // Runs before `dir` is destroyed, so the store closes its files while their folder is still
    // there.
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
    }
    std::string storePath() const { return dir.file("UserDefault.sqlite"); }
    // The pointer held before this call is dead afterwards, so callers assign the result back to
    // `s`. Destroying also commits pending changes, so a value found after a reopen shows that it
    // was stored, not that an earlier flush stored it.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        return svctest::filesStartingWith(dir.path(), prefix);
    }

    // GoogleTest builds a new fixture object for each test, so no test sees another's files.
    svctest::TempDir dir;
};

TEST_F(UserDefaultTest, EveryKindSurvivesAReopen) {
    auto* s = UserDefault::getInstance();
    ASSERT_TRUE(s->isPersistent());
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, which
    // would give the plain negated literal a wider type.
    s->setIntegerForKey("int", -2147483647 - 1);
    s->setBoolForKey("yes", true);
    s->setBoolForKey("no", false);
    s->setFloatForKey("float", 0.1f);
    s->setDoubleForKey("double", 1.0 / 3.0);
    s->setStringForKey("text", "Guest#0042 \xE4\xB8\xAD\xE6\x96\x87");
    s->setStringForKey("empty", "");
    // The lengths are given because a conversion from a C string stops at the first zero byte: the
    // key would shrink to "nul" and the value to "a".
    s->setStringForKey(std::string("nul\0key", 7), std::string_view("a\0b", 3));
    s->flush();

    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_TRUE(s->getBoolForKey("yes"));
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false. The empty string below is read with a default for the same reason.
    EXPECT_FALSE(s->getBoolForKey("no", true));
    // Compared exactly on purpose: neither 0.1 nor 1/3 has a finite binary form, so a round trip
    // through shortened decimal text would show here.
    EXPECT_EQ(s->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(s->getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(s->getStringForKey("text"), "Guest#0042 \xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_TRUE(s->isKeyPresent("empty"));
    EXPECT_EQ(s->getStringForKey("empty", "default"), "");
    EXPECT_EQ(s->getStringForKey(std::string("nul\0key", 7)), std::string("a\0b", 3));
}

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefault) {
    auto* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("none"), 0);
    EXPECT_EQ(s->getIntegerForKey("none", 7), 7);
    EXPECT_TRUE(s->getBoolForKey("none", true));
    EXPECT_EQ(s->getFloatForKey("none", 2.5f), 2.5f);
    EXPECT_EQ(s->getDoubleForKey("none", -1.0), -1.0);
    EXPECT_EQ(s->getStringForKey("none"), "");
    EXPECT_EQ(s->getStringForKey("languageType", "unknown"), "unknown");
    // Also shows that the reads above, with their defaults, did not create the key.
    EXPECT_FALSE(s->isKeyPresent("none"));
}

TEST_F(UserDefaultTest, ALaterSetReplacesTheValueAndItsKind) {
    auto* s = UserDefault::getInstance();
    s->setStringForKey("k", "first");
    // Both sets fall before one flush, so the text must neither win nor leave its kind behind.
    s->setIntegerForKey("k", 5);
    s->flush();
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("k"), 5);
    EXPECT_EQ(s->getStringForKey("k"), "5");
}

TEST_F(UserDefaultTest, KindsConvertOnRead) {
    auto* s = UserDefault::getInstance();
    s->setStringForKey("digits", "-42abc");
    s->setStringForKey("words", "abc");
    s->setStringForKey("true", "true");
    s->setIntegerForKey("number", 1700000000);
    s->setDoubleForKey("big", 1e300);
    s->setFloatForKey("half", 0.5f);
    // Text is read as a number up to the first character that does not fit, so "-42abc" gives -42.
    EXPECT_EQ(s->getIntegerForKey("digits"), -42);
    // The default 9 is for absent keys only. This key is present, and text without a leading
    // number reads as 0.
    EXPECT_EQ(s->getIntegerForKey("words", 9), 0);
    EXPECT_TRUE(s->getBoolForKey("true"));
    EXPECT_EQ(s->getStringForKey("number"), "1700000000");
    // A double beyond the int range is clamped to the largest int; a plain cast of 1e300 would be
    // undefined behaviour.
    EXPECT_EQ(s->getIntegerForKey("big"), 2147483647);
    EXPECT_EQ(s->getStringForKey("half"), "0.5");
    EXPECT_EQ(s->getDoubleForKey("digits"), -42.0);
}

TEST_F(UserDefaultTest, DeletedKeyStaysDeletedAfterReopen) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 100);
    s->setIntegerForKey("jewel", 5);
    s->flush();
    s->deleteValueForKey("coin");
    // Deleting a key that was never set must not spoil the flush that carries the real deletion.
    s->deleteValueForKey("never-there");
    s->flush();
    // Read once from the live store and once after the reopen: a deletion made only in memory
    // would pass here and bring back 100 below.
    EXPECT_EQ(s->getIntegerForKey("coin", -1), -1);
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("coin", -1), -1);
    EXPECT_EQ(s->getIntegerForKey("jewel"), 5);
}

TEST_F(UserDefaultTest, DestroyCommitsWhatWasNotFlushed) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("pending", 3);
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("pending"), 3);
}

TEST_F(UserDefaultTest, ManyKeysRoundTrip) {
    auto* s = UserDefault::getInstance();
    for (int l = 0; l < 128; ++l)
        for (int d = 0; d < 3; ++d) {
            // The second number is a single digit, so no two pairs share a key: 1 and 2 give "12",
            // 12 and 0 give "120". Each of the 384 keys gets a flush of its own.
            s->setIntegerForKey("LevelBestScore" + std::to_string(l) + std::to_string(d), l * 10 + d);
            s->flush();
        }
    s = reopen();
    for (int l = 0; l < 128; ++l)
        for (int d = 0; d < 3; ++d)
            ASSERT_EQ(s->getIntegerForKey("LevelBestScore" + std::to_string(l) + std::to_string(d)),
                      l * 10 + d);
}

TEST_F(UserDefaultTest, TheFileIsAWalDatabaseWithOneTable) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("a", 1);
    s->flush();
    UserDefault::destroyInstance();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key='a'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// A database file (rollback journal, as most programs leave one) made by `sql`.
std::string foreignDatabase(UserDefaultTest& t, const char* sql) {
    const std::string file = t.dir.file("foreign.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Read after the close, when SQLite has finished with the file. Only the bytes are handed
    // back; the caller writes them to the store's path.
    const std::string bytes = svctest::readFile(file);
    std::remove(file.c_str());
    return bytes;
}

// Garbage, a database cut in half, a database without the table's shape we expect: each is
// kept beside the store, unchanged, and a fresh store starts.
TEST_F(UserDefaultTest, AnUnusableStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and get the fixture as an
        // argument.
        std::string (*make)(UserDefaultTest&);
    };
    const Case cases[] = {
        {"garbage",
         [](UserDefaultTest&) { return std::string("this is not a database at all, just text\n"); }},
        {"truncated",
         [](UserDefaultTest& t) {
             auto* s = UserDefault::getInstance();
             for (int i = 0; i < 2000; ++i)
                 s->setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
             s->flush();
             UserDefault::destroyInstance();
             // The 2000 values hold 200,000 bytes of text, so half the file lacks pages that the
             // database still refers to.
             std::string whole = svctest::readFile(t.storePath());
             return whole.substr(0, whole.size() / 2);
         }},
        {"zeroed header",
         [](UserDefaultTest& t) {
             auto* s = UserDefault::getInstance();
             s->setIntegerForKey("x", 1);
             s->flush();
             UserDefault::destroyInstance();
             std::string whole = svctest::readFile(t.storePath());
             // An SQLite file starts with a 100-byte header. The minimum keeps memset inside the
             // string if the file is shorter.
             std::memset(whole.data(), 0, std::min<size_t>(100, whole.size()));
             return whole;
         }},
        {"another program's database",
         [](UserDefaultTest& t) {
             // A sound database, so it has to be refused for lacking the table and not for being
             // damaged.
             return foreignDatabase(t, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1)");
         }},
        {"a kv table of another shape",
         [](UserDefaultTest& t) {
             // The table's name alone is not enough: its columns are `name` and `amount`, where
             // the store uses `key` and `value`.
             return foreignDatabase(
                 t, "CREATE TABLE kv(name TEXT, amount INTEGER); INSERT INTO kv VALUES('a', 1)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.make(*this);
        // Must come after `make`, since some cases build their bytes by running the store at this
        // same path. A journal left from that run would be applied by SQLite to the bytes written
        // next, and the case would no longer test them.
        for (const auto& f : filesStartingWith("UserDefault.sqlite")) std::remove(dir.file(f).c_str());
        svctest::writeFile(storePath(), bytes);

        svctest::LogCapture log;
        auto* s = UserDefault::getInstance();
        EXPECT_TRUE(s->isPersistent());
        EXPECT_TRUE(log.contains("started a fresh store")) << log.all();
        // The zeroed-header case had stored x as 1, so -1 shows that the new store took nothing
        // over.
        EXPECT_EQ(s->getIntegerForKey("x", -1), -1);
        s->setIntegerForKey("after", 1);
        s->flush();
        s = reopen();
        EXPECT_EQ(s->getIntegerForKey("after"), 1);
        UserDefault::destroyInstance();

        std::vector<std::string> kept = filesStartingWith("UserDefault.sqlite.corrupt-");
        std::string keptMain;
        // Journal files may have been moved aside too, so the main file is picked out by leaving
        // out names with those suffixes.
        for (const auto& k : kept)
            if (k.find("-wal") == std::string::npos && k.find("-shm") == std::string::npos) keptMain = k;
        ASSERT_FALSE(keptMain.empty());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(svctest::readFile(dir.file(keptMain)) == bytes) << "the kept file differs";
        // Clears the kept files so that the next case finds only its own.
        for (const auto& k : kept) std::remove(dir.file(k).c_str());
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeCreatedRunsInMemory) {
    // Folders cannot be created under /proc, not even by root, so opening fails whoever runs the
    // test.
    UserDefault::setStorePath("/proc/mordavel-no-such-dir/store.sqlite");
    svctest::LogCapture log;
    auto* s = UserDefault::getInstance();
    EXPECT_FALSE(s->isPersistent());
    EXPECT_TRUE(log.contains("in memory only")) << log.all();
    // No file was there to begin with, so the store must not report having moved one aside.
    EXPECT_FALSE(log.contains("kept it as")) << log.all();
    s->setIntegerForKey("coin", 10);
    s->flush();
    EXPECT_EQ(s->getIntegerForKey("coin"), 10);
}

TEST_F(UserDefaultTest, DefaultPathIsInTheWritableFolder) {
    UserDefault::setStorePath("");
    EXPECT_NE(UserDefault::getStorePath().find("UserDefault.sqlite"), std::string::npos);
}

}  // namespace

namespace {

// A store held by another process is sound: it is neither moved aside nor written over.
TEST_F(UserDefaultTest, AStoreInUseElsewhereIsLeftAlone) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 7);
    s->flush();
    UserDefault::destroyInstance();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        svctest::LogCapture log;
        s = UserDefault::getInstance();
        EXPECT_FALSE(s->isPersistent());
        EXPECT_TRUE(log.contains("in use by another process")) << log.all();
        s->setIntegerForKey("coin", 1);
        s->flush();
        // Destroyed while the lock is still held, so closing must not push the in-memory value 1
        // into the file either.
        UserDefault::destroyInstance();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.corrupt-").empty());
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coin"), 7);
}

}  // namespace

namespace {

// The journal is copied into the file by the worker as the game flushes, so at a game's pace
// (bursts of flushes, then a pause) it starts over instead of growing; `checkpoint` leaves the
// file itself holding every value (read here ignoring the journal).
TEST_F(UserDefaultTest, TheJournalIsCheckpointedOffTheFlushAndFullyOnRequest) {
    auto* s = UserDefault::getInstance();
    for (int i = 0; i < 300; ++i) s->setStringForKey("pad" + std::to_string(i), std::string(200, 'p'));
    s->flush();
    for (int i = 0; i < 4000; ++i) {
        s->setIntegerForKey("kill", i);
        s->flush();
        // These are the pauses in which the worker catches up, which lets the journal start over.
        if (i % 100 == 0) s->waitForBackgroundCheckpoint();
    }
    struct stat st {};
    ASSERT_EQ(::stat((storePath() + "-wal").c_str(), &st), 0);
    // With one 4096-byte page and its 24-byte frame header per flush, 4000 flushes would take
    // 16,480,000 bytes, about twice the limit of 8,388,608.
    EXPECT_LT(st.st_size, 8 << 20) << "the journal grows without checkpoints (to 16 MB here)";

    s->setIntegerForKey("last", 1);
    // No flush comes before this, so `checkpoint` has to take in the pending "last" as well. The
    // copying is the worker's, hence the wait before the file is read.
    s->checkpoint();
    s->waitForBackgroundCheckpoint();
    sqlite3* db = nullptr;
    // `immutable=1` makes SQLite read the main file alone, without journal or locks, although the
    // store still has it open. Such parameters work only with SQLITE_OPEN_URI.
    const std::string uri = "file:" + storePath() + "?mode=ro&immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* st2 = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key IN ('kill', 'last') ORDER BY key", -1,
                                 &st2, nullptr),
              SQLITE_OK);
    // Ordered by key, "kill" comes before "last": the first row is the loop's final 3999, the
    // second is 1.
    ASSERT_EQ(sqlite3_step(st2), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st2, 0), 3999);
    ASSERT_EQ(sqlite3_step(st2), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st2, 0), 1);
    sqlite3_finalize(st2);
    sqlite3_close(db);
}

}  // namespace

namespace {

// The commit hook is a lambda without captures, so it reports through these globals. A test that
// counts has to reset the counter first.
int gHookedCommits = 0;
int gLastCommitNumber = 0;

// A flush answers whether its change reached the file: false while commits fail (and the store
// then says it is not persistent), true again once one succeeds, and that one stores what the
// failed ones held.
TEST_F(UserDefaultTest, AFailedCommitIsReportedAndTheNextGoodOneStoresItsChanges) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 1);
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(s->isPersistent());

    UserDefault::setCommitsFailForTesting(true);
    s->setIntegerForKey("coin", 2);
    s->setIntegerForKey("jewel", 5);
    // The answers are kept in locals and checked only once commits work again, so no check runs
    // with the static switch still on.
    const bool failed = s->flush();
    s->deleteValueForKey("coin");
    const bool failedAgain = s->flush();
    const bool persistentWhileFailing = s->isPersistent();
    UserDefault::setCommitsFailForTesting(false);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failedAgain);
    EXPECT_FALSE(persistentWhileFailing);
    EXPECT_EQ(s->getIntegerForKey("jewel"), 5) << "memory keeps the change";

    // Nothing was set since the failures, yet this flush has work to do. The file still holds coin
    // 1; the failed flushes left a deleted coin and jewel 5 to be written, which is what the
    // reopen finds.
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(s->isPersistent());
    s = reopen();
    EXPECT_FALSE(s->isKeyPresent("coin"));
    EXPECT_EQ(s->getIntegerForKey("jewel"), 5);
}

// Inside a batch a flush commits nothing and answers whether the store can write; the outermost
// batch's commit ends it early with the answer of a flush, and its end then does nothing more.
TEST_F(UserDefaultTest, ABatchCommitsOnceAndAnswersForIt) {
    auto* s = UserDefault::getInstance();
    gHookedCommits = 0;
    UserDefault::setBeforeCommitHookForTesting([](int n) {
        ++gHookedCommits;
        gLastCommitNumber = n;
    });
    {
        UserDefault::Batch outer;
        s->setIntegerForKey("a", 1);
        EXPECT_TRUE(s->flush());
        {
            UserDefault::Batch inner;
            s->setIntegerForKey("b", 2);
            // The outer batch is still open, so this commits nothing; the hook count below stays
            // at 0.
            EXPECT_TRUE(inner.commit());
            EXPECT_TRUE(inner.commit()) << "a second commit is a no-op";
        }
        EXPECT_EQ(gHookedCommits, 0);
        EXPECT_TRUE(outer.commit());
        EXPECT_EQ(gHookedCommits, 1);
        s->setIntegerForKey("c", 3);  // after the batch ended: an ordinary change
    }
    EXPECT_EQ(gHookedCommits, 1) << "the batch's end committed again";
    const int first = gLastCommitNumber;
    // Stores "c", which was set after the outer commit. The number rises by exactly one, so no
    // commit slipped in when the batch went out of scope.
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(gLastCommitNumber, first + 1);

    UserDefault::setCommitsFailForTesting(true);
    bool answered;
    {
        UserDefault::Batch batch;
        s->setIntegerForKey("d", 4);
        answered = batch.commit();
    }
    const bool insideAfterFailure = [&] {
        UserDefault::Batch batch;
        // The answer is fixed before `batch` is destroyed, so it comes from the earlier failure
        // and not from anything done as this batch ends.
        return s->flush();
    }();
    UserDefault::setCommitsFailForTesting(false);
    UserDefault::setBeforeCommitHookForTesting(nullptr);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(insideAfterFailure) << "a store whose last commit failed cannot promise a write";
    // With commits working again, this covers "d", whose own batch could not store it.
    EXPECT_TRUE(s->flush());
    s = reopen();
    for (const char* k : {"a", "b", "c", "d"}) EXPECT_TRUE(s->isKeyPresent(k)) << k;
}

TEST_F(UserDefaultTest, ABatchWritesTheLastValueOfEachKeyItChangedEvenWhenTheStoreClosesInIt) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("gone", 1);
    s->setStringForKey("kept", "before");
    ASSERT_TRUE(s->flush());
    {
        UserDefault::Batch batch;
        for (int i = 1; i <= 3; ++i) {
            s->setIntegerForKey("count", i);
            EXPECT_TRUE(s->flush());
        }
        s->deleteValueForKey("gone");
        s->setStringForKey("kept", "after");
        EXPECT_EQ(s->getIntegerForKey("count"), 3) << "reads see the batch's changes at once";
        EXPECT_TRUE(batch.commit());
    }
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("count"), 3);
    EXPECT_FALSE(s->isKeyPresent("gone"));
    EXPECT_EQ(s->getStringForKey("kept"), "after");
    {
        UserDefault::Batch batch;
        s->setIntegerForKey("count", 4);
        // The change to 4 has to be written by the closing itself. `batch` goes out of scope
        // afterwards, with no instance alive, and must cope with that; `s` is dangling until the
        // reopen.
        UserDefault::destroyInstance();  // the app closes the store inside a batch
    }
    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("count"), 4);
}

TEST_F(UserDefaultTest, AStoreInMemoryNeverClaimsADurableFlush) {
    UserDefault::setStorePath("/proc/mordavel-no-such-dir/store.sqlite");
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 10);
    EXPECT_FALSE(s->flush());
    UserDefault::Batch batch;
    // In a store with a working file the same call inside a batch answers true before anything is
    // committed; here there is no file to promise a write to.
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(batch.commit());
}

}  // namespace
