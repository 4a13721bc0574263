// A lost story level in the host: level 2 of the sample, which no untouched plane lives
// through, on a save whose top level is 2. The revive dialog counts down, the defeat screen
// follows, and its retry brings back the story map with the level's panel open.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

using HostReviveDefeat = HostTest;

int frameOf(const std::string& line) {
    return std::stoi(line.substr(1));
}

TEST_F(HostReviveDefeat, Level2IsLostTheCountdownRunsOutAndRetryReopensItsPanel) {
    {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setIntegerForKey("normalTopLevel", 2);
        store->setStringForKey("ispassmode0", "001");    // level 1 cleared on normal
        store->setStringForKey("propteachlevel", "11");  // the map's tutorials seen
        store->flush();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    const int rc = runHost(
        "wait scene CoverScene 2000; +10 battle story 2; wait scene GameScene 600; wait form revive 1200;"
        "wait form defeat 600; +30 tap defeat/bt4; wait scene MapScene 60; wait form prepare 30",
        "--clock 1800000000");
    ASSERT_EQ(rc, 0) << dump() << log();
    const int revive = find("popup open revive", find("scene GameScene"));
    ASSERT_GE(revive, 0) << dump();
    const int defeat = find("popup open defeat", revive);
    ASSERT_GT(defeat, revive) << dump();
    // Nothing was tapped: the countdown of 100 at 15 a second ran out after 400 frames.
    EXPECT_EQ(frameOf(trace[size_t(defeat)]) - frameOf(trace[size_t(revive)]), 400) << dump();
    EXPECT_EQ(find("popup open defeat", defeat + 1), -1) << "the run ends once\n" << dump();
    const int retry = find("input tap defeat/bt4", defeat);
    ASSERT_GT(retry, defeat) << dump();
    const int map = find("scene MapScene", retry);
    ASSERT_GT(map, retry) << dump();
    EXPECT_GE(find("popup open prepare", map), 0) << "the map reopens the level's panel\n" << dump();
    EXPECT_EQ(find("popup open poptips1", map), -1) << dump();
}

}  // namespace
