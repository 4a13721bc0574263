// The lucky wheel "wheel" on the sample content: the spin stops the drawn slot at the top
// whatever the start, the slots' layout and shuffle, the draw, and the spins' bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "forms/rewards/FormLottery.h"
#include "forms/store/RewardDraw.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {

using zelmo::FormLottery;
using zelmo::RewardDraw;

// Scripts the random source behind RewardDraw, so that the prize is known in advance. The form has
// already drawn when open() returns, as prizeIndex() shows before any tap, so drawR() or
// drawNext() must come before open(). A tap on "bt3" or the result of a video then starts the
// spin, and frames are stepped until spinning() turns false. After that the tests compare the
// rotation, the counters in GameData and the amounts listed in "dailybox".
class Lottery : public formstest::GameFormsTest {
protected:
    // The source is set on the class, not on this fixture, so it is removed here or the next test
    // would draw from this one's script.
    void TearDown() override {
        RewardDraw::setSource(nullptr);
        GameFormsTest::TearDown();
    }
    zelmo::RDLotteryData* table() {
        return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDLotteryData>();
    }
    // Scripts the next draw to r and every later value to 0.
    void drawR(int r) {
        // The flag lives behind a shared_ptr, so copies of the callable use it up together, and
        // the lambda can change it without being mutable.
        auto first = std::make_shared<bool>(true);
        // The lambda ignores its argument, so r is handed out as given and must already lie in the
        // range of the draw.
        RewardDraw::setSource([first, r](int) {
            const int value = *first ? r : 0;
            *first = false;
            return value;
        });
    }
    // Scripts the next draw to prize `prize` (of weight 1 or more) and every later value to 0:
    // r one past the total before it, since a tie goes to the earlier prize.
    void drawNext(int prize) {
        const std::vector<int> weights = table()->getGoodsRate(0);
        int before = 0;
        for (int i = 0; i < prize; ++i) before += weights[i];
        // For prize 2 with weights 15, 10, 8 the sum before it is 25, so r is 26: the sums 15 and
        // 25 fall short and 33 is the first to reach it.
        drawR(prize == 0 ? 0 : before + 1);
    }
    // Can return null when neither way of opening yields a FormLottery. The extra frame lets the
    // form settle before a test reads or taps it.
    FormLottery* open() {
        auto* form = popUp<FormLottery>("wheel");
        if (!form) form = UIManager::castHolder<FormLottery>(ui->popUpFormByName("wheel"));
        step();
        return form;
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
    int count(DailyTaskType type) { return gameData()->dailyCounts[static_cast<size_t>(type)]; }
};

TEST_F(Lottery, TheDrawnSlotStopsAtTheTop) {
    const std::vector<int> weights = table()->getGoodsRate(0);
    const std::vector<int> codes = table()->getGoodsType(0);
    const std::vector<int> amounts = table()->getGoodsCount(0);
    // The loops below index 14 prizes, so a shorter table has to stop the test here.
    ASSERT_GE(weights.size(), 14u);
    // The starts cover rest, a fraction of a degree, just under a full turn, and more than two
    // turns (733 is 2 * 360 + 13).
    for (const float start : {0.f, 90.5f, 359.9f, 733.f}) {
        for (int prize = 0; prize < 14; ++prize) {
            // A prize of weight 0 adds nothing to the running sum, so the earlier prize wins the
            // tie and this one can't be drawn.
            if (weights[prize] <= 0) continue;
            SCOPED_TRACE(std::to_string(start) + " / " + std::to_string(prize));
            // Set again on each pass, because a spin with "bt3" uses the free spin up.
            gameData()->setFreeSpin(true);
            drawNext(prize);
            FormLottery* form = open();
            ASSERT_NE(form, nullptr);
            ASSERT_NE(form->wheel(), nullptr);
            ASSERT_EQ(form->prizeIndex(), prize);
            // Must come before the tap, so that the spin has to work out its way from this angle.
            form->wheel()->setRotation(start);
            const int spins = gameData()->accplayluckycount;
            tapIn("wheel", "bt3", 2);
            ASSERT_TRUE(form->spinning());
            float last = form->wheel()->getRotation(), maxStep = 0.f;
            int frames = 0;
            while (form->spinning() && frames < 2000) {
                step();
                // Measures the largest forward turn in one frame, so a jump to the final angle
                // would break the limit below even if the wheel stopped correctly.
                maxStep = std::max(maxStep, form->wheel()->getRotation() - last);
                last = form->wheel()->getRotation();
                ++frames;
            }
            ASSERT_FALSE(form->spinning());
            EXPECT_LE(maxStep, 10.2f);
            // The slot's own angle plus the wheel's rotation, reduced to one turn, is where the
            // slot ends up, with 0 at the top. A slot at 180 on a wheel turned by 1980.5 gives
            // 2160.5, which is 0.5 past the top.
            const float stop = std::fmod(form->slotAngle(prize) + form->wheel()->getRotation(), 360.f);
            const float lastTurn = 1.0f;
            // The accepted window wraps around 0, from 2 degrees short of the top to 1 degree past
            // it, so it takes two comparisons joined by "or".
            EXPECT_TRUE(stop >= 358.f || stop <= lastTurn) << stop;
            EXPECT_EQ(gameData()->accplayluckycount, spins + 1);
            // "dailybox" lists the grant (and empties the pending list).
            if (codes[prize] != 43) {
                // Exactly one entry with the table's amount is expected. Prizes of code 43 skip
                // this comparison, yet they too must open "dailybox".
                EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
                          std::vector<std::string>{std::to_string(amounts[prize])});
            }
            EXPECT_TRUE(isOpen("dailybox"));
            closeAll();
        }
    }
}

