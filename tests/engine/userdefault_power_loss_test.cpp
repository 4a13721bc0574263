// A power loss right after the journal started over: the disk may keep some of the new
// generation's blocks but not its header. The store then reads the previous generation (whole,
// and already copied into the store file), never an older one whose frames were partly written
// over. The disk after the loss is put together from copies of the files taken on the way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::UserDefault;

constexpr int kKeys = 40;

std::string keyOf(int i) {
    return "k" + std::to_string(i);
}

// Every key set to `value`, one flush each; then the worker copies all of it into the store
// file, so that the next flush starts the journal over.
void generation(UserDefault* s, int value) {
    for (int i = 0; i < kKeys; ++i) {
        s->setIntegerForKey(keyOf(i), value);
        ASSERT_TRUE(s->flush());
    }
}

void copyAll(UserDefault* s) {
    s->checkpoint();
    s->waitForBackgroundCheckpoint();
}

TEST(UserDefaultPowerLoss, AJournalRestartWhoseHeaderWasLostFallsBackToTheWholePreviousGeneration) {
    svctest::TempDir dir;
    const std::string path = dir.file("UserDefault.sqlite");
    const std::string files[] = {path, path + "-wal", path + "-wal-alt"};
    std::map<std::string, std::string> firstDone, beforeRestart, afterRestart;

    UserDefault::setStorePath(path);
    auto* s = UserDefault::getInstance();
    // Three generations: 1 and 3 in one journal file, 2 in the other.
    generation(s, 1);
    copyAll(s);
    for (const auto& f : files) firstDone[f] = svctest::readFile(f);
    generation(s, 2);
    copyAll(s);
    for (const auto& f : files) beforeRestart[f] = svctest::readFile(f);
    generation(s, 3);
    s->waitForBackgroundCheckpoint();
    for (const auto& f : files) afterRestart[f] = svctest::readFile(f);
    UserDefault::destroyInstance();

    // Which file took generation 3: the one whose header changed.
    const std::string* current = nullptr;
    for (const std::string* f : {&files[1], &files[2]})
        if (afterRestart[*f].substr(0, 32) != beforeRestart[*f].substr(0, 32) && !afterRestart[*f].empty() &&
            afterRestart[*f][0] != 0)
            current = f;
    ASSERT_NE(current, nullptr) << "generation 3 wrote no new journal header";
    const std::string& previous = *current == files[1] ? files[2] : files[1];
    // Generation 3's file as the disk may hold it: its own blocks, or the first few still those
    // of generation 1 (header and frames SQLite would take as valid) with generation 3's after.
    const size_t oldPart = 32 + 5 * (24 + 4096);
    ASSERT_GT(firstDone[*current].size(), oldPart);
    ASSERT_GT(afterRestart[*current].size(), oldPart);
    const std::string partlyOld =
        firstDone[*current].substr(0, oldPart) + afterRestart[*current].substr(oldPart);
    const std::string headerWiped = std::string(32, '\0') + afterRestart[*current].substr(32);
    struct Case {
        const char* what;
        const std::string* journal;
        int expected;
    };
    for (const Case& c : {Case{"generation 1's header and first frames left", &partlyOld, 2},
                          Case{"the wiped header left", &headerWiped, 2},
                          Case{"the new header reached the disk", &afterRestart[*current], 3}}) {
        SCOPED_TRACE(c.what);
        // The store file as the checkpoint of generation 2 left it; the file of generation 2
        // whole; generation 3's file as the case has it.
        svctest::writeFile(path, afterRestart[path]);
        svctest::writeFile(previous, beforeRestart[previous]);
        svctest::writeFile(*current, *c.journal);
        std::remove((path + "-shm").c_str());

        EXPECT_EQ(svctest::integrityOf(path), "ok");
        auto* reopened = UserDefault::getInstance();
        int wrong = 0;
        for (int i = 0; i < kKeys; ++i) wrong += reopened->getIntegerForKey(keyOf(i), -1) != c.expected;
        EXPECT_EQ(wrong, 0) << "keys not at generation " << c.expected;
        UserDefault::destroyInstance();
    }
    UserDefault::setStorePath("");
}

}  // namespace
