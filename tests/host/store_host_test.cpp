// A purchase in the host: the hub's jewel button opens the store on its jewel page, a jewel
// pack asks the platform side to pay, the desktop bridge's answer grants it, and a result
// reported again afterwards grants nothing.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

using HostStore = HostTest;

TEST_F(HostStore, AJewelPackIsGrantedOnceForItsOnePayment) {
    quietSave();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt10; wait form store 60;"
        "+2 tap store_1/bt2; wait form dailybox 60;"
        "+5 payresult 3 0",
        "", "{\"payResult\": 0}");
    ASSERT_EQ(rc, 0) << dump();

    const int store = find("popup open store");
    ASSERT_GE(store, 0) << dump();
    const int pay = find("bridge pay(3)", store);
    ASSERT_GE(pay, 0) << dump();
    const int reward = find("popup open dailybox", pay);
    ASSERT_GE(reward, 0) << dump();
    const int again = find("input payresult 3 0", reward);
    ASSERT_GE(again, 0) << dump();
    // The second report opens nothing.
    EXPECT_EQ(find("popup open dailybox", reward + 1), -1) << dump();

    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("jewel", 0), 120);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("payRequests", "?"), "");
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

// The platform side delivers an unfinished purchase again at start-up, before the title form:
// it is granted once and its reward pop-up opens once the title screen is up.
TEST_F(HostStore, APurchaseDeliveredAtStartUpShowsItsPopUpOnTheTitle) {
    quietSave();
    seed("payRequests", "'3'");
    const int rc = runHost("payresult 3 0; wait form title; wait form dailybox 120; +5 wait");
    ASSERT_EQ(rc, 0) << dump();
    const int title = find("form open title");
    ASSERT_GE(title, 0) << dump();
    EXPECT_GE(find("popup open dailybox", title), 0) << dump();
    EXPECT_EQ(saved("jewel"), "120");
    EXPECT_EQ(saved("payRequests"), "");
    EXPECT_EQ(log().find("before a scene installed the form system"), std::string::npos) << log();
}

}  // namespace