TEST_F(Lottery, SlotsOnTheCircleAndNoPrizeAtItsOwnIndex) {
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        // Seeded before open(), since the form shuffles and draws while it opens.
        RewardDraw::seed(seed);
        FormLottery* form = open();
        ASSERT_NE(form, nullptr);
        for (int prize = 0; prize < 14; ++prize) {
            const float angle = form->slotAngle(prize);
            ASSERT_GE(angle, 0.f);
            // Slot i shows entry 13 - i of the prize order.
            const int slot = static_cast<int>(std::lround(angle / 25.714285f));
            // A prize at 77.14 degrees rounds to slot 3, which shows entry 10, so it must not be
            // prize 10. The rounding absorbs the float error in the angle.
            EXPECT_NE(13 - slot, prize) << seed;
        }
        if (seed == 1) {
            const std::vector<eng::Node*>& slots = form->wheel()->getChildren();
            ASSERT_EQ(slots.size(), 14u);
            for (size_t i = 0; i < slots.size(); ++i) {
                // Measured from the top, hence sine for x and cosine for y: slot 0 sits at (401,
                // 681.7) and slot 7, opposite it, at (401, 120.3).
                const double a = i * 2 * 3.14159265358979323846 / 14;
                EXPECT_NEAR(slots[i]->getPositionX(), 401 + 280.7 * std::sin(a), 1e-3);
                EXPECT_NEAR(slots[i]->getPositionY(), 401 + 280.7 * std::cos(a), 1e-3);
                EXPECT_NEAR(slots[i]->getRotation(), i * 360.0 / 14, 1e-3);
            }
        }
        closeAll();
    }
}

TEST_F(Lottery, TheDrawTakesTheFirstPrizeWhoseRunningSumIsAtLeastR) {
    // Sample weights 15, 10, 8, ... 6: running sums 15, 25, 33, ... 94, 100.
    const struct {
        // The values sit on both sides of the running sums: 15 still belongs to prize 0 because a
        // tie counts, and 16 is the first for prize 1. 99 is the highest value the percent range
        // gives.
        int r, prize;
    } cases[] = {{0, 0}, {15, 0}, {16, 1}, {25, 1}, {26, 2}, {94, 12}, {95, 13}, {99, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        drawR(c.r);
        FormLottery* form = open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->prizeIndex(), c.prize);
        closeAll();
    }

    // From one seed, never reseeded, r in 0-99: prize 0 wins one value more than its weight,
    // the last prize one less.
    RewardDraw::setSource(nullptr);
    RewardDraw::seed(7);
    const std::vector<int> weights = table()->getGoodsRate(0);
    std::vector<int> hits(weights.size(), 0);
    // The result is dereferenced without a check, which holds because r ends at 99 while the
    // sample weights add up to 100.
    for (int i = 0; i < 100000; ++i) ++hits[*RewardDraw::pick(weights, RewardDraw::Range::Percent)];
    for (size_t i = 0; i < 14; ++i) {
        // Prize 0 wins on 0 to 15, which is 16 values for a weight of 15. The last prize wins on
        // 95 to 99, which is 5 values for a weight of 6.
        const int values = weights[i] + (i == 0) - (i == 13);
        // 100000 draws divided by 1000 gives percent, directly comparable with the number of
        // winning values out of 100.
        EXPECT_NEAR(hits[i] / 1000.0, values, 0.5) << i;
    }
}

