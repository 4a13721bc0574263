// What the store does with a file it finds at open that it cannot simply use: one that can be
// read but not written is served as it is; what SQLite would drop (an empty file with its
// journal, a journal it cannot read) is kept beside the store first.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::UserDefault;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process, as an unprivileged user when the test runs as root (root
// writes whatever the modes say). The child's report: empty when every check held.
std::string inChild(const std::function<std::string()>& body, bool dropRoot) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        if (dropRoot && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            report = "cannot drop root";
        if (report.empty()) report = body();
        const ssize_t n = ::write(fds[1], report.data(), report.size());
        ::_exit(n == static_cast<ssize_t>(report.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (child status " + std::to_string(status) + ")";
    return report;
}

class UserDefaultOpenTest : public ::testing::Test {
public:
    void SetUp() override {
        UserDefault::destroyInstance();
        UserDefault::setStorePath(storePath());
        // The unprivileged child works in this folder.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
        }
    }
    void TearDown() override {
        ::chmod(dir.path().c_str(), 0755);
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
    }
    std::string storePath() const { return dir.file("UserDefault.sqlite"); }

    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        return svctest::filesStartingWith(dir.path(), prefix);
    }

    // A store holding coin = 7 and name = "ada", closed cleanly (no journal left).
    static void writeSample() {
        auto* s = UserDefault::getInstance();
        s->setIntegerForKey("coin", 7);
        s->setStringForKey("name", "ada");
        s->flush();
        UserDefault::destroyInstance();
    }

    // As writeSample, then "late" = 1 flushed by a process that dies before closing, so the
    // value sits in the journal only.
    void writeSampleWithJournal() {
        writeSample();
        const pid_t pid = ::fork();
        if (pid == 0) {
            UserDefault::getInstance()->setIntegerForKey("late", 1);
            UserDefault::getInstance()->flush();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_GT(svctest::readFile(storePath() + "-wal").size(), 0u);
    }

    svctest::TempDir dir;
};

// Opens the store that cannot be written and checks that it is served, changes stay in memory,
// and nothing is moved aside or changed on disk.
std::string checkServedReadOnly(const std::string& path, bool withLate) {
    const std::string before = svctest::readFile(path);
    svctest::LogCapture log;
    auto* s = UserDefault::getInstance();
    std::string fault;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) fault += what + "; ";
    };
    expect(!s->isPersistent(), "claims to be persistent");
    expect(s->getIntegerForKey("coin") == 7 && s->getStringForKey("name") == "ada",
           "saved values not served");
    if (withLate) expect(s->getIntegerForKey("late") == 1, "the journal's value not served");
    expect(log.contains("can be read but not written"), "no log line saying why: " + log.all());
    expect(!log.contains("fresh store"), "started a fresh store: " + log.all());
    s->setIntegerForKey("coin", 99);
    s->flush();
    expect(s->getIntegerForKey("coin") == 99, "a change is not kept for the run");
    UserDefault::destroyInstance();
    expect(svctest::readFile(path) == before, "the file changed");
    return fault;
}

TEST_F(UserDefaultOpenTest, AReadOnlyFileIsServedAndNothingIsSaved) {
    const std::string path = storePath();
    EXPECT_EQ(inChild(
                  [&] {
                      writeSample();
                      ::chmod(path.c_str(), 0444);
                      return checkServedReadOnly(path, false);
                  },
                  true),
              "");
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.").empty());
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coin"), 7);
}

// Once the file can be written again the store saves again: the read-only run left nothing
// beside it that refuses writes (SQLite makes its side files with the store file's mode), and
// side files left read-only by an earlier run get the store file's mode back.
TEST_F(UserDefaultOpenTest, AReadOnlyThenWritableStoreSavesAgain) {
    const std::string path = storePath();
    for (const bool staleSideFiles : {false, true}) {
        SCOPED_TRACE(staleSideFiles ? "read-only side files from an earlier run" : "a read-only run");
        for (const auto& f : filesStartingWith("UserDefault")) std::remove(dir.file(f).c_str());
        EXPECT_EQ(inChild(
                      [&] {
                          writeSample();
                          std::string fault;
                          if (staleSideFiles) {
                              for (const char* side : {"-wal", "-shm"}) {
                                  svctest::writeFile(path + side, "");
                                  ::chmod((path + side).c_str(), 0444);
                              }
                          } else {
                              ::chmod(path.c_str(), 0444);
                              UserDefault::getInstance()->setIntegerForKey("coin", 99);
                              UserDefault::destroyInstance();
                              ::chmod(path.c_str(), 0644);
                          }
                          auto* s = UserDefault::getInstance();
                          if (!s->isPersistent()) fault += "not persistent; ";
                          s->setIntegerForKey("coin", 8);
                          if (!s->flush()) fault += "the flush failed; ";
                          if (!s->isPersistent()) fault += "not persistent after a flush; ";
                          UserDefault::destroyInstance();
                          if (UserDefault::getInstance()->getIntegerForKey("coin") != 8)
                              fault += "change lost; ";
                          UserDefault::destroyInstance();
                          return fault;
                      },
                      true),
                  "");
    }
}

