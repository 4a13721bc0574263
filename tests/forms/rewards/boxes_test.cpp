// The boxes on the sample content: the weighted draw of the box opening, the box pop-up "box"
// through real taps on the pinned clock, the opening "lunpan_2_1" with its one-time claim, and
// the sliding strip of goods that "box" and the carousel "test" share.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/VipBuff.h"
#include "engine/event/Touch.h"
#include "engine/platform/Clock.h"
#include "forms/rewards/FormBox.h"
#include "forms/rewards/FormChooseBoxReward.h"
#include "forms/rewards/FormTeachUI.h"
#include "forms/store/RewardDraw.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormBox;
using zelmo::FormChooseBoxReward;
using zelmo::FormTeachUI;
using zelmo::RewardDraw;
using zelmo::RewardTicker;

// Fixture for the box tests. Its helpers put stock and jewels at exact counts, open the pop-up
// "box" and read its labels, so each test sets its state first and opens the form afterwards.
class Boxes : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        // Listens to these refresh names so that firedCount can later tell how often a purchase
        // fired them.
        for (const char* name : {"showMainBox", "showMainBoxSecond", "refreshMainRedPoint"}) listen(name);
    }
    // The setter takes a change, not a total, so the difference to the present count is passed.
    // With 2 boxes held and n = 0 it gets -2.
    void setFreeBoxes(int n) { gameData()->setTitanDebrisCount(n - gameData()->debriscount); }
    void setJewels(int n) { eco()->plusEcoManager(RewardType::Jewel, n - eco()->jewels); }
    FormBox* openBox() {
        ui->popUpFormByName("box");
        step();
        return popUp<FormBox>("box");
    }
    std::string text(const std::string& form, const std::string& name) const {
        auto* label = dynamic_cast<UILabelBase*>(control(form, name));
        return label ? label->getString() : "<none>";
    }
    // Tells whether the button takes touches. The control is not checked for null, so the name
    // must exist in "box" and the form must be open.
    bool live(const std::string& name) const { return control("box", name)->isEnableUserTouch(); }
    int opened() { return gameData()->accOpenBoxCount; }
    // Compares the whole recorded call, so an event sent with parameters other than the two
    // defaults is not counted. Each comparison adds 0 or 1.
    int tracked(const std::string& event) const {
        int n = 0;
        for (const std::string& call : bridge->calls)
            n += call == "trackEvent(" + event + ",default,default)";
        return n;
    }
    // Scripts the platform side of a rewarded video: a network, an ad ready to play, and a present
    // showRewardAd. The result of the video is delivered by the test itself.
    void offerVideos() {
        bridge->answerBool("isNetworkConnected", true);
        bridge->answerBool("hasRewardAd", true);
        bridge->present("showRewardAd");
    }
};

