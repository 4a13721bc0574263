// The boxes in the host: the hub's box entry opens "box", the first day's free box and a rare
// box for a video are opened and claimed, and once the clock has moved past the video
// cool-down the box offers its video again.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "host/HostScript.cpp"
#include "support/HostFixture.h"

namespace {

using HostBox = HostTest;

TEST_F(HostBox, AFreeBoxAndAVideoBoxThenTheVideoIsOfferedAgain) {
    quietSave();
    const int rc = runHost(
        HOST_TO_HUB
        "+2 tap Mainmenu/bt30; wait form box 60;"
        "+2 tap box/bt4; wait form lunpan_2_1 60; +2 tap lunpan_2_1/bt1;"
        "+5 tap box/bt7; wait form lunpan_2_1 60; +2 tap lunpan_2_1/bt1;"
        "+5 clock +1800; +70 wait",
        "", "{\"network\": true, \"rewardAd\": true, \"rewardSuccess\": true}");
    ASSERT_EQ(rc, 0) << dump();

    const int clock = find("input clock +1800");
    ASSERT_GE(clock, 0) << dump();
    EXPECT_GE(find("ShopVideo_show", clock), 0) << dump();

    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
    eng::UserDefault* store = eng::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("debriscount", -1), 0);
    EXPECT_EQ(store->getIntegerForKey("shopWatchAdCount", -1), 4);
    EXPECT_EQ(store->getIntegerForKey("accOpenBoxCount", -1), 2);
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
}

// The app ends while the opening shows its reward: the next start gives it, once.
TEST_F(HostBox, ABoxLeftUnclaimedIsGivenAtTheNextStart) {
    quietSave();
    ASSERT_EQ(runHost(HOST_TO_HUB
                      "+2 tap Mainmenu/bt30; wait form box 60; +2 tap box/bt4; wait form lunpan_2_1 60"),
              0)
        << dump();
    ASSERT_EQ(saved("debriscount"), "0");
    const std::string type = saved("unclaimedRewardType");
    const std::string amount = saved("unclaimedRewardNum");
    ASSERT_NE(amount, "0") << "the drawn reward is saved with the opening";
    ASSERT_NE(amount, "<none>");

    // The key each goods code of the sample's common box is kept under.
    const std::map<std::string, std::string> keys = {
        {"0", "coin"}, {"1", "jewel"}, {"4", "propFire3Count"}, {"7", "chipCount0"}};
    ASSERT_EQ(keys.count(type), 1u) << "not a goods code of the common box: " << type;
    const std::string key = keys.at(type);
    auto held = [&] {
        const std::string value = saved(key);
        return value == "<none>" ? 0 : std::stoi(value);
    };
    const int before = held();
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runHost("wait form title"), 0) << dump();
        EXPECT_EQ(saved("unclaimedRewardNum"), "0");
        EXPECT_EQ(held(), before + std::stoi(amount)) << "run " << run;
    }
}

TEST(BoxScript, TheClockMovesOnByWholeSecondsOnly) {
    std::vector<host::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(host::parseScript("+5 clock +1800", "s", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, host::ScriptCommand::Kind::Clock);
    EXPECT_EQ(cmds[0].seconds, 1800);
    for (const char* bad : {"clock", "clock 1800", "clock +", "clock -5", "clock +1.5", "clock +1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(host::parseScript(bad, "s", cmds, error));
        EXPECT_NE(error.find("clock needs '+SECONDS'"), std::string::npos) << error;
    }
}

}  // namespace
