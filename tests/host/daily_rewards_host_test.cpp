// The day's rewards in the host, from a first-day save without tutorials: a new player's gift
// leads through its reward pop-up to the sign-in calendar, then the quest screen's login task
// and its first experience box; the save holds every claim.
#include <string>

#include "support/HostFixture.h"

namespace {

using HostDailyRewards = HostTest;

TEST_F(HostDailyRewards, SevenDayGiftSignInTaskAndBox) {
    ASSERT_EQ(runHost("wait form title"), 0) << dump();
    sql("INSERT OR REPLACE INTO kv(key, value) VALUES('isSkipTeach', 1)");
    ASSERT_EQ(saved("isSkipTeach"), "1");

    const int rc = runHost(
        HOST_TO_HUB
        "+5 tap Mainmenu/bt25; wait form qiri1 60;"
        "+2 tap qiri1/bt2; wait form dailybox 60; +2 tap dailybox/bt1; wait form login 60;"
        "+2 tap login/bt2; wait form dailybox 60; +2 tap dailybox/bt1;"
        "+5 tap Mainmenu/bt18; wait form quest 60;"
        "+2 tap daily/bt4; wait form dailybox 60; +2 tap dailybox/bt1;"
        "+5 tap daily/bt1; wait form dailybox 60; +5 wait");
    ASSERT_EQ(rc, 0) << dump() << log();

    const int gift = find("popup open qiri1");
    ASSERT_GE(gift, 0) << dump();
    const int calendar = find("popup open login", gift);
    ASSERT_GE(calendar, 0) << dump();
    EXPECT_GE(find("popup open quest", calendar), 0) << dump();
    EXPECT_EQ(find("popup open yueka"), -1) << dump();

    EXPECT_EQ(saved("hassignintoday"), "1");
    EXPECT_EQ(saved("signinindex"), "1");
    EXPECT_EQ(saved("sevenDay"), "1");
    const std::string tasks = saved("dailytaskcomplete");
    ASSERT_FALSE(tasks.empty());
    EXPECT_EQ(tasks.back(), '1') << tasks << ": the login task";
    const std::string boxes = saved("accdailytaskreward");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), '1') << boxes << ": box 0";
}

}  // namespace