TEST_F(Boxes, TheOpeningDrawsTheFirstEntryWhoseRunningTotalIsAtLeastR) {
    // Sample rows: common 300 coins/50, 3 jewels/20, code 4/20, code 7/10; epic's last entry
    // (code 5, 3) ends the total of 140.
    struct Case {
        int grade, r;
        int code, amount;
    };
    // The common weights 50, 20, 20, 10 give running totals 50, 70, 90, 100. So r = 50 still takes
    // the coins, r = 51 the jewels, and r = 91 is the first to reach code 7. For the epic row, r =
    // 139 is the highest value below its total of 140.
    const Case cases[] = {
        {0, 0, 0, 300}, {0, 50, 0, 300}, {0, 51, 1, 3}, {0, 70, 1, 3},  {0, 71, 4, 1},
        {0, 90, 4, 1},  {0, 91, 7, 1},   {0, 99, 7, 1}, {2, 139, 5, 3},
    };
    auto* boxes = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDLuckyBoxData>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "grade " << c.grade << " r " << c.r);
        int total = 0;
        for (int w : boxes->getRewardRate(c.grade)) total += w;
        // Replaces the random source with a fixed r and checks that the draw asks for a number
        // bounded by the sum of the row's weights. The lambda holds total by reference, so it is
        // valid just for this turn of the loop.
        RewardDraw::setSource([&, r = c.r](int bound) {
            EXPECT_EQ(bound, total);
            return r;
        });
        const std::vector<zelmo::rewardData> drawn = FormChooseBoxReward::drawFrom(c.grade);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].rewardType, c.code);
        EXPECT_EQ(drawn[0].num, c.amount);
    }
    // Must come before any further draw: the last lambda still refers to a total that ended with
    // the loop.
    RewardDraw::setSource(nullptr);
    // Grade 3 has no row in the sample table, and the draw answers with an empty list rather than
    // a default reward.
    EXPECT_TRUE(FormChooseBoxReward::drawFrom(3).empty());

    // From one seed, never reseeded: entry 0 wins one value of r more than its weight and the
    // last entry one less, so a last entry of weight 1 never wins.
    RewardDraw::seed(kSeed);
    constexpr int kOpenings = 100000;
    const std::vector<int> codes = boxes->getRewardType(0);
    std::vector<int> wins(codes.size());
    for (int i = 0; i < kOpenings; ++i) {
        const std::vector<zelmo::rewardData> drawn = FormChooseBoxReward::drawFrom(0);
        ASSERT_EQ(drawn.size(), 1u);
        // Turns the drawn code back into its position in the row. This works because the codes 0,
        // 1, 4 and 7 are distinct; a repeated code would be counted at its first position.
        ++wins[static_cast<size_t>(std::find(codes.begin(), codes.end(), drawn[0].rewardType) -
                                   codes.begin())];
    }
    // With r from 0 to 99, entry 0 wins on 0 to 50 (51 values), entry 1 on 51 to 70 (20), entry 2
    // on 71 to 90 (20) and entry 3 on 91 to 99 (9).
    const double expected[] = {0.51, 0.20, 0.20, 0.09};
    for (size_t e = 0; e < codes.size(); ++e)
        EXPECT_NEAR(double(wins[e]) / kOpenings, expected[e], 0.01) << "entry " << e;
    // Weights 5, 3, 1 total 9, so r runs from 0 to 8. Entry 0 takes 0 to 5, which is 6 of 9, and
    // entry 1 takes 6 to 8. Entry 2 would need r = 9, which is not drawn.
    std::vector<int> lastWins(3);
    for (int i = 0; i < kOpenings; ++i)
        ++lastWins[static_cast<size_t>(*RewardDraw::pick({5, 3, 1}, RewardDraw::Range::Total))];
    EXPECT_EQ(lastWins[2], 0);
    EXPECT_NEAR(double(lastWins[0]) / kOpenings, 6.0 / 9, 0.01);
}

TEST_F(Boxes, AFreeBoxBecomesReadyOncePerPeriodAndOpeningTheLastStartsAFullCountdown) {
    setFreeBoxes(0);
    // Three full periods of 3600 seconds have passed since the stamp, yet they must yield a single
    // box.
    gameData()->setNormalBoxTime(kNow - 3 * 3600);
    ASSERT_NE(openBox(), nullptr);
    // However long away: one box.
    EXPECT_EQ(gameData()->debriscount, 1);
    EXPECT_TRUE(live("bt4"));
    EXPECT_EQ(text("box", "tb8"), "1 ready");
    // More ticks on the same pinned time must not add another box.
    step(70);
    EXPECT_EQ(gameData()->debriscount, 1);

    const int before = opened();
    tapIn("box", "bt4");
    EXPECT_EQ(gameData()->debriscount, 0);
    EXPECT_EQ(opened(), before + 1);
    EXPECT_EQ(gameData()->boxGrade, 0);
    EXPECT_TRUE(isOpen("lunpan_2_1"));
    EXPECT_FALSE(live("bt4"));
    // The countdown starts at the full 3600 seconds from the moment of the tap, not from the old
    // stamp three hours back.
    EXPECT_EQ(text("box", "tb8"), "01:00:00");
    EXPECT_EQ(firedCount("showMainBox"), 1);
    EXPECT_EQ(tracked("NormalBox"), 1);
    // A second tap finds the button off.
    tapIn("box", "bt4");
    EXPECT_EQ(gameData()->debriscount, 0);
    EXPECT_EQ(opened(), before + 1);

    // The clock is pinned, so an hour passes only through this call. The ticks after it give the
    // open form the chance to notice.
    eng::Clock::setNow(kNow + 3600);
    step(61);
    EXPECT_EQ(gameData()->debriscount, 1);
    EXPECT_TRUE(live("bt4"));
    EXPECT_EQ(text("box", "tb8"), "1 ready");
}