TEST_F(UserDefaultOpenTest, AStoreInAReadOnlyFolderIsServed) {
    const std::string path = storePath();
    const std::string folder = dir.path();
    EXPECT_EQ(inChild(
                  [&] {
                      writeSample();
                      ::chmod(folder.c_str(), 0555);
                      std::string fault = checkServedReadOnly(path, false);
                      ::chmod(folder.c_str(), 0755);
                      return fault;
                  },
                  true),
              "");
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.").empty());
}

// After a crash the journal holds values the file does not: they are served too.
TEST_F(UserDefaultOpenTest, AReadOnlyStoreWithTheJournalOfACrashServesBoth) {
    const std::string path = storePath();
    const std::string folder = dir.path();
    EXPECT_EQ(inChild(
                  [&] {
                      writeSampleWithJournal();
                      for (const char* side : {"", "-wal", "-shm"}) ::chmod((path + side).c_str(), 0444);
                      ::chmod(folder.c_str(), 0555);
                      std::string fault = checkServedReadOnly(path, true);
                      ::chmod(folder.c_str(), 0755);
                      return fault;
                  },
                  true),
              "");
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.").empty());
}

// Files that can still be written in a folder that cannot: the store works and saves.
TEST_F(UserDefaultOpenTest, AWritableStoreInAReadOnlyFolderKeepsSaving) {
    const std::string folder = dir.path();
    EXPECT_EQ(inChild(
                  [&] {
                      writeSampleWithJournal();
                      ::chmod(folder.c_str(), 0555);
                      auto* s = UserDefault::getInstance();
                      std::string fault = s->isPersistent() ? "" : "not persistent; ";
                      s->setIntegerForKey("coin", 8);
                      s->flush();
                      UserDefault::destroyInstance();
                      if (UserDefault::getInstance()->getIntegerForKey("coin") != 8) fault += "change lost; ";
                      UserDefault::destroyInstance();
                      ::chmod(folder.c_str(), 0755);
                      return fault;
                  },
                  true),
              "");
}

TEST_F(UserDefaultOpenTest, AStoreOfAnotherOwnerIsServedAndNothingIsSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the store another owner needs root";
    writeSample();  // as root: the unprivileged child cannot write it
    const std::string path = storePath();
    EXPECT_EQ(inChild([&] { return checkServedReadOnly(path, false); }, true), "");
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.").empty());
}

TEST_F(UserDefaultOpenTest, AnEmptyStoreFileIsKeptWithItsJournal) {
    for (bool withJournal : {false, true}) {
        SCOPED_TRACE(withJournal ? "with a journal" : "alone");
        for (const auto& f : filesStartingWith("UserDefault")) std::remove(dir.file(f).c_str());
        std::string journal;
        if (withJournal) {
            writeSampleWithJournal();
            journal = svctest::readFile(storePath() + "-wal");
        }
        svctest::writeFile(storePath(), "");

        svctest::LogCapture log;
        auto* s = UserDefault::getInstance();
        EXPECT_TRUE(s->isPersistent());
        EXPECT_TRUE(log.contains(withJournal ? "is empty but has a journal of" : "is empty; kept it as"))
            << log.all();
        s->setIntegerForKey("after", 1);
        s->flush();
        UserDefault::destroyInstance();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("after"), 1);
        UserDefault::destroyInstance();

        const std::vector<std::string> kept = filesStartingWith("UserDefault.sqlite.empty-");
        auto endsWith = [](const std::string& s, const char* tail) {
            return s.size() > 4 && s.compare(s.size() - 4, 4, tail) == 0;
        };
        int journals = 0, mains = 0;
        for (const auto& k : kept) {
            if (endsWith(k, "-shm") || endsWith(k, "-alt")) continue;
            const bool isJournal = endsWith(k, "-wal");
            (isJournal ? journals : mains) += 1;
            EXPECT_EQ(svctest::readFile(dir.file(k)), isJournal ? journal : "") << k;
        }
        EXPECT_EQ(mains, 1) << log.all();
        EXPECT_EQ(journals, withJournal ? 1 : 0) << log.all();
        for (const auto& k : kept) std::remove(dir.file(k).c_str());
    }
}

TEST_F(UserDefaultOpenTest, AnUnreadableJournalIsKeptAndTheStoreOpensWithoutIt) {
    writeSample();
    const std::string garbage(5000, 'g');
    svctest::writeFile(storePath() + "-wal", garbage);

    svctest::LogCapture log;
    auto* s = UserDefault::getInstance();
    EXPECT_TRUE(s->isPersistent());
    EXPECT_EQ(s->getIntegerForKey("coin"), 7);
    EXPECT_TRUE(log.contains("cannot be read; kept it as")) << log.all();
    EXPECT_FALSE(log.contains("fresh store")) << log.all();
    const std::vector<std::string> kept = filesStartingWith("UserDefault.sqlite-wal.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(svctest::readFile(dir.file(kept[0])), garbage);
}

// A sound journal is used as it is, whatever its byte order: nothing is kept aside.
TEST_F(UserDefaultOpenTest, ASoundJournalIsUsed) {
    writeSampleWithJournal();
    svctest::LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("late"), 1);
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite-wal.").empty()) << log.all();
    EXPECT_TRUE(filesStartingWith("UserDefault.sqlite.").empty()) << log.all();
}

}  // namespace
