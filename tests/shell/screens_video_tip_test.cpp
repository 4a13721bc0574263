// The reward notice "poptips_AD": the doubled amount, the video button by network and video
// state, the payment of a successful video, and one payment per video however many dialogs
// listen.
#include <string>
#include <unordered_map>
#include <utility>

#include "data/DailyTaskType.h"
#include "data/RewardType.h"
#include "forms/rewards/FormGetReward.h"
#include "screens_fixture.h"
#include "shell/FormPopTips3.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using screens_test::ScreensTest;

// Drives the tip "poptips_AD" through a scripted bridge: a test sets what the platform answers,
// opens the tip, taps its button, sends the video result back and then reads jewels, the daily
// video count and the recorded calls. The helpers look controls up afresh on each use, so they act
// on whichever dialog the form system finds at that moment.
class VideoTip : public ScreensTest {
protected:
    // Makes the four bridge methods known and scripts the two yes/no answers. It runs before the
    // tip opens, so the dialog finds the answers in place from its first frame.
    void online(bool connected, bool videoReady) {
        bridge->present("trackEvent");
        bridge->present("showRewardAd");
        bridge->answerBool("isNetworkConnected", connected);
        bridge->answerBool("hasRewardAd", videoReady);
    }
    UIBase* control(const std::string& name) {
        // With no such dialog open this yields null, and videoButton() passes the null on.
        // videoOffered() dereferences the button, so it needs an open dialog.
        UIBase* holder = ui->findPopUpFormByName("poptips_AD");
        return holder ? holder->findChildByName(name) : nullptr;
    }
    UIAniBox* videoButton() { return dynamic_cast<UIAniBox*>(control("bt3")); }
    // Both halves must hold: look 0 is the button as offered, and a button that has been used
    // shows look 1 and takes no touch.
    bool videoOffered() { return videoButton()->getEditorLook() == 0 && videoButton()->isEnableUserTouch(); }
    int watchedVideos() { return gameData()->getDailyNumManager(DailyTaskType::WatchAds); }

    // Taps the video button and lets the platform side answer the request it made.
    void watchVideo(bool success) {
        const int before = bridge->count("showRewardAd");
        tapIn("poptips_AD", "bt3", 2);
        // A tap that asked for no video, or for two, ends the helper here, before any result is
        // sent.
        ASSERT_EQ(bridge->count("showRewardAd"), before + 1);
        // The index is read after the tap, so the result carries the number that is current once
        // the request has been made.
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, success);
        step(4);
    }
};

TEST_F(VideoTip, AVideoPaysTwiceTheMultipleInJewelsAndListsThemInTheRewardPopUp) {
    online(true, true);
    gameData()->extraRewardMultiple = 15;
    eco()->jewels = 7;
    openTip("poptips_AD", 32);
    step(2);
    // Twice the multiple: 15 * 2 = 30.
    EXPECT_EQ(dynamic_cast<UILabelTTF*>(control("tb5"))->getString(), "30");
    EXPECT_EQ(dynamic_cast<UIRichTextSimple*>(control("tb2"))->getString(), textRow(32));
    EXPECT_TRUE(videoOffered());
    EXPECT_EQ(bridgeCalls("trackEvent(FightUpgradeVideo_show,default,default)"), 1);

    watchVideo(true);
    // The 7 jewels held before plus the 30 shown on the label.
    EXPECT_EQ(eco()->jewels, 37);
    EXPECT_EQ(watchedVideos(), 1);
    EXPECT_TRUE(isOpen("dailybox"));
    EXPECT_EQ(bridgeCalls("trackEvent(FightUpgradeVideo_click,default,default)"), 1);
    EXPECT_FALSE(videoButton()->isEnableUserTouch());
    EXPECT_EQ(videoButton()->getEditorLook(), 1);
}

TEST_F(VideoTip, TheRewardPopUpListsOnlyTheDoubledJewels) {
    // What the reward pop-up finds in the list when it is built.
    std::unordered_map<int, int> listed;
    // Takes the place of the pop-up's usual creator. The list is copied before the real form is
    // built, so nothing the form does to it can alter what is compared below.
    ui->registUICustomControlCreateFunc("dailybox", "dailybox", [&](CustomControlCreateFuncParameters&& p) {
        listed = gameData()->pendingRewards;
        zelmo::FormGetReward::create(std::move(p));
    });
    online(true, true);
    gameData()->extraRewardMultiple = 15;
    openTip("poptips_AD", 52);
    step(2);
    EXPECT_EQ(bridgeCalls("trackEvent(WingmanUpgradeVideo_show,default,default)"), 1);
    watchVideo(true);
    ASSERT_TRUE(isOpen("dailybox"));
    // Compares the whole map, so a second reward type or a second entry fails as surely as a wrong
    // amount.
    EXPECT_EQ(listed, (std::unordered_map<int, int>{{static_cast<int>(RewardType::Jewel), 30}}));
    EXPECT_EQ(bridgeCalls("trackEvent(WingmanUpgradeVideo_click,default,default)"), 1);
}

