// The store "store" on the sample content: its start tab, the exchange with its doubling, the
// weekly pack by calendar, the free-video countdown on the pinned clock, the purchase listener
// and what the store leaves when it goes; and the weighted draw behind the video prize.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/platform/Clock.h"
#include "forms/store/FormShop.h"
#include "forms/store/RewardDraw.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormShop;
using zelmo::RewardDraw;

// Monday 3 August 2026, 12:00 UTC.
constexpr int64_t kMonday3rd = 1785758400;
constexpr int64_t kDay = 86400;

class Store : public formstest::GameFormsTest {
protected:
    FormShop* openStore(int tab = 2) {
        gameData()->storeTab = tab;
        ui->popUpFormByName("store");
        return popUp<FormShop>("store");
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
    std::string videoText() { return dynamic_cast<UILabelBase*>(page("store_3", "tb9"))->getString(); }
    void tapPage(const std::string& layout, const std::string& name) {
        tapControl(page(layout, name));
        step(2);
    }
    UIBase* page(const std::string& layout, const std::string& name) {
        FormShop* store = popUp<FormShop>("store");
        return store ? store->findChildByName(layout, name) : nullptr;
    }
};

TEST_F(Store, OpensOnItsStartTab) {
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        FormShop* store = openStore(tab);
        ASSERT_NE(store, nullptr);
        const char* boxes[] = {"bt3", "bt4", "bt5"};
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(store->findChildByName<UICheckBox>("", boxes[other])->isChecked(), other == tab);
            ASSERT_NE(store->getPage(other), nullptr);
            EXPECT_EQ(store->getPage(other)->isVisible(), other == tab);
        }
        EXPECT_EQ(store->getPage(tab)->getLocalZOrder(), 20);
        closeAll();
    }
    // Checking another box shows its page on the next tick.
    FormShop* store = openStore(0);
    tapControl(store->findChildByName("bt4"));
    step();
    EXPECT_TRUE(store->getPage(1)->isVisible());
    EXPECT_FALSE(store->getPage(0)->isVisible());
}

TEST_F(Store, ExchangeSpendsJewelsForCoinsDoubledOnceInAHundred) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        RewardDraw::setSource([doubled](int bound) { return doubled ? 0 : bound - 1; });
        eco()->plusJewel(25 - eco()->jewels);  // exactly the cost
        const int coins = eco()->coins;
        const int bought = gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::BuyCoin)];
        openStore(1);
        tapPage("store_2", "bt2");
        EXPECT_EQ(eco()->jewels, 0);
        EXPECT_EQ(eco()->coins - coins, doubled ? 75000 : 37500);
        EXPECT_EQ(gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::BuyCoin)], bought + 1);
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
                  std::vector<std::string>{doubled ? "75000" : "37500"});
        closeAll();
    }
    // One jewel short: the notice, nothing spent.
    eco()->plusJewel(4 - eco()->jewels);
    openStore(1);
    tapPage("store_2", "bt1");
    EXPECT_EQ(eco()->jewels, 4);
    EXPECT_EQ(gameData()->tipId, 1);
    EXPECT_TRUE(isOpen("poptips3"));
}

TEST_F(Store, TheWeeklyPackComesBackOnItsWeekdayOnAnotherDay) {
    struct Case {
        int64_t now;
        bool offered;
    };
    const Case cases[] = {
        {kMonday3rd + kDay, false},     // Tuesday the 4th
        {kMonday3rd + 7 * kDay, true},  // Monday the 10th
    };
    for (const Case& c : cases) {
        gameData()->setDayAndWeek("3:1");
        gameData()->setIsPurchasable(false);
        eng::Clock::setNow(c.now);
        openStore(2);
        EXPECT_EQ(page("store_3", "bt8")->isEnableUserTouch(), c.offered);
        EXPECT_EQ(gameData()->shopPuechasable, c.offered);
        closeAll();
    }
    // Offered once the Monday has come, it stays so on the Tuesday after.
    eng::Clock::setNow(kMonday3rd + 8 * kDay);
    openStore(2);
    EXPECT_TRUE(page("store_3", "bt8")->isEnableUserTouch());
    closeAll();
    // Bought again: a store first opened on Tuesday the 11th does not bring it back, and a
    // later Monday that is again a 3rd does not either.
    gameData()->setIsPurchasable(false);
    eng::Clock::setNow(kMonday3rd + 8 * kDay);
    openStore(2);
    EXPECT_FALSE(page("store_3", "bt8")->isEnableUserTouch());
    closeAll();
    gameData()->setDayAndWeek("3:1");
    eng::Clock::setNow(1809345600);  // Monday 3 May 2027
    openStore(2);
    EXPECT_FALSE(page("store_3", "bt8")->isEnableUserTouch());
    closeAll();
    // Not a day and weekday: not offered, logged.
    gameData()->setDayAndWeek("x:1");
    EXPECT_FALSE(FormShop::getDayAndWeek());
}