TEST_F(Boxes, TheVipBoxBonusShortensThePeriodReadWhenTheCountdownStarts) {
    gameData()->vipGrade = 4;
    const int bonus = gameData()->getVipBuffAddValue(VipBuff::BoxCooldown);
    // A bonus of 0 would let the checks below pass without showing any shortening.
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(FormBox::getTotalTime(), 3600 - bonus);
    setFreeBoxes(0);
    // Stamping the present moment on a pinned clock leaves the whole shortened period on the
    // label, so the exact text can be compared.
    gameData()->setNormalBoxTime(kNow);
    openBox();
    EXPECT_EQ(text("box", "tb8"), Tools::toTime(3600 - bonus));
}

TEST_F(Boxes, TwoQuickTapsOpenOneFreeBox) {
    setFreeBoxes(1);
    openBox();
    const int before = opened();
    // Both taps are sent before any tick runs, so the second meets the form before it has been
    // refreshed. The count must end at 0, not -1, with one opening.
    tapControl(control("box", "bt4"));
    tapControl(control("box", "bt4"));
    step(2);
    EXPECT_EQ(gameData()->debriscount, 0);
    EXPECT_EQ(opened(), before + 1);
}

TEST_F(Boxes, TheLastEpicBoxFromStockTurnsTheButtonToTheJewelPrice) {
    // The setter takes a change here too: 1 minus the present count leaves exactly one epic box.
    gameData()->setEpicBoxCount(1 - gameData()->epicboxcount);
    openBox();
    // bt5 opens from stock and bt6 sells for jewels; one of the two is visible at a time. The
    // price in tb11 is already filled in while stock remains.
    EXPECT_TRUE(control("box", "bt5")->isVisible());
    EXPECT_FALSE(control("box", "bt6")->isVisible());
    EXPECT_EQ(text("box", "tb7"), "1 ready");
    EXPECT_EQ(text("box", "tb11"), "33");
    const int before = opened();
    tapControl(control("box", "bt5"));
    tapControl(control("box", "bt5"));
    // After both taps the stock is 0 and one opening is counted, so the second tap neither drove
    // the stock negative nor opened another box.
    step(2);
    EXPECT_EQ(gameData()->epicboxcount, 0);
    EXPECT_EQ(opened(), before + 1);
    EXPECT_EQ(gameData()->boxGrade, 2);
    EXPECT_FALSE(control("box", "bt5")->isVisible());
    EXPECT_TRUE(control("box", "bt6")->isVisible());
    EXPECT_EQ(firedCount("refreshMainRedPoint"), 1);
    EXPECT_EQ(tracked("GoldBox"), 1);
}

TEST_F(Boxes, AnEpicBoxForJewelsNeedsAllThirtyThree) {
    gameData()->setEpicBoxCount(-gameData()->epicboxcount);
    // One jewel short of the price of 33: the tap must show tip 1, open nothing and leave the 32
    // jewels in place.
    setJewels(32);
    openBox();
    tapIn("box", "bt6");
    EXPECT_EQ(gameData()->tipId, 1);
    EXPECT_TRUE(isOpen("poptips3"));
    EXPECT_FALSE(isOpen("lunpan_2_1"));
    EXPECT_EQ(eco()->jewels, 32);
    ui->removePopUpFormByName("poptips3");
    step();

    // Exactly the price, so the comparison must accept equality. The balance ends at 0, and the
    // second tap of the tick finds nothing to pay with.
    setJewels(33);
    const int before = opened();
    tapControl(control("box", "bt6"));
    tapControl(control("box", "bt6"));
    step(2);
    EXPECT_EQ(eco()->jewels, 0);
    EXPECT_EQ(gameData()->boxGrade, 2);
    EXPECT_TRUE(isOpen("lunpan_2_1"));
    EXPECT_EQ(opened(), before + 1);
}