TEST_F(VideoTip, AFailedVideoPaysNothingAndLeavesTheButtonDisabled) {
    online(true, true);
    gameData()->extraRewardMultiple = 15;
    eco()->jewels = 7;
    openTip("poptips_AD", 32);
    step(2);
    watchVideo(false);
    EXPECT_EQ(eco()->jewels, 7);
    // A failed video does not count towards the daily number either.
    EXPECT_EQ(watchedVideos(), 0);
    EXPECT_FALSE(isOpen("dailybox"));
    EXPECT_FALSE(videoButton()->isEnableUserTouch());
}

TEST_F(VideoTip, TheButtonFollowsTheNetworkAndTheVideoState) {
    // The first three flags are the platform's state, the last three what the dialog should show.
    // With no video ready the amount stays and only the button is withheld; offline, the note
    // replaces the amount even though a video is ready.
    struct Case {
        const char* name;
        bool present, connected, ready;
        bool offered, offlineNote, amountShown;
    } cases[] = {
        {"online, video ready", true, true, true, true, false, true},
        {"online, no video", true, true, false, false, false, true},
        {"offline", true, false, true, false, true, false},
        {"no bridge methods", false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bridge for each case starts the call counts at zero and drops the answers of the
        // case before. Without this the last case, which scripts nothing, would still see a
        // platform that answers.
        bridge = std::make_shared<RecordingBridge>();
        PlatformBridge::install(bridge);
        if (c.present) online(c.connected, c.ready);
        openTip("poptips_AD", 32);
        step(2);
        EXPECT_EQ(videoOffered(), c.offered);
        EXPECT_EQ(control("tb6")->isVisible(), c.offlineNote);
        EXPECT_EQ(control("tb5")->isVisible(), c.amountShown);
        EXPECT_EQ(control("or5")->isVisible(), c.amountShown);
        // A disabled button asks for nothing.
        tapIn("poptips_AD", "bt3", 2);
        EXPECT_EQ(bridge->count("showRewardAd"), c.offered ? 1 : 0);
        // The dialog must go before the next case, or the lookup by name could find this one with
        // its old state.
        ui->removePopUpForm();
        step(2);
    }
}

TEST_F(VideoTip, OneVideoPaysOneDialogEvenWhenTwoListen) {
    online(true, true);
    gameData()->extraRewardMultiple = 5;
    eco()->jewels = 0;
    openTip("poptips_AD", 32);
    openTip("poptips_AD", 52);
    step(2);
    watchVideo(true);  // asked by the topmost dialog
    // One payment of 5 * 2 = 10; if both dialogs paid, this would be 20.
    EXPECT_EQ(eco()->jewels, 10);
    EXPECT_EQ(watchedVideos(), 1);
    // Tip 52 was opened last and is on top, so the click is recorded under its event and not under
    // that of tip 32.
    EXPECT_EQ(bridgeCalls("trackEvent(WingmanUpgradeVideo_click,default,default)"), 1);
    EXPECT_EQ(bridgeCalls("trackEvent(FightUpgradeVideo_click,default,default)"), 0);

    // An event nobody asked for from these dialogs still pays only once.
    ui->callUIRefreshFunctionsWithName("RewardAD_extra");
    step(2);
    // The second event adds one more 10, not one for each dialog.
    EXPECT_EQ(eco()->jewels, 20);
    EXPECT_EQ(watchedVideos(), 2);
}

TEST_F(VideoTip, AVideoThatEndsAfterTheDialogClosedPaysNothing) {
    online(true, true);
    gameData()->extraRewardMultiple = 5;
    eco()->jewels = 0;
    openTip("poptips_AD", 32);
    step(2);
    // Tapped directly, since watchVideo() would send the result at once and here the dialog has to
    // close between request and result.
    tapIn("poptips_AD", "bt3", 2);
    ui->removePopUpFormByName("poptips_AD");
    step(2);
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step(4);
    // The multiple is 5, so a payment that slipped through would show as 10.
    EXPECT_EQ(eco()->jewels, 0);
    EXPECT_EQ(watchedVideos(), 0);
    EXPECT_FALSE(isOpen("dailybox"));
}

TEST_F(VideoTip, TheDialogKeepsTheTipIdItWasBuiltWith) {
    online(true, true);
    openTip("poptips_AD", 52);
    // Changed after the dialog was built, so code that reads the shared id later would see 1 and
    // not 52.
    gameData()->tipId = 1;
    step(2);
    auto* dialog = form<zelmo::FormPopTips3>("poptips_AD");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getOwnTipId(), 52);
    watchVideo(true);
    // The click event is chosen by the kept id too, not only reported by the getter.
    EXPECT_EQ(bridgeCalls("trackEvent(WingmanUpgradeVideo_click,default,default)"), 1);
}

}  // namespace
