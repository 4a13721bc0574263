// The wheel and the online gift in the host, from the hub's entries: a free spin and a video
// spin, each shown in its reward pop-up; the clock moved past the cool-down brings the free spin
// back; the first online gift is claimed once its minute has passed.
#include <string>

#include "support/HostFixture.h"

namespace {

using HostWheelOnline = HostTest;

TEST_F(HostWheelOnline, TwoSpinsTheFreeSpinBackAfterTheCoolDownAndTheFirstOnlineGift) {
    quietSave();

    const int rc = runHost(
        HOST_TO_HUB
        "+5 tap Mainmenu/bt16; wait form lunpan 60;"
        "+2 tap wheel/bt3; wait form dailybox 1200; +2 tap dailybox/bt1;"
        "+5 tap wheel/bt5; wait form dailybox 1200; +2 tap dailybox/bt1;"
        "+5 clock +3600; +60 tap lunpan/bt3;"
        "+5 tap Mainmenu/bt15; wait form online 60; +2 clock +60; +60 tap online/bt2; +10 wait",
        "", "{\"network\": true, \"rewardAd\": true, \"rewardSuccess\": true}");
    ASSERT_EQ(rc, 0) << dump() << log();

    const int wheel = find("popup open lunpan");
    ASSERT_GE(wheel, 0) << dump();
    const int first = find("popup open dailybox", wheel);
    ASSERT_GE(first, 0) << dump();
    const int second = find("popup open dailybox", first + 1);
    ASSERT_GE(second, 0) << dump();
    const int clock = find("input clock +3600", second);
    ASSERT_GE(clock, 0) << dump();
    EXPECT_GE(find("popup close lunpan", clock), 0) << dump();
    EXPECT_GE(find("popup open online", clock), 0) << dump();

    EXPECT_EQ(saved("palylottery"), "2");
    EXPECT_EQ(saved("accplayluckycount"), "2");
    EXPECT_EQ(saved("lotteryfreespin"), "1");
    EXPECT_EQ(saved("onlineGiftIndex"), "1");
}

}  // namespace
