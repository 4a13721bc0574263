// The airdrop pop-up "JYB" on the sample content: what one paid video grants and stores, the
// earlier pending entry that wins, and the offer by network.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace {

// Opens the airdrop pop-up, plays the platform's part in a reward video, and checks what is paid,
// counted and shown. A tap asks for the video, the result is then handed in by the test, and a few
// ticks later the pop-up has given way to "dailybox". The bridge's scripted answers decide whether
// the offer can be used, so they are set before the form opens.
class Airdrop : public formstest::GameFormsTest {
protected:
    // The offer needs a connection, a loaded ad and a bridge that has the call to show it, so the
    // three are set together.
    void onlineWithVideo() {
        bridge->answerBool("isNetworkConnected", true);
        bridge->answerBool("hasRewardAd", true);
        bridge->present("showRewardAd");
    }
    int watched() { return gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)]; }
    void watchVideo() {
        tapIn("JYB", "bt2");
        // Hands in the result under the index the SDK holds after the tap, so the tap has to come
        // first.
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
        step(3);
    }
};

TEST_F(Airdrop, EachPaidVideoGrantsAndCounts) {
    onlineWithVideo();
    listen("showMianRewardAd");
    GameData* data = gameData();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Taken anew in each round, because the second round starts from the totals the first one
        // left.
        const int coins = eco()->coins, jewels = eco()->jewels, count = data->mainRewardCount, ads = watched();
        // An entry left from an earlier round would be the one listed, as the next test shows.
        data->pendingRewards.clear();
        ASSERT_NE(ui->popUpFormByName("JYB"), nullptr);
        step();
        watchVideo();
        EXPECT_EQ(eco()->coins, coins + 2000);
        EXPECT_EQ(eco()->jewels, jewels + 2);
        EXPECT_EQ(data->mainRewardCount, count + 1);
        EXPECT_EQ(data->mainRewardTime, kNow);
        EXPECT_EQ(watched(), ads + 1);
        EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
        // The count runs on over both rounds, so it equals the round number.
        EXPECT_EQ(firedCount("showMianRewardAd"), round);
        ui->removePopUpFormByName("dailybox");
        step();
    }
    // Reloads the saved data, so the 2 shows that both rounds were stored and not only held in
    // memory.
    restart();
    EXPECT_EQ(gameData()->mainRewardCount, 2);
}

TEST_F(Airdrop, AnEarlierCoinEntryIsTheOneListed) {
    onlineWithVideo();
    gameData()->pendingRewards.clear();
    gameData()->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), 500);
    ui->popUpFormByName("JYB");
    step();
    watchVideo();
    const std::vector<std::string> listed = listedAmounts("dailybox", "or8", "tb3");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "500"), listed.end());
    // The list keeps the entry that was there first: 500 coins are shown and the video's 2000 are
    // not.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "2000"), listed.end());
}

TEST_F(Airdrop, AFullScreenAdPaysTheSame) {
    const int coins = eco()->coins;
    ui->popUpFormByName("JYB");
    step();
    // No video is requested here; the event alone leads to the payment and to "dailybox".
    ui->callUIRefreshFunctionsWithName("FullAD_mainRewardAd");
    step(2);
    EXPECT_EQ(eco()->coins, coins + 2000);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
}

TEST_F(Airdrop, OfflineTheButtonWaitsForTheNetwork) {
    bridge->answerBool("isNetworkConnected", false);
    bridge->present("showRewardAd");
    ui->popUpFormByName("JYB");
    step();
    auto* button = dynamic_cast<UIAniBox*>(control("JYB", "bt2"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(control("JYB", "tb6")->isVisible());
    EXPECT_FALSE(control("JYB", "tb4")->isVisible());
    EXPECT_FALSE(button->isEnableUserTouch());
    // The tap must have no effect while the button is disabled, which the count of 0 shows.
    tapIn("JYB", "bt2");
    EXPECT_EQ(bridge->count("showRewardAd"), 0);

    // The bridge's answer is left as it was; the event itself swaps the two labels and enables the
    // button.
    ui->callUIRefreshFunctionsWithName("NetWork_change");
    step();
    EXPECT_FALSE(control("JYB", "tb6")->isVisible());
    EXPECT_TRUE(control("JYB", "tb4")->isVisible());
    EXPECT_TRUE(button->isEnableUserTouch());
    tapIn("JYB", "bt2");
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    // A failed video pays nothing and leaves the pop-up open.
    const int coins = eco()->coins;
    // The same index is answered with a failure, so the earlier tap is settled without a payment.
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, false);
    step(3);
    EXPECT_TRUE(isOpen("JYB"));
    EXPECT_EQ(eco()->coins, coins);
}

}  // namespace