TEST_F(Store, TheVideoCountdownRunsOnTheClock) {
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    gameData()->shopWatchAdCount = 3;
    gameData()->setShopStartWatchADTime(kNow - 100);
    openStore(2);
    EXPECT_EQ(videoText(), "(3/5)\n28:20");
    EXPECT_FALSE(page("store_3", "bt6")->isEnableUserTouch());
    eng::Clock::advance(1);
    step(61);
    EXPECT_EQ(videoText(), "(3/5)\n28:19");
    eng::Clock::setNow(kNow - 100 + 1800);
    step(61);
    EXPECT_EQ(videoText(), "(3/5)");
    EXPECT_TRUE(page("store_3", "bt6")->isEnableUserTouch());
    step(130);
    int shown = 0;
    for (const std::string& call : bridge->calls)
        shown += call == "trackEvent(ShopVideo_show,default,default)";
    EXPECT_EQ(shown, 1);
    closeAll();

    // None left today: no countdown, the button stays off.
    gameData()->shopWatchAdCount = 0;
    gameData()->setShopStartWatchADTime(kNow);
    openStore(2);
    step(70);
    EXPECT_FALSE(page("store_3", "bt6")->isEnableUserTouch());
    EXPECT_EQ(videoText(), "");
}

TEST_F(Store, TheListenerRefreshesTheWeeklyPackOnlyForItsBill) {
    gameData()->setIsPurchasable(true);
    openStore(2);
    ASSERT_TRUE(gameData()->storePayListener);
    gameData()->setIsPurchasable(false);
    gameData()->setDayAndWeek("28:1");  // today, a Monday the 28th
    for (const int bill : {1, 2, 23, 24, 25, 26, 27}) gameData()->storePayListener(bill);
    EXPECT_TRUE(page("store_3", "bt8")->isEnableUserTouch());
    gameData()->storePayListener(8);
    EXPECT_FALSE(page("store_3", "bt8")->isEnableUserTouch());
    EXPECT_EQ(dynamic_cast<UIAniBox*>(page("store_3", "bt8"))->getEditorLook(), 1);
}

TEST_F(Store, GoingEmptiesTheListenerAndResumesTheReviveCountdown) {
    listen("refreshReviveDownTime");
    openStore();
    tapIn("store", "bt7");
    step(2);
    EXPECT_FALSE(isOpen("store"));
    EXPECT_FALSE(gameData()->storePayListener);
    EXPECT_EQ(firedCount("refreshReviveDownTime"), 1);
}

