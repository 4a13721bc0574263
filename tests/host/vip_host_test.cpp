// VIP and the seasonal offer in the host: the hub's VIP entry opens "vip", the free-VIP tab's
// first step lifts the new player to grade 1 and shows "VIPinfo", and after closing, the hub's
// seasonal entry sells its first pack through the desktop bridge.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

using HostVip = HostTest;

TEST_F(HostVip, AFreeStepRaisesTheGradeAndASeasonalPackIsBought) {
    quietSave();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt29; wait form vip 60;"
        "+2 tap vip/bt1; +5 tap vip_2/bt3; wait form VIPinfo 60;"
        "+2 tap VIPinfo/bt1; +5 tap vip/bt3; +5 tap Mainmenu/bt28; wait form gift1 60;"
        "+2 tap gift1/bt1; wait form dailybox 60",
        "", "{\"payResult\": 0}");
    ASSERT_EQ(rc, 0) << dump();
    const int vip = find("popup open vip");
    ASSERT_GE(vip, 0) << dump();
    const int info = find("popup open VIPinfo", vip);
    ASSERT_GE(info, 0) << dump();
    const int pay = find("bridge pay(25)", info);
    ASSERT_GE(pay, 0) << dump();

    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    const std::string freeVip = store->getStringForKey("freeVipProgress", "");
    ASSERT_FALSE(freeVip.empty());
    EXPECT_EQ(freeVip.back(), '1');  // highest bit first: bit 0 is the last
    EXPECT_EQ(store->getIntegerForKey("vipGrade", 0), 1);
    const std::string seasonal = store->getStringForKey("halloweenGift", "");
    ASSERT_FALSE(seasonal.empty());
    EXPECT_EQ(seasonal.back(), '1');
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

}  // namespace
