// The platform bridge: fallbacks of absent methods, calls in posted to the next frame before
// they reach the ZelmoSDK slots, and the scriptable test bridge itself.
#include <gtest/gtest.h>

#include <thread>

#include "support/FwTestSupport.h"
#include "tools/lib/RecordingBridge.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {

// The tests stand a RecordingBridge in for the platform and drive both directions. Calls out go
// through the bridge:: helpers or PlatformBridge::get() and are checked against scripted answers
// and the recorded call list. Calls in go through the native functions of PlatformBridge and are
// checked by which ZelmoSDK slot runs once fwtest::stepFrames has passed a frame. The installed
// bridge and the slots are static, so the fixture resets them around each test.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZelmoSDK::reset();
        recording = std::make_shared<RecordingBridge>();
        PlatformBridge::install(recording);
    }
    void TearDown() override {
        PlatformBridge::install(nullptr);
        // Runs after the test body has returned, when the slots still hold lambdas with references
        // to its dead locals; the reset drops them before anything can call them.
        ZelmoSDK::reset();
        eng::Director::destroyInstance();
    }
    std::shared_ptr<RecordingBridge> recording;
};

TEST_F(BridgeTest, AbsentMethodsFallBack) {
    // Nothing is present: every query is false or 0, texts are "{}", and calls are recorded.
    EXPECT_FALSE(bridge::hasRewardAd("freevideo"));
    EXPECT_FALSE(bridge::isNetworkConnected());
    EXPECT_FALSE(bridge::isLogin());
    EXPECT_FALSE(bridge::getRemoteConfigBoolean("show_normalAD"));
    EXPECT_EQ(bridge::getRemoteConfigInt("level_starttype"), 0);
    EXPECT_EQ(bridge::me(), "{}");
    EXPECT_FALSE(bridge::hasNative("native"));
    EXPECT_FALSE(bridge::hasNotch());
    EXPECT_FALSE(bridge::pay(3));
    // An empty outer optional means that the platform has no such method, which differs from a
    // method that answers null.
    EXPECT_FALSE(PlatformBridge::get()->getConfig(11).has_value());
    EXPECT_EQ(recording->count("pay"), 1);
    // The ten queries above leave one entry each: an absent method is recorded as well as answered
    // by its fallback.
    EXPECT_EQ(recording->calls.size(), 10u);

    // The bare bridge (none installed) lacks everything too.
    PlatformBridge::install(nullptr);
    EXPECT_FALSE(PlatformBridge::get()->showFullAd("passlevel"));
    EXPECT_EQ(bridge::me(), "{}");
}

TEST_F(BridgeTest, PresentMethodsAnswerWhatTheScriptSays) {
    recording->answerBool("isNetworkConnected", true);
    recording->answerBool("hasRewardAd", true);
    recording->answerRemoteInt("level_starttype", 2);
    recording->answerRemoteBool("show_normalAD", true);
    recording->answerConfig(1, "app");
    recording->answerConfig(11, std::nullopt);  // the platform answers null
    recording->answerMe(std::nullopt);
    EXPECT_TRUE(bridge::isNetworkConnected());
    EXPECT_TRUE(bridge::hasRewardAd("freevideo"));
    EXPECT_EQ(bridge::getRemoteConfigInt("level_starttype"), 2);
    EXPECT_TRUE(bridge::getRemoteConfigBoolean("show_normalAD"));
    EXPECT_EQ(PlatformBridge::get()->getConfig(1), PlatformBridge::Text("app"));
    auto uid = PlatformBridge::get()->getConfig(11);
    // Two optionals are nested here: the outer one is filled because the method answered, the
    // inner one is empty because the answer was null.
    ASSERT_TRUE(uid.has_value());
    EXPECT_FALSE(uid->has_value());
    EXPECT_EQ(bridge::me(), "{}");  // a null profile reads as an empty one
    // Makes the method exist without scripting an answer, so the call goes through and is recorded
    // with its arguments.
    recording->present("showRewardAd");
    bridge::showRewardAd("freevideo", 4);
    EXPECT_EQ(recording->last(), "showRewardAd(freevideo,4)");
}

TEST_F(BridgeTest, CallsInWaitForTheNextFrame) {
    std::vector<std::string> got;
    ZelmoSDK::paymentCallback_ = [&](int result, int bill) {
        got.push_back("pay " + std::to_string(result) + "/" + std::to_string(bill));
    };
    ZelmoSDK::adclosedCallback_ = [&](int kind, const std::string& text) {
        got.push_back("ad " + std::to_string(kind) + text);
    };
    ZelmoSDK::snsCallback_ = [&](int kind, bool ok, int third) {
        got.push_back("sns " + std::to_string(kind) + (ok ? "+" : "-") + std::to_string(third));
    };

    PlatformBridge::nativePaymentResult(7, 0);  // (bill, result) in; (result, bill) out
    PlatformBridge::nativeAdEvent(1, "x");
    // Posts from another thread. The join ensures that the post is queued before the frame is
    // stepped, and after the other two, which fixes the expected order.
    std::thread([] { PlatformBridge::nativeSnsResult(2, true, 9); }).join();
    EXPECT_TRUE(got.empty());
    fwtest::stepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"pay 0/7", "ad 1x", "sns 2+9"}));
}

TEST_F(BridgeTest, RewardListenersRunOnceAndOnlyTheirOwn) {
    std::vector<std::string> got;
    ZelmoSDK::rewardListenersWithBool_[1] = [&](bool ok) { got.push_back(ok ? "1+" : "1-"); };
    ZelmoSDK::rewardListenersWithBool_[2] = [&](bool ok) { got.push_back(ok ? "2+" : "2-"); };
    fwtest::LogCapture log;
    PlatformBridge::nativeRewardVideoResult(2, false);
    PlatformBridge::nativeRewardVideoResult(2, true);  // already answered: logged, nothing runs
    fwtest::stepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"2-"}));
    // Listener 1 got no result and stays registered; listener 2 was removed with its one run, so
    // the single log line belongs to the second result.
    EXPECT_EQ(ZelmoSDK::rewardListenersWithBool_.count(1), 1u);
    EXPECT_EQ(ZelmoSDK::rewardListenersWithBool_.count(2), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(BridgeTest, PaymentWithoutHandlerIsLostWithALogLine) {
    fwtest::LogCapture log;
    // SetUp emptied the slots and this test sets none, so the result for bill 3 finds no callback
    // when its frame comes.
    PlatformBridge::nativePaymentResult(3, 0);
    fwtest::stepFrames(1);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
