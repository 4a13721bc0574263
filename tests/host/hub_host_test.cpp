// The hub in the host: from the title into the hub, a locked mode entry shows the star notice
// and its OK closes it.
#include "support/HostFixture.h"

namespace {

using HostHub = HostTest;

TEST_F(HostHub, ALockedModeEntryShowsTheNoticeAndItsOkClosesIt) {
    quietSave();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt4; wait form poptips1 60;"
        "+2 tap poptips1/bt1; +5 tap Mainmenu/bt6; wait scene MapScene 60");
    ASSERT_EQ(rc, 0) << dump();

    const int hub = find("scene MainMenuScene");
    ASSERT_GE(hub, 0) << dump();
    EXPECT_GE(find("form open Mainmenu", hub), 0) << dump();
    const int notice = find("popup open poptips1", hub);
    ASSERT_GE(notice, 0) << dump();
    const int closed = find("popup close poptips1", notice);
    ASSERT_GE(closed, 0) << dump();
    // Nothing else opened over the hub, and the boss map was not entered.
    EXPECT_EQ(find("scene BossMapScene"), -1) << dump();
    EXPECT_GE(find("scene MapScene", closed), 0) << dump();
}

}  // namespace
