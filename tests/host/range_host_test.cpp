// The whole range in one host run, from a save made on its first day with tutorials skipped and
// a local gift-code server reached through the server address setting: the day's pop-ups, the
// quest screen, the hangar, two purchases and two stray payment results, both boxes, both
// spins, a free-VIP step, two gift codes and the hangar hint. Every grant is read back from the
// saved store, and the trace holds the pop-ups and bridge calls in the order they came.
#include <atomic>
#include <string>
#include <vector>

#include "shell/support/game_server.h"
#include "support/HostFixture.h"

namespace {

using Reply = shelltest::GameServer::Reply;

constexpr const char* kRedeem = "/api/Redcode/authRedCode";
// 2026-12-29 10:00 UTC: the engine clock, and with it the seed of every draw, is pinned so that
// the boxes and the wheel draw the same goods on every run.
constexpr const char* kClock = "--clock 1798538400";

constexpr const char* kScript =
    // The day's chain: the seven-day gift, its reward, the sign-in calendar, its reward.
    HOST_TO_HUB
    "wait form qiri 60; +2 tap qiri/bt3; wait form dailybox 60; +2 tap dailybox/bt1;"
    "wait form login 60; +2 tap login/bt2; wait form dailybox 60; +2 tap dailybox/bt1;"
    // The login task and experience box 0.
    "+5 tap Mainmenu/bt18; wait form quest 60; +2 tap daily/bt4; wait form dailybox 60; +2 tap dailybox/bt1;"
    "+5 tap daily/bt1; wait form dailybox 60; +2 tap dailybox/bt1; +2 tap quest/bt1;"
    // A coin upgrade of plane 0, then wingman 0 bought with coins on the left tab and equipped.
    "+5 tap Mainmenu/bt7; wait form upgrade 60; +20 tap upgrade/bt11; +10 tap upgrade/bt4;"
    "+20 tap upgrade/bt18; wait form DB_AD 60; +5 tap DB_AD/bt1; +5 tap upgrade/bt9; +10 tap upgrade/bt13;"
    // 120 jewels and 2000 chips paid through the bridge; then a result for a bill already paid
    // and one for a bill never asked for.
    "+5 tap Mainmenu/bt10; wait form store 60; +2 tap store_1/bt2; wait form dailybox 60; +2 tap "
    "dailybox/bt1;"
    "+5 tap store/bt5; +5 tap store_3/bt1; wait form dailybox 60; +2 tap dailybox/bt1;"
    "+5 payresult 3 0; +5 payresult 99 0; +5 tap store/bt7;"
    // The free box and a box for a video.
    "+2 tap Mainmenu/bt30; wait form box 60; +2 tap box/bt4; wait form lunpan_2_1 60; +2 tap lunpan_2_1/bt1;"
    "+5 tap box/bt7; wait form lunpan_2_1 60; +2 tap lunpan_2_1/bt1; +5 tap box/bt3;"
    // A free spin and a video spin, then an hour later the wheel is closed.
    "+5 tap Mainmenu/bt16; wait form lunpan 60; +2 tap wheel/bt3; wait form dailybox 1200; +2 tap "
    "dailybox/bt1;"
    "+5 tap wheel/bt5; wait form dailybox 1200; +2 tap dailybox/bt1; +5 clock +3600; +60 tap lunpan/bt3;"
    // The first free-VIP step.
    "+2 tap Mainmenu/bt29; wait form vip 60; +2 tap vip/bt1; +5 tap vip_2/bt3; wait form VIPinfo 60;"
    "+2 tap VIPinfo/bt1; +5 tap vip/bt3;"
    // A code the server grants, then one it answers with junk (the waits are long: the answers
    // come over loopback in real time, the frames as fast as the host runs).
    "+5 tap Mainmenu/bt31; wait form codegift 60; +2 type codegift/tb2 SPRING 2026; +2 tap codegift/bt2;"
    "wait form dailybox 300000; +2 tap dailybox/bt1;"
    "+5 type codegift/tb2 JUNK; +2 tap codegift/bt2; wait form poptips1 300000; +2 tap poptips1/bt1;"
    "+5 tap codegift/bt1;"
    // The hangar hint's box button.
    "+5 tap Mainmenu/bt7; wait form upgrade 60; +20 tap upgrade/bt21; wait form upgradeH 60;"
    "+2 tap upgradeH/bt1; wait form box 60; +10 wait";

using HostRange = HostTest;

TEST_F(HostRange, TheWholeRangeFromAFirstDaySave) {
    shelltest::GameServer server;
    std::atomic<int> codes{0};
    server.on(kRedeem, [&codes](const shelltest::GameServer::Seen&) {
        if (codes++ == 0)
            return Reply{200, R"({"status":200,"data":[{"goods_id":"0","goods_num":"500"},)"
                              R"({"goods_id":1,"goods_num":"10"}],"error":""})"};
        return Reply{200, "<html>not a gift</html>", "text/html"};
    });

    // One start makes the first day's save; the seed skips the tutorials and makes the player
    // one of an earlier version, whose seven-day gifts are "qiri".
    ASSERT_EQ(runHost("wait form title", kClock), 0) << dump();
    seed("isSkipTeach", "1");
    seed("isOldUser", "1");
    ASSERT_EQ(saved("sevenDaySign"), "0");
    ASSERT_EQ(saved("hassignintoday"), "0");
    ASSERT_EQ(saved("coin"), "<none>");

    environment = "MORDAVEL_SERVER_URL=" + server.base();
    const int rc = runHost(kScript, kClock,
                           R"({"network": true, "rewardAd": true, "rewardSuccess": true, "payResult": 0})");
    ASSERT_EQ(rc, 0) << dump() << log();
    EXPECT_EQ(missedLookups(), "");

    // The trace, in order.
    const std::vector<std::string> order = {
        "scene MainMenuScene",
        "popup open qiri",
        "popup open dailybox",
        "popup close qiri",
        "popup open login",
        "popup open dailybox",
        "popup close login",
        "popup open quest",
        "popup open dailybox",
        "popup open dailybox",
        "popup close quest",
        "popup open upgrade",
        "bridge trackEvent(\"upgrade_plane\"",
        "popup open DB_AD",
        "popup close upgrade",
        "popup open store",
        "bridge pay(3)",
        "popup open dailybox",
        "bridge pay(9)",
        "popup open dailybox",
        "input payresult 3 0",
        "input payresult 99 0",
        "popup close store",
        "popup open box",
        "popup open lunpan_2_1",
        "bridge showRewardAd(\"freevideo\", 1)",
        "popup open lunpan_2_1",
        "popup close box",
        "popup open lunpan",
        "popup open dailybox",
        "bridge showRewardAd(\"freevideo\", 2)",
        "popup open dailybox",
        "input clock +3600",
        "popup close lunpan",
        "popup open vip",
        "popup open VIPinfo",
        "popup close vip",
        "popup open codegift",
        "input type codegift/tb2 SPRING 2026",
        "popup open dailybox",
        "input type codegift/tb2 JUNK",
        "popup open poptips1",
        "popup close codegift",
        "popup open upgrade",
        "popup open upgradeH",
        "popup close upgrade",
        "popup close upgradeH",
        "popup open box",
    };
    std::vector<int> at;
    int from = 0;
    for (const std::string& line : order) {
        const int found = find(line, from);
        ASSERT_GE(found, 0) << "'" << line << "' after trace line " << from << "\n" << dump();
        at.push_back(found);
        from = found + 1;
    }
    auto between = [&](const std::string& text, int first, int last) {
        const int found = find(text, first);
        return found >= 0 && found < last;
    };
    const int strayFrom = at[20], strayTo = at[22];
    EXPECT_FALSE(between("popup open", strayFrom, strayTo)) << "stray results open nothing\n" << dump();
    EXPECT_FALSE(between("bridge pay(", at[19] + 1, static_cast<int>(trace.size()))) << dump();
    const int junkFrom = at[40], junkTo = at[41];
    EXPECT_FALSE(between("popup open dailybox", junkFrom, junkTo)) << "the junk answer grants nothing\n"
                                                                   << dump();
    // The hint leaves the box pop-up alone on the hub.
    EXPECT_FALSE(between("popup open", at[47] + 1, static_cast<int>(trace.size()))) << dump();
    EXPECT_FALSE(between("popup close", at[47] + 1, static_cast<int>(trace.size()))) << dump();

    // Both codes went to the server as typed, with the app id and the uid.
    const auto seen = server.seen(kRedeem);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].field("redcode"), "SPRING 2026");
    EXPECT_EQ(seen[1].field("redcode"), "JUNK");
    for (const auto& s : seen) {
        EXPECT_FALSE(s.field("appid").empty()) << s.body;
        EXPECT_FALSE(s.field("uid").empty()) << s.body;
    }

    // The daily chain: day 1 of the seven-day gifts (1000 coins), sign-in day 1 (500 coins), the
    // login task (5 jewels), experience box 0 (1000 coins, 10 jewels).
    EXPECT_EQ(saved("sevenDaySign"), "1");
    EXPECT_EQ(saved("sevenDay"), "1");
    EXPECT_EQ(saved("hassignintoday"), "1");
    EXPECT_EQ(saved("signinindex"), "1");
    EXPECT_EQ(saved("dailytaskcomplete").back(), '1');
    EXPECT_EQ(saved("accdailytaskreward"), "001");
    // The hangar: plane 0 at level 1 for 800 coins; wingman 0 (whose price is 0 coins) owned
    // and flying on the left.
    EXPECT_EQ(saved("planepowerlevel0"), "1");
    EXPECT_EQ(saved("costCoinCount"), "800");
    EXPECT_EQ(saved("wingmanunclockstatus"), "00000001");
    EXPECT_EQ(saved("isuseleftwingman"), "0");
    // The purchases, each once; nothing is left waiting for a result.
    EXPECT_EQ(saved("buyDiamond1Count"), "120");
    EXPECT_EQ(saved("chipCount0"), "2000");
    EXPECT_EQ(saved("payRequests"), "");
    // Both boxes and one of the day's shop videos; the free box, taken at the pinned time, is
    // back when the hint opens "box" an hour later.
    EXPECT_EQ(saved("normalboxtime"), "1798538400");
    EXPECT_EQ(saved("debriscount"), "1");
    EXPECT_EQ(saved("openboxcount"), "2");
    EXPECT_EQ(saved("accOpenBoxCount"), "2");
    EXPECT_EQ(saved("shopWatchAdCount"), "4");
    // Both spins, the free one used.
    EXPECT_EQ(saved("palylottery"), "2");
    EXPECT_EQ(saved("accplayluckycount"), "2");
    EXPECT_EQ(saved("isusefreelottery"), "0");
    EXPECT_EQ(saved("watchAds"), "2");
    // The free-VIP step: bit 0 and grade 1.
    EXPECT_EQ(saved("freeVipProgress"), "000000000000000000000001");
    EXPECT_EQ(saved("vipGrade"), "1");
    // The money: the chain's 2500 coins and 15 jewels, less the upgrade's 800 coins, the 120
    // jewels bought, the code's 500 coins and 10 jewels, and what the boxes and spins drew with
    // the pinned seed (2300 coins, 2 fire-power props, no jewels).
    EXPECT_EQ(saved("coin"), std::to_string(2500 - 800 + 500 + 2300));
    EXPECT_EQ(saved("jewel"), std::to_string(15 + 120 + 10));
    EXPECT_EQ(saved("propFire3Count"), "2");
}

}  // namespace
