// The battle screens in the host, from a fresh save: story level 1 started from its panel on
// the story map and won, "victory" and its continue back to the story map with the next level's
// panel open; and a run paused and left by back to the story map.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

using HostBattleScreens = HostTest;

constexpr const char* kPinnedClock = "--clock 1800000000";
// From the title through the hub (whose first tutorial passes a tap on the story button after
// 60 frames) into the story map, past its first tutorial (its skip button takes taps after 60
// frames), level 1's panel and its start.
constexpr const char* kStartLevel1 =
    HOST_TO_HUB
    "+70 tap Mainmenu/bt6; wait scene MapScene 60; wait form stage 10;"
    "+120 tap 975 1820; +5 tap 300 250; wait form prepare 30;"
    "+10 tap prepare/bt8; wait scene GameScene 300;";

TEST_F(HostBattleScreens, AWonLevelLeadsOnToTheNextLevelsPanel) {
    const int rc =
        runHost(std::string(kStartLevel1) +
                    "wait form victory 3000; +90 tap victory/bt6; wait scene MapScene 60; +30 wait",
                kPinnedClock);
    ASSERT_EQ(rc, 0) << dump() << log();
    const int battle = find("scene GameScene");
    ASSERT_GE(battle, 0) << dump();
    const int won = find("popup open victory", battle);
    ASSERT_GT(won, find("battle end form victory", battle)) << dump();
    const int map = find("scene MapScene", won);
    ASSERT_GT(map, find("input tap victory/bt6", won)) << dump();
    EXPECT_GE(find("popup open prepare", map), 0) << dump();

    // The win is saved: level 1 cleared on normal and level 2 open.
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("normalTopLevel", 0), 2);
    EXPECT_EQ(store->getStringForKey("ispassmode0", ""), "001");
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

TEST_F(HostBattleScreens, APausedRunLeftByBackReturnsToTheStoryMap) {
    // The pause button takes taps once the plane has flown in.
    const int rc = runHost(std::string(kStartLevel1) +
                               "+200 tap battle/bt1; wait form pause 10; +30 tap pause/bt3;"
                               "wait scene MapScene 30; +30 wait",
                           kPinnedClock);
    ASSERT_EQ(rc, 0) << dump() << log();
    const int battle = find("scene GameScene");
    const int paused = find("popup open pause", battle);
    ASSERT_GT(paused, battle) << dump();
    const int map = find("scene MapScene", paused);
    ASSERT_GT(map, paused) << dump();
    EXPECT_EQ(find("battle end form", battle), -1) << "an abandoned run has no end\n" << dump();
    EXPECT_EQ(find("popup open prepare", map), -1) << "nothing to reopen\n" << dump();
}

}  // namespace