TEST_F(Boxes, ARareBoxTakesOneVideoOfTheSharedBudgetAndItsCooldown) {
    offerVideos();
    // Refills the day's budget to 5 videos, which the label shows as "(5/5)" with no cooldown
    // line.
    gameData()->resetShopWatchADCount();
    openBox();
    EXPECT_EQ(text("box", "tb12"), "(5/5)");
    ASSERT_TRUE(live("bt7"));
    tapControl(control("box", "bt7"));
    tapControl(control("box", "bt7"));
    step(2);
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    // Read after the video was requested but before its result, so the rise of one checked below
    // belongs to the result and not to the tap.
    const int watched = gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)];
    // Plays the platform's success answer for the request that is pending; rewardIndex_ names that
    // request. The box is opened by this answer, not by the taps.
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step(3);
    EXPECT_EQ(gameData()->shopWatchAdCount, 4);
    EXPECT_EQ(gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::WatchAds)], watched + 1);
    EXPECT_EQ(gameData()->boxGrade, 1);
    EXPECT_TRUE(isOpen("lunpan_2_1"));
    EXPECT_EQ(firedCount("showMainBoxSecond"), 1);
    // The second line of the label is the cooldown of 1800 seconds, and the button stays off while
    // it runs.
    EXPECT_EQ(text("box", "tb12"), "(4/5)\n30:00");
    EXPECT_FALSE(live("bt7"));

    // Moves to the exact end of the 1800 seconds, where the countdown line must vanish and the
    // button must come back.
    eng::Clock::setNow(kNow + 1800);
    step(61);
    EXPECT_EQ(text("box", "tb12"), "(4/5)");
    EXPECT_TRUE(live("bt7"));
    step(3);
    EXPECT_EQ(tracked("ShopVideo_show"), 1);
}

TEST_F(Boxes, TheDaysLastVideoStartsNoCooldown) {
    offerVideos();
    // One video is left, and its cooldown of 1800 seconds is over because it began 2000 seconds
    // ago. The button therefore starts live.
    gameData()->shopWatchAdCount = 1;
    gameData()->setShopStartWatchADTime(kNow - 2000);
    openBox();
    EXPECT_EQ(text("box", "tb12"), "(1/5)");
    ASSERT_TRUE(live("bt7"));
    tapIn("box", "bt7");
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step(3);
    EXPECT_EQ(gameData()->shopWatchAdCount, 0);
    EXPECT_EQ(text("box", "tb12"), "(1/5)");
    EXPECT_FALSE(live("bt7"));
    // With no videos left, waiting must not turn the button on again.
    step(70);
    EXPECT_FALSE(live("bt7"));
}

