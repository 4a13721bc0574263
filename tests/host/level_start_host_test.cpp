// A story level started from its panel in the host: from the hub into the story map, level 1's
// panel, its start button, then the fade into the battle scene and the battle running there.
#include <string>

#include "support/HostFixture.h"

namespace {

using HostLevelStart = HostTest;

TEST_F(HostLevelStart, Level1StartsFromItsPanelAndTheBattleRuns) {
    // The hub's first tutorial passes a tap on the story button once its step has run 60 frames;
    // the map's first tutorial is skipped by its button (top right); level 1 stands at (300, 250).
    const int rc = runHost(
        HOST_TO_HUB
        "+70 tap Mainmenu/bt6; wait scene MapScene 60; wait form stage 10; +120 tap 975 1820;"
        "+5 tap 300 250; wait form prepare 30; +5 tap prepare/bt8; +1 tap prepare/bt8;"
        "wait scene GameScene 120; +120 wait");
    ASSERT_EQ(rc, 0) << dump() << log();
    const int start = find("input tap prepare/bt8");
    ASSERT_GE(start, 0) << dump();
    const int fade = find("fade GameScene", start);
    ASSERT_GE(fade, 0) << dump();
    EXPECT_EQ(find("fade GameScene", fade + 1), -1) << "one start, one fade\n" << dump();
    const int battle = find("scene GameScene", fade);
    ASSERT_GE(battle, 0) << dump();
    EXPECT_GE(find("form open battle", start), 0) << dump();
    EXPECT_EQ(find("scene LoadingScene", start), -1) << "the panel hands over straight to the battle\n"
                                                     << dump();
    // The battle runs: its first wave's banner comes up.
    EXPECT_GE(find("popup open wave", battle), 0) << dump();
    EXPECT_EQ(find("script error"), -1) << dump();
}

}  // namespace