TEST(RewardDrawPick, RangesAndTiesOnAScriptedSource) {
    using Range = RewardDraw::Range;
    constexpr int kWhole = RewardDraw::kWholeRange;
    const struct {
        Range range;
        std::vector<int> weights;
        int r;
        int bound;  // the range the source is asked for
        std::optional<int> row;
    } cases[] = {
        // Over the total: a tie goes to the earlier row.
        {Range::Total, {30, 20, 50}, 0, 100, 0},
        {Range::Total, {30, 20, 50}, 30, 100, 0},
        {Range::Total, {30, 20, 50}, 31, 100, 1},
        {Range::Total, {30, 20, 50}, 50, 100, 1},
        {Range::Total, {30, 20, 50}, 99, 100, 2},
        {Range::Total, {50, 50}, 50, 100, 0},
        {Range::Total, {0, 10}, 0, 10, 0},
        {Range::Total, {0, 10}, 1, 10, 1},
        {Range::Total, {0, 10}, 9, 10, 1},
        {Range::Total, {10, 0, 5}, 10, 15, 0},
        {Range::Total, {10, 0, 5}, 11, 15, 2},
        // A total of 0 draws over the whole range: only r = 0 reaches a row, the first.
        {Range::Total, {0}, 0, kWhole, 0},
        {Range::Total, {0}, 1, kWhole, std::nullopt},
        {Range::Total, {0, 0, 0}, 0, kWhole, 0},
        {Range::Total, {0, 0, 0}, kWhole - 1, kWhole, std::nullopt},
        {Range::Total, {-5, 0}, 0, kWhole, 0},
        // In percent: r past a short row's total draws nothing.
        {Range::Percent, {30, 20, 50}, 30, 100, 0},
        {Range::Percent, {30, 20, 50}, 99, 100, 2},
        {Range::Percent, {0, 50}, 0, 100, 0},
        {Range::Percent, {10, 20, 10, 10}, 50, 100, 3},
        {Range::Percent, {10, 20, 10, 10}, 51, 100, std::nullopt},
        {Range::Percent, {10, 20, 10, 10}, 99, 100, std::nullopt},
        {Range::Percent, {0, 0}, 0, 100, 0},
        {Range::Percent, {0, 0}, 1, 100, std::nullopt},
        {Range::Percent, {80, 80}, 99, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.range == Range::Total ? "total" : "percent") << " rows "
                                          << c.weights.size() << " r " << c.r);
        int asked = -1;
        RewardDraw::setSource([&asked, r = c.r](int bound) {
            asked = bound;
            return r;
        });
        EXPECT_EQ(RewardDraw::pick(c.weights, c.range), c.row);
        EXPECT_EQ(asked, c.bound);
    }
    RewardDraw::setSource(nullptr);
    EXPECT_EQ(RewardDraw::pick({}, Range::Total), std::nullopt);
    EXPECT_EQ(RewardDraw::pick({}, Range::Percent), std::nullopt);
}

TEST(RewardDrawPick, EachRowWinsItsShareFromAFixedSeed) {
    RewardDraw::setSource(nullptr);
    RewardDraw::seed(12345);
    const std::vector<int> weights = {30, 20, 15, 12, 10, 8, 5};
    std::map<int, int> wins;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) ++wins[*RewardDraw::pick(weights, RewardDraw::Range::Percent)];
    // Row 0 wins one value of r more than its weight, the last row one less.
    for (size_t row = 0; row < weights.size(); ++row) {
        const int values = weights[row] + (row == 0) - (row + 1 == weights.size());
        EXPECT_NEAR(wins[static_cast<int>(row)] / double(kDraws), values / 100.0, 0.005) << row;
    }
}

}  // namespace

namespace {

TEST_F(Store, AFreeVideoPaysADrawnPrizeAndStartsTheCooldown) {
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    bridge->present("showRewardAd");
    gameData()->resetShopWatchADCount();
    RewardDraw::setSource([](int) { return 0; });  // row 0: 500 coins
    const int coins = eco()->coins;
    const int watched = gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)];
    openStore(2);
    EXPECT_EQ(videoText(), "(5/5)");
    ASSERT_TRUE(page("store_3", "bt6")->isEnableUserTouch());
    // Two taps in one frame ask for one video.
    tapControl(page("store_3", "bt6"));
    tapControl(page("store_3", "bt6"));
    step(2);
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step(3);
    EXPECT_EQ(eco()->coins, coins + 500);
    EXPECT_EQ(gameData()->shopWatchAdCount, 4);
    EXPECT_EQ(gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)], watched + 1);
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"500"});
    EXPECT_EQ(videoText(), "(4/5)\n30:00");
    EXPECT_FALSE(page("store_3", "bt6")->isEnableUserTouch());
}

}  // namespace

namespace {

TEST_F(Store, TheVideoPrizeGoesToTheFirstRowWhoseRunningTotalIsAtLeastR) {
    // Sample rows' running totals 30, 50, 65, 77, 87, 95, 100.
    const struct {
        int r, goods, amount;
    } cases[] = {{0, 0, 500}, {30, 0, 500}, {31, 1, 5},  {50, 1, 5},
                 {51, 3, 1},  {95, 1, 15},  {96, 30, 1}, {99, 30, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        RewardDraw::setSource([r = c.r](int bound) {
            EXPECT_EQ(bound, 100);
            return r;
        });
        const int coins = eco()->coins, jewels = eco()->jewels;
        FormShop::getSrandGoods();
        // Each case's neighbour across a boundary pays another amount.
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
                  std::vector<std::string>{std::to_string(c.amount)});
        EXPECT_EQ(eco()->coins - coins, c.goods == 0 ? c.amount : 0);
        EXPECT_EQ(eco()->jewels - jewels, c.goods == 1 ? c.amount : 0);
        closeAll();
    }
}

}  // namespace