TEST_F(Boxes, EachOpeningCountsAndTheClaimGrantsOnce) {
    RewardDraw::setSource([](int) { return 0; });  // the row's first goods
    const int tasks = gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::OpenBox)];
    const int before = opened();
    const int coins = eco()->coins;
    gameData()->boxGrade = 0;
    ui->popUpFormByName("lunpan_2_1");
    auto* opening = popUp<FormChooseBoxReward>("lunpan_2_1");
    ASSERT_NE(opening, nullptr);
    ASSERT_EQ(opening->drawn().size(), 1u);
    EXPECT_EQ(opening->drawn()[0].rewardType, 0);
    EXPECT_TRUE(control("lunpan_2_1", "or2")->isVisible());
    EXPECT_FALSE(control("lunpan_2_1", "or5")->isVisible());
    EXPECT_EQ(text("lunpan_2_1", "tb3"), std::to_string(opening->drawn()[0].num));
    // Copied before the claim, because the claim closes the pop-up and opening must not be used
    // afterwards.
    const int amount = opening->drawn()[0].num;
    // Its layout closes the pop-up on the first tap; a second tap of that tick grants nothing more.
    UIBase* claim = control("lunpan_2_1", "bt1");
    tapControl(claim);
    tapControl(claim);
    step(3);
    EXPECT_EQ(eco()->coins, coins + amount);
    EXPECT_FALSE(isOpen("lunpan_2_1"));
    EXPECT_EQ(opened(), before + 1);
    EXPECT_EQ(gameData()->dailyCounts[static_cast<size_t>(DailyTaskType::OpenBox)], tasks + 1);

    // A grade with no row draws nothing and still counts.
    gameData()->boxGrade = 5;
    ui->popUpFormByName("lunpan_2_1");
    opening = popUp<FormChooseBoxReward>("lunpan_2_1");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->drawn().empty());
    // With nothing drawn, none of these goods boxes may show. The claim button still closes the
    // visit without paying coins.
    for (const char* box : {"or2", "or4", "or5"}) EXPECT_FALSE(control("lunpan_2_1", box)->isVisible());
    tapIn("lunpan_2_1", "bt1");
    EXPECT_EQ(eco()->coins, coins + amount);
    EXPECT_EQ(opened(), before + 2);
}

TEST_F(Boxes, ARewardLeftUnclaimedIsGivenByTheNextOpening) {
    RewardDraw::setSource([](int) { return 0; });  // the row's first goods: coins
    const int coins = eco()->coins;
    gameData()->boxGrade = 0;
    ui->popUpFormByName("lunpan_2_1");
    // at(0) throws if nothing was drawn, so the test stops here instead of reading past an empty
    // list.
    const int amount = popUp<FormChooseBoxReward>("lunpan_2_1")->drawn().at(0).num;
    // The amount must reach the saved store as soon as the box opens, before any claim. A missing
    // key reads as an empty string and fails the comparison.
    EXPECT_EQ(savedStore()["unclaimedRewardNum"], std::to_string(amount)) << "saved with the opening";
    // Closed without its claim (a scene change), then another box opened.
    ui->removePopUpFormByName("lunpan_2_1");
    step();
    ui->popUpFormByName("lunpan_2_1");
    // With a row whose first goods are 300 coins, the second opening pays the 300 left over from
    // the first. Its own claim then brings the gain to 600 and clears the pending amount.
    EXPECT_EQ(eco()->coins, coins + amount);
    tapIn("lunpan_2_1", "bt1", 3);
    EXPECT_EQ(eco()->coins, coins + 2 * amount);
    EXPECT_EQ(gameData()->unclaimedRewardNum, 0);
}

// Counts the controls below `node`.
int controlsBelow(const eng::Node* node) {
    int n = 0;
    // Recurses through every child, including plain nodes that are no controls themselves, so
    // controls nested under them are counted. The starting node is not counted.
    for (const eng::Node* child : node->getChildren())
        n += (dynamic_cast<const UIBase*>(child) ? 1 : 0) + controlsBelow(child);
    return n;
}

// Checks the rule of the strip at any moment: seven cards, evenly spaced, each tagged with the
// index of the goods after its left neighbour's. With 8 goods, tag 7 is followed by tag 0.
void expectStrip(const RewardTicker& ticker, float spacing, int goods) {
    const auto& cards = ticker.cards();
    ASSERT_EQ(cards.size(), 7u);
    for (size_t i = 1; i < cards.size(); ++i) {
        EXPECT_FLOAT_EQ(cards[i]->getPositionX(), cards[i - 1]->getPositionX() + spacing);
        EXPECT_EQ(cards[i]->getTag(), (cards[i - 1]->getTag() + 1) % goods);
    }
}

