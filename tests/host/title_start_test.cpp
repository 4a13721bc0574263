// The host played through the title screen: after the loader, the title preloads its list,
// and a scripted tap on its start button reaches the hub scene; a tap while it still loads
// does not.
#include "support/HostFixture.h"

namespace {

using HostTitle = HostTest;

TEST_F(HostTitle, ScriptedTapOnStartReachesTheHub) {
    const int rc =
        runHost("wait scene CoverScene; wait form title; +60 tap title/bt3; wait scene MainMenuScene 120");
    ASSERT_EQ(rc, 0) << dump();
    const int title = find("form open title");
    ASSERT_GE(title, 0) << dump();
    const int tap = find("tap title/bt3", title);
    ASSERT_GT(tap, title) << dump();
    const int hub = find("scene MainMenuScene", tap);
    ASSERT_GT(hub, tap) << dump();
    EXPECT_GT(find("form open Mainmenu", hub), hub) << dump();
    EXPECT_GT(find("form close title", tap), tap) << dump();
}

TEST_F(HostTitle, TapWhileTheListStillLoadsStaysOnTheTitle) {
    // The packaged list takes several frames; the button is held until it is done.
    const int rc = runHost("wait form title; +1 tap title/bt3", "--frames 90");
    ASSERT_EQ(rc, 0) << dump();
    ASSERT_GE(find("tap title/bt3"), 0) << dump();
    EXPECT_EQ(find("scene MainMenuScene"), -1) << dump();
}

}  // namespace
