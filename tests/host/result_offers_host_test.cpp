// The result screens' video offers in the host, with a platform side whose videos succeed:
// story level 1 won and its video taken from "victory", and story level 2 lost, the revive
// given up and the video taken from "defeat"; each reward lists its goods in "dailybox", which
// closes. The save has levels 1 to 4 cleared on normal, so the story offers show.
#include <string>

#include "engine/platform/UserDefault.h"
#include "support/HostFixture.h"

namespace {

constexpr const char* kPinnedClock = "--clock 1800000000";
constexpr const char* kVideosSucceed =
    R"({"network": true, "rewardAd": true, "rewardSuccess": true, "remote": {"show_normalAD": true}})";

class HostResultOffers : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath((saveDir() / "UserDefault.sqlite").string());
        eng::UserDefault* store = eng::UserDefault::getInstance();
        for (int level = 0; level < 4; ++level)
            store->setStringForKey(("ispassmode" + std::to_string(level)).c_str(), "001");
        store->setIntegerForKey("normalTopLevel", 5);
        store->setStringForKey("propteachlevel", "111111111");  // the tutorials seen
        store->flush();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
    }
    // The reward's pop-up opens after the video and its close button closes it.
    void expectVideoPaid(int from, const std::string& click) {
        const int asked = find("bridge showRewardAd(\"freevideo\"", from);
        ASSERT_GT(asked, from) << dump();
        const int listed = find("popup open dailybox", asked);
        ASSERT_GT(listed, asked) << dump();
        EXPECT_GT(find("bridge trackEvent(\"" + click + "\"", asked), asked) << dump();
        EXPECT_GT(find("popup close dailybox", listed), listed) << dump();
    }
};

TEST_F(HostResultOffers, TheVictoryVideoPaysThroughTheRewardPopUp) {
    const int rc = runHost(
        "wait scene CoverScene 2000; +10 battle story 1; wait scene GameScene 600;"
        "wait form victory 3000; +30 tap victory/bt4; wait form dailybox 30;"
        "+30 tap dailybox/bt1; +30 wait",
        kPinnedClock, kVideosSucceed);
    ASSERT_EQ(rc, 0) << dump() << log();
    const int won = find("popup open victory");
    ASSERT_GE(won, 0) << dump();
    ASSERT_NO_FATAL_FAILURE(expectVideoPaid(won, "VictoryVideo_click"));
    EXPECT_GT(find("bridge trackEvent(\"level_double_rewards\"", won), won) << dump();
}

TEST_F(HostResultOffers, TheDefeatVideoPaysThroughTheRewardPopUp) {
    // Story level 2's hostile stage downs the untouched plane.
    const int rc = runHost(
        "wait scene CoverScene 2000; +10 battle story 2; wait scene GameScene 600;"
        "wait form revive 3000; +30 tap revive/bt4; wait form defeat 60;"
        "+30 tap defeat/bt6; wait form dailybox 30; +30 tap dailybox/bt1; +30 wait",
        kPinnedClock, kVideosSucceed);
    ASSERT_EQ(rc, 0) << dump() << log();
    const int lost = find("popup open defeat");
    ASSERT_GE(lost, 0) << dump();
    ASSERT_NO_FATAL_FAILURE(expectVideoPaid(lost, "FailureVideo_click"));
}

}  // namespace
