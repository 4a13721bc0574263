// The desktop bridge: answers from its settings file, reports sent back through the native
// entries on the next frame, absent methods, and damaged settings.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "app/GameProcess.h"
#include "zelmoCore/ZelmoSDK.h"
// The desktop bridge is part of the host program, not of a library.
#include "host/DesktopBridge.cpp"

namespace {

// Reports the bridge has queued reach the game during this step, so a test makes its requests,
// calls this once and then looks at the results.
void frame() {
    eng::Director::getInstance()->stepFrame(1.f / 60.f);
}

TEST(DesktopBridge, AnswersFromSettingsAndReportsBack) {
    zelmo::startGameProcess({});
    DesktopBridge b;
    ASSERT_TRUE(b.loadSettings(R"({"payResult":3,"rewardSuccess":false,"config":{"11":"u7"},
        "remote":{"level_starttype":2,"show_normalAD":false},"absent":["hasNotch"]})",
                               "settings"));
    EXPECT_EQ(b.getConfig(11), PlatformBridge::Text("u7"));
    // Key 1 is not in the "config" object above, so the answer is the built-in default.
    EXPECT_EQ(b.getConfig(1), PlatformBridge::Text("desktop"));
    EXPECT_EQ(b.getRemoteConfigInt("level_starttype"), 2);
    EXPECT_EQ(b.getRemoteConfigBoolean("show_normalAD"), false);
    // A method listed under "absent" gives an empty optional, which differs from a present method
    // answering false.
    EXPECT_FALSE(b.hasNotch().has_value());

    std::vector<std::string> got;
    ZelmoSDK::paymentCallback_ = [&](int r, int bill) {
        got.push_back("pay" + std::to_string(r) + "/" + std::to_string(bill));
    };
    ZelmoSDK::rewardListenersWithBool_[1] = [&](bool ok) { got.push_back(ok ? "video+" : "video-"); };
    ZelmoSDK::snsCallback_ = [&](int kind, bool ok, int) {
        got.push_back("sns" + std::to_string(kind) + (ok ? "+" : "-"));
    };
    // The requests return true even though the settings make the payment and the video fail: the
    // return value tells that the request was taken, the outcome comes later.
    EXPECT_TRUE(b.pay(4));
    EXPECT_TRUE(b.showRewardAd("freevideo", 1));
    EXPECT_TRUE(b.login());
    EXPECT_TRUE(got.empty());
    frame();
    // The reports keep the order of the requests. "pay3/4" joins payResult 3 with bill 4, and
    // "video-" comes from rewardSuccess false.
    EXPECT_EQ(got, (std::vector<std::string>{"pay3/4", "video-", "sns1+"}));
    EXPECT_EQ(b.isLogin(), true);
    zelmo::shutDownGameProcess();
}

TEST(DesktopBridge, DamagedSettingsKeepTheDefaults) {
    DesktopBridge b;
    for (const char* text :
         {"", "{", "[]", R"({"network":1})", R"({"absent":"pay"})", R"({"config":{"x":"y"}})"})
        EXPECT_FALSE(b.loadSettings(text, "bad")) << text;
    EXPECT_FALSE(b.loadSettingsFile("/nonexistent/bridge.json"));
    // The same bridge took all the refused texts, so a default still in place here shows that none
    // of them was partly applied, such as the number given for "network".
    EXPECT_EQ(b.isNetworkConnected(), true);
    EXPECT_EQ(b.getConfig(9), PlatformBridge::Text("1.0"));
}

}  // namespace