// Runs the shared checks on a freshly opened form that offers ticker(). The tick function is
// passed in because step belongs to the fixture and this is a free function.
template <typename Form>
void runStrip(Form* form, float spacing, const std::function<void(int)>& step) {
    const RewardTicker& ticker = form->ticker();
    ASSERT_EQ(ticker.cards().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(ticker.cards()[static_cast<size_t>(i)]->getPositionX(),
                        100.f + spacing * static_cast<float>(i));
        EXPECT_EQ(ticker.cards()[static_cast<size_t>(i)]->getTag(), i);
    }
    // Counted before sliding and compared at the end: cards must be reused, so a long run may not
    // add or lose controls.
    const int controls = controlsBelow(form);
    const float x = ticker.node()->getPositionX();
    step(1);
    // The strip moves as a whole: its node shifts 2 units to the left per tick, while the cards
    // keep their places inside it.
    EXPECT_FLOAT_EQ(ticker.node()->getPositionX(), x - 2.f);
    // The leftmost card goes behind the rightmost with the next goods, wrapping around.
    for (int i = 0; i < 1000 && ticker.cards().front()->getTag() == 0; ++i) step(1);
    // Seven cards show goods 0 to 6 of 8, so the first card to be moved behind the others must
    // take goods 7.
    EXPECT_EQ(ticker.cards().back()->getTag(), 7);
    expectStrip(ticker, spacing, 8);
    // Another 2000 units of sliding must leave spacing and order intact.
    step(1000);
    expectStrip(ticker, spacing, 8);
    EXPECT_EQ(controlsBelow(form), controls);
}

// Refills one touch object and returns its address, so that a whole drag is told through the same
// touch with id 0.
eng::Touch* touchAt(eng::Touch& touch, eng::Vec2 at, bool first) {
    touch.setTouchInfo(0, at, at, first);
    return &touch;
}

TEST_F(Boxes, TheBoxTickerSlidesWrapsAndFollowsADrag) {
    setFreeBoxes(1);
    FormBox* box = openBox();
    ASSERT_NE(box, nullptr);
    runStrip(box, FormBox::kCardSpacing, [this](int n) { step(n); });

    // A drag to the right past entry 0 brings the last entry; the strip stops while held.
    const eng::Rect area = control("box", "tb4")->getTouchRectInWorldTransform();
    const eng::Vec2 inside(area.getMidX(), area.getMidY());
    eng::Touch touch;
    // A touch 50 units above the strip's area must be refused, so that it does not hold the strip.
    EXPECT_FALSE(
        box->onTouchBegan(touchAt(touch, eng::Vec2(inside.x, area.getMaxY() + 50.f), true), nullptr));
    ASSERT_TRUE(box->onTouchBegan(touchAt(touch, inside, true), nullptr));
    const float held = box->ticker().node()->getPositionX();
    step(5);
    EXPECT_FLOAT_EQ(box->ticker().node()->getPositionX(), held);
    const int front = box->ticker().cards().front()->getTag();
    eng::Vec2 at = inside;
    // Drags right in steps of 30 until another card is at the front. The limit of 200 steps ends
    // the loop if that never happens.
    for (int i = 0; i < 200 && box->ticker().cards().front()->getTag() == front; ++i) {
        at.x += 30.f;
        box->onTouchMoved(touchAt(touch, at, false), nullptr);
    }
    // Adding 7 modulo 8 is one step back: from goods 0 the new front is 7, from goods 3 it is 2.
    EXPECT_EQ(box->ticker().cards().front()->getTag(), (front + 7) % 8);
    EXPECT_FALSE(box->ticker().leftwards());
    expectStrip(box->ticker(), FormBox::kCardSpacing, 8);
    box->onTouchEnded(&touch, nullptr);
    EXPECT_TRUE(box->ticker().leftwards());
    step(1);
    // The node follows the finger one to one, then slides 2 units in the single tick after
    // release. Moving a card to the other end does not shift the node, so no spacing term appears.
    EXPECT_FLOAT_EQ(box->ticker().node()->getPositionX(), held + (at.x - inside.x) - 2.f);
}

// Both forms go through runStrip; just the form type and the spacing differ.
TEST_F(Boxes, TheCarouselIsTheSameStripWiderAndUnscaled) {
    ui->popUpFormByName("test");
    step();
    auto* carousel = popUp<FormTeachUI>("test");
    ASSERT_NE(carousel, nullptr);
    runStrip(carousel, FormTeachUI::kCardSpacing, [this](int n) { step(n); });
}

}  // namespace