TEST_F(Lottery, AnInterruptedSpinGrantsOnceAndAStrayVideoStartsNone) {
    gameData()->setFreeSpin(true);
    const std::vector<int> codes = table()->getGoodsType(0);
    drawNext(0);
    FormLottery* form = open();
    ASSERT_NE(form, nullptr);
    // A video reward nobody asked for starts no spin.
    ui->callUIRefreshFunctionsWithName("FullAD_Lottery");
    step();
    EXPECT_FALSE(form->spinning());
    const int played = count(DailyTaskType::PlayLottery);
    tapIn("wheel", "bt3", 2);
    ASSERT_TRUE(form->spinning());
    // The daily counter moves when the spin starts, not when it ends.
    EXPECT_EQ(count(DailyTaskType::PlayLottery), played + 1);
    // Read while the wheel still turns, before the prize is granted.
    const int coins = eco()->coins;
    ASSERT_EQ(codes[0], 0);  // the sample's first prize is coins
    const int amount = table()->getGoodsCount(0)[0];
    // Closes the wheel in the middle of the spin. The prize must still reach the balance, but
    // without opening "dailybox".
    closeAll();
    step(3);
    // The exact sum catches a second grant as well as a lost one, and the extra frames above give
    // a late one time to arrive.
    EXPECT_EQ(eco()->coins, coins + amount);
    EXPECT_FALSE(isOpen("dailybox"));
}

TEST_F(Lottery, TheCycleFreeSpinVideoSpinCoolDown) {
    listen("showMainLottery");
    listen("showLotteryRedPoint");
    for (const int grade : {0, 10}) {
        SCOPED_TRACE(grade);
        // The previous pass left the clock at the end of its cool-down, so each pass puts it back.
        eng::Clock::setNow(kNow);
        GameData* data = gameData();
        data->vipGrade = grade;
        // In seconds: the VIP value of the grade is taken off one hour.
        const int cooldown = 3600 - data->getVipBuffAddValue(VipBuff::WheelCooldown);
        data->setFreeSpin(true);
        data->setHasBeenWatchVideo(true);
        data->setTodayIsFirstLotter(true);
        bridge->answerBool("isNetworkConnected", true);
        bridge->answerBool("hasRewardAd", true);
        bridge->present("showRewardAd");
        const int watched = count(DailyTaskType::WatchAds);
        FormLottery* form = open();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(control("wheel", "bt3")->isVisible());
        EXPECT_FALSE(control("wheel", "bt5")->isVisible());
        // A stray video reward before any video spin was asked starts nothing.
        ui->callUIRefreshFunctionsWithName("RewardAD_Lottery");
        step();
        EXPECT_FALSE(form->spinning());

        tapIn("wheel", "bt3", 2);
        EXPECT_FALSE(data->lotteryfreespin);
        EXPECT_FALSE(data->isusefreelottery);
        for (int i = 0; i < 2000 && form->spinning(); ++i) step();
        ui->removePopUpFormByName("dailybox");
        step();
        EXPECT_FALSE(control("wheel", "bt3")->isVisible());
        EXPECT_TRUE(control("wheel", "bt5")->isVisible());
        EXPECT_TRUE(control("wheel", "bt5")->isEnableUserTouch());

        tapIn("wheel", "bt5", 2);
        EXPECT_EQ(bridge->count("showRewardAd"), 1);
        // Delivers the video's result by hand, for the reward index the SDK holds at this moment.
        // The spin starts only after this, not on the tap.
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
        step(3);
        ASSERT_TRUE(form->spinning());
        EXPECT_EQ(count(DailyTaskType::WatchAds), watched + 1);
        // lotterywatchvideo is false once the video spin is used and returns to true with the free
        // spin after the cool-down.
        EXPECT_FALSE(data->lotterywatchvideo);
        for (int i = 0; i < 2000 && form->spinning(); ++i) step();
        EXPECT_EQ(firedCount("showMainLottery"), 1);
        // The test's clock stands still during the spins, so the stored start of the cool-down is
        // exactly kNow and the times below count from it.
        EXPECT_EQ(data->freespintime, kNow);
        EXPECT_TRUE(control("wheel", "tb6")->isVisible());
        EXPECT_FALSE(control("wheel", "bt5")->isVisible());
        closeAll();

        // One second short of the cool-down the countdown still runs; at its end the free
        // spin is back and the tab strip hears of it.
        eng::Clock::setNow(kNow + cooldown - 1);
        open();
        EXPECT_FALSE(data->lotteryfreespin);
        EXPECT_FALSE(control("wheel", "bt3")->isVisible());
        closeAll();
        // Taken just before the opening that ends the cool-down, so events fired earlier in the
        // pass don't matter.
        const int dots = firedCount("showLotteryRedPoint");
        eng::Clock::setNow(kNow + cooldown);
        form = open();
        EXPECT_TRUE(data->lotteryfreespin);
        EXPECT_TRUE(data->lotterywatchvideo);
        EXPECT_TRUE(control("wheel", "bt3")->isVisible());
        EXPECT_EQ(firedCount("showLotteryRedPoint"), dots + 1);
        // The second free spin of the day leaves the day's first-spin flag cleared.
        tapIn("wheel", "bt3", 2);
        EXPECT_FALSE(data->isusefreelottery);
        for (int i = 0; i < 2000 && form->spinning(); ++i) step();
        closeAll();
        // The second pass again expects one "showRewardAd" and one "showMainLottery", so the
        // records of the first must go.
        bridge->calls.clear();
        fired.clear();
    }
}

}  // namespace
