// The VIP screen "vip" with its free-VIP tab and the seasonal offer "gift1", on the packaged
// sample content, through real taps, swipes and director frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "forms/store/FormVip.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

// Each step advances 1/60 s, so 40 frames are about 0.67 s, enough for a 0.5 s slide to finish and
// give up its lock.
constexpr int kSlideFrames = 40;  // past the 0.5 s slide

// Helpers that look controls up again on every call instead of caching them, because paging
// replaces the header and the tests close and reopen the form. The "vip" pop-up must be open
// before any helper other than open() is used.
class Vip : public formstest::GameFormsTest {
protected:
    // The player state a test wants shown, such as the grade, is set before this call; the page
    // the screen starts on follows from it.
    zelmo::FormVip* open() {
        ui->popUpFormByName("vip");
        step();
        return popUp<zelmo::FormVip>("vip");
    }
    // Searches inside the VIP page, not the whole form: names repeat between the two. "bt1" here
    // is the back arrow, while "bt1" of the form is the free-VIP tab. The open form is
    // dereferenced without a check.
    UIBase* page(const char* name) const { return popUp<zelmo::FormVip>("vip")->getVipPage()->findChildByName(name); }
    std::string text(UIBase* holder, const char* name) const {
        auto* label = holder->findChildByName<UILabelBase>("", name);
        return label ? label->getString() : "<none>";
    }
    // Which of three controls of the VIP page shows ("-" for none, "+" for more than one).
    std::string shown(const char* a, const char* b, const char* c) const {
        // The first visible name is kept and each further one adds a "+": with bt6 and or9 both
        // visible the result is "bt6+". A comparison with a single name therefore also proves that
        // the other two are hidden.
        std::string which;
        for (const char* name : {a, b, c})
            if (page(name)->isVisible()) which += which.empty() ? name : "+";
        return which.empty() ? "-" : which;
    }
    // Runs the slide to its end, so the next tap or swipe finds the pages unlocked. A test of the
    // lock itself taps the arrow directly and steps fewer frames.
    void arrow(const char* name) {
        tapControl(page(name));
        step(kSlideFrames);
    }
    // A horizontal drag across the header from x0 to x1 in one move.
    void swipe(float x0, float x1) {
        // The control's rectangle has its origin at the bottom left, but the view takes touches
        // from the top left, so y is turned over within the 1920 high view; x needs no change. No
        // frame is stepped here: the page number has already changed when the touch calls return.
        const eng::Rect r = page("or1")->getTouchRectInWorldTransform();
        const float y = 1920.f - r.getMidY();
        view->handleTouchBegin(0, x0, y);
        view->handleTouchMove(0, x1, y);
        view->handleTouchEnd(0, x1, y);
    }
};

// The screen opens on grade + 1, capped at the last page: grade 4 gives page 5, and grade 10 stays
// on 10. Below the cap that page is a grade not yet reached, so both rewards show their
// not-yet-claimable controls, bt5 and bt8.
TEST_F(Vip, OpensOnTheNextGradeAndShowsNeitherRewardClaimableThere) {
    const struct {
        int grade, page;
    } cases[] = {{0, 1}, {4, 5}, {9, 10}, {10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        gameData()->vipGrade = c.grade;
        zelmo::FormVip* vip = open();
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(vip->getShowGrade(), c.page);
        if (c.grade < 10) {
            EXPECT_EQ(shown("bt6", "bt5", "or9"), "bt5");
            EXPECT_EQ(shown("bt9", "bt8", "or10"), "bt8");
        } else {
            char expected[64];
            // Text row 20 is itself a printf format and takes the grade as its integer, so the
            // expected header text is built from the design data and not spelled out here.
            std::snprintf(expected, sizeof expected, textRow(20).c_str(), 10);
            EXPECT_EQ(text(vip->getHeader(), "tb2"), expected);
        }
        // The form is closed between cases so that the next open() starts on the page for the new
        // grade.
        ui->removePopUpFormByName("vip");
        step(2);
    }
}

// The one-time reward depends on its own bit for the page's grade, so it can still be claimed on a
// page below the player's grade. The daily reward is offered on the page of the player's own
// grade, and on page 9 it shows or10 even though it has not been taken.
TEST_F(Vip, ClaimStatesFollowThePageTheGradeAndTheTakenBits) {
    // Opened at grade 10 the page is 10; one step back shows 9.
    const struct {
        int page;
        bool onceTaken, dailyTaken;
        const char *once, *daily;
    } cases[] = {
        {10, false, false, "bt6", "bt9"},
        {10, true, true, "or9", "or10"},
        {9, false, false, "bt6", "or10"},  // below the grade: the daily reward is past
        {9, true, false, "or9", "or10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        gameData()->vipGrade = 10;
        gameData()->vipOnceReward.reset();
        // Bits count from zero and pages from one: page 10 uses bit 9, page 9 uses bit 8. The
        // reset above clears what the previous case left.
        gameData()->vipOnceReward.set(static_cast<size_t>(c.page - 1), c.onceTaken);
        gameData()->vipDailyReward = c.dailyTaken;
        zelmo::FormVip* vip = open();
        if (c.page == 9) arrow("bt1");
        ASSERT_EQ(vip->getShowGrade(), c.page);
        EXPECT_EQ(shown("bt6", "bt5", "or9"), c.once);
        EXPECT_EQ(shown("bt9", "bt8", "or10"), c.daily);
        ui->removePopUpFormByName("vip");
        step(2);
    }
}

// Wrapping is checked in both directions: back from page 1 gives 10, and forward from 10 gives 1.
TEST_F(Vip, ArrowsWrapAndStayLockedUntilTheSlideEnds) {
    zelmo::FormVip* vip = open();  // grade 0: page 1
    tapControl(page("bt1"));
    step(2);
    EXPECT_EQ(vip->getShowGrade(), 10);
    // Only two frames of the slide have run. If this tap were accepted, the page would be 9.
    tapControl(page("bt1"));  // locked during the slide
    step(2);
    EXPECT_EQ(vip->getShowGrade(), 10);
    step(kSlideFrames);
    UIBase* old = vip->getHeader();
    // Keeps the old header alive through the slide, so that its parent can still be read after the
    // page has let go of it. The release at the end balances this.
    old->retain();
    arrow("bt2");
    EXPECT_EQ(vip->getShowGrade(), 1);
    EXPECT_EQ(old->getParent(), nullptr);  // the old header left
    EXPECT_EQ(vip->getHeader()->getParent(), page("or1"));
    old->release();
}

// The limit is exclusive: a drag of 50 does nothing and one of 51 turns the page. A drag to the
// right goes back and one to the left goes forward, with the same wrapping as the arrows.
TEST_F(Vip, ASwipeTurnsOnePageOnlyPastFiftyAndNotDuringASlide) {
    zelmo::FormVip* vip = open();
    swipe(500, 550);  // exactly 50: nothing
    EXPECT_EQ(vip->getShowGrade(), 1);
    swipe(500, 551);  // right: previous
    EXPECT_EQ(vip->getShowGrade(), 10);
    // This drag is long enough to turn a page, and would lead from 10 to 1 if the slide did not
    // block it.
    swipe(600, 300);  // during the slide: nothing
    EXPECT_EQ(vip->getShowGrade(), 10);
    step(kSlideFrames);
    // 600 units are twelve times the limit, yet the page moves one step, from 10 to 1.
    swipe(700, 100);  // one long move turns one page
    EXPECT_EQ(vip->getShowGrade(), 1);
}

TEST_F(Vip, GradeRewardsShowAndGrantCoinsInHundreds) {
    gameData()->vipGrade = 1;
    gameData()->vipPiontCount = 10;
    gameData()->setRewardTypeAndNum(5, 1);  // left from before: emptied by the claim
    zelmo::FormVip* vip = open();
    // Grade 1 opens on page 2, so one step back reaches the page whose rewards the player has
    // earned.
    arrow("bt1");
    ASSERT_EQ(vip->getShowGrade(), 1);
    auto* once = page("or7");
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(listedAmounts("vip", "or7", "tb10"), (std::vector<std::string>{"500", "50", "1"}));
    EXPECT_EQ(listedAmounts("vip", "or8", "tb11"), (std::vector<std::string>{"1000", "5"}));
    const int coins = eco()->coins;
    const int jewels = eco()->jewels;
    // Two taps in one tick pay once.
    tapControl(page("bt6"));
    // No frame runs between the two taps, so the second arrives before any deferred work of the
    // first. A double payment would show as 1000 coins and 100 jewels.
    tapControl(page("bt6"));
    step(3);
    EXPECT_EQ(eco()->coins, coins + 500);
    EXPECT_EQ(eco()->jewels, jewels + 50);
    EXPECT_TRUE(gameData()->vipOnceReward.test(0));
    // The reward queued before the claim would appear here as a fourth row if the claim did not
    // empty the list first.
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), (std::vector<std::string>{"500", "50", "1"}));
    EXPECT_EQ(shown("bt6", "bt5", "or9"), "or9");
}

// At grade 1 the form opens on page 2, so the arrow leads to page 1, the player's own. Two taps
// without a frame between them must add 5 jewels, not 10.
TEST_F(Vip, TheDailyRewardPaysOnceOnThePlayersOwnPage) {
    gameData()->vipGrade = 1;
    gameData()->vipPiontCount = 10;
    open();
    arrow("bt1");
    const int jewels = eco()->jewels;
    tapControl(page("bt9"));
    tapControl(page("bt9"));
    step(3);
    EXPECT_EQ(eco()->jewels, jewels + 5);
    EXPECT_TRUE(gameData()->vipDailyReward);
    EXPECT_EQ(shown("bt9", "bt8", "or10"), "or10");
}

TEST_F(Vip, BonusTextGrowsItsContainerPastFiveLines) {
    for (int grade : {0, 9}) {  // page 1 has 2 bonuses, page 10 has 7
        SCOPED_TRACE(grade);
        gameData()->vipGrade = grade;
        open();
        auto* label = page("tb5");
        auto* list = dynamic_cast<UIListView*>(page("tb12"));
        ASSERT_NE(list, nullptr);
        // Grade 9 opens on page 10, the long text, and grade 0 on page 1. The short text leaves
        // the container as high as its label, and the long one adds 120.
        const float extra = grade == 9 ? 120.f : 0.f;
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, label->getContentSize().height + extra);
        ui->removePopUpFormByName("vip");
        step(2);
    }
}

// The header built when the form opens and the one brought in by paging treat bt3 differently: the
// first closes the VIP screen and sets store tab 0, the second leaves both the screen and the tab
// alone.
TEST_F(Vip, TheFirstStoreButtonClosesTheScreenAPagedOneOnlyOpensTheStore) {
    gameData()->storeTab = 2;
    zelmo::FormVip* vip = open();
    arrow("bt2");
    // Set after paging and to a value other than 0, so that a write by the button would be
    // noticed.
    gameData()->storeTab = 1;
    tapControl(vip->getHeader()->findChildByName("bt3"));
    step(2);
    EXPECT_TRUE(isOpen("store"));
    EXPECT_TRUE(isOpen("vip"));
    EXPECT_EQ(gameData()->storeTab, 1);
    ui->removePopUpFormByName("store");
    ui->removePopUpFormByName("vip");
    step(2);
    // Reopening brings back a first header. The tab is still 1 at this point, so the 0 expected
    // below must come from the tap.
    vip = open();
    tapControl(vip->getHeader()->findChildByName("bt3"));
    step(2);
    EXPECT_TRUE(isOpen("store"));
    EXPECT_FALSE(isOpen("vip"));
    EXPECT_EQ(gameData()->storeTab, 0);
}

// Adds the free-VIP tab to the helpers above. Its steps are numbered from zero, in the list as
// well as in the progress bits.
class FreeVip : public Vip {
protected:
    zelmo::FormVip* openFreeVip() {
        zelmo::FormVip* vip = open();
        tapControl(vip->findChildByName("bt1"));  // the free-VIP tab
        step(2);
        return vip;
    }
    UIListView* steps() const {
        return dynamic_cast<UIListView*>(popUp<zelmo::FormVip>("vip")->getFreeVipPage()->findChildByName("tb2"));
    }
    // The pooled row that shows `index`, scrolled into view.
    UIBase* row(int index) {
        // Rows are reused while scrolling, so a slot number is not a step number. The list first
        // jumps to the step, then the slot that currently shows it is searched for. A later jump
        // may give the returned row another step, so fetch it again after scrolling; null means no
        // slot shows the step.
        UIListView* list = steps();
        list->jumpToItem(index);
        for (size_t slot = 0; slot < list->getItems().size(); ++slot)
            if (list->getPooledItemIndex(static_cast<int>(slot)) == index) return list->getItem(static_cast<int>(slot));
        return nullptr;
    }
    static std::string state(UIBase* row) {
        // Built like shown(), but gives an empty string when none is visible. In the cases below
        // or4 stands for taken, bt3 for claimable and bt2 for not yet reached.
        std::string which;
        for (const char* name : {"or4", "bt2", "bt3"})
            if (row->findChildByName(name)->isVisible()) which += which.empty() ? name : "+";
        return which;
    }
};

// The displayed count stops at the need: 9 logins against 5 read "5/5". The bit for a taken step
// outranks the login count, so the same 9 logins give bt3 or or4.
TEST_F(FreeVip, RowsShowLoginDaysAgainstTheNeedAndTheirState) {
    // Step 4 needs 5 login days and announces no grade.
    const struct {
        int logins;
        bool taken;
        const char *progress, *state;
    } cases[] = {{3, false, "3/5", "bt2"}, {9, false, "5/5", "bt3"}, {9, true, "5/5", "or4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logins);
        gameData()->signInCount = c.logins;
        gameData()->freeVipProgress.reset();
        gameData()->freeVipProgress.set(4, c.taken);
        zelmo::FormVip* vip = openFreeVip();
        EXPECT_TRUE(vip->getFreeVipPage()->isVisible());
        EXPECT_FALSE(vip->getVipPage()->isVisible());
        UIBase* r = row(4);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(text(r, "tb12"), c.progress);
        EXPECT_EQ(text(r, "tb14"), "");
        EXPECT_EQ(state(r), c.state);
        ui->removePopUpFormByName("vip");
        step(2);
    }
}

// The step adds 10 points, from 10 to 20, which leaves the grade at 1, so the goods are listed in
// the daily box straight away.
TEST_F(FreeVip, AStepThatLiftsNoGradeListsItsGoodsOnce) {
    gameData()->signInCount = 1;
    gameData()->vipGrade = 1;
    gameData()->vipPiontCount = 10;
    openFreeVip();
    const int coins = eco()->coins;
    // The button is looked up once, so both taps go to the same control within one tick.
    UIBase* claim = row(0)->findChildByName("bt3");
    tapControl(claim);
    tapControl(claim);
    step(3);
    EXPECT_EQ(eco()->coins, coins + 1000);
    EXPECT_EQ(gameData()->vipPiontCount, 20);
    EXPECT_EQ(gameData()->vipGrade, 1);
    EXPECT_TRUE(gameData()->freeVipProgress.test(0));
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), (std::vector<std::string>{"1000", "10"}));
}

// 90 points plus the step's 10 make 100, which lifts grade 2 to 3. The info form opens instead of
// the daily box, and the two goods stay pending.
TEST_F(FreeVip, AStepThatLiftsTheGradeMovesTheVipPageAndOpensTheInfo) {
    gameData()->signInCount = 1;
    gameData()->vipGrade = 2;
    gameData()->vipPiontCount = 90;
    zelmo::FormVip* vip = openFreeVip();
    EXPECT_EQ(vip->getShowGrade(), 3);
    tapControl(row(0)->findChildByName("bt3"));
    step(3);
    EXPECT_EQ(gameData()->vipGrade, 3);
    // The page was already 3, as the next grade, and now is the player's own. A form opened afresh
    // at grade 3 would start on page 4.
    EXPECT_EQ(vip->getShowGrade(), 3);
    EXPECT_TRUE(isOpen("VIPinfo"));
    EXPECT_FALSE(isOpen("dailybox"));
    EXPECT_EQ(gameData()->pendingRewards.size(), 2u);
    EXPECT_EQ(shown("bt6", "bt5", "or9"), "bt6");  // grade 3 reached: its one-time reward waits
    EXPECT_EQ(shown("bt9", "bt8", "or10"), "bt9");
}

TEST_F(FreeVip, ATakenStepStaysTakenAfterScrollingAwayAndBack) {
    gameData()->signInCount = 1;
    openFreeVip();
    tapControl(row(0)->findChildByName("bt3"));
    step(3);
    while (ui->isPopUpFormExit("VIPinfo")) ui->removePopUpFormByName("VIPinfo");
    ui->removePopUpFormByName("dailybox");
    step(2);
    // Step 20 is far enough away for the pooled rows to be given other steps, so row 0 has to be
    // filled again from the saved progress when it returns.
    ASSERT_NE(row(20), nullptr);
    UIBase* back = row(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(state(back), "or4");
    // The goods picture is the last child of its cell.
    for (UIBase* cell : dynamic_cast<UIFlowLayoutPanel*>(back->findChildByName("or3"))->getItems())
        EXPECT_EQ(cell->getChildren().back()->getColor(), (eng::Color3B{79, 79, 79}));
}

// The tab's check box has to follow as well, since the page is changed here by a button and not by
// a tap on the tab.
TEST_F(FreeVip, TheBackButtonReturnsToTheVipTab) {
    zelmo::FormVip* vip = openFreeVip();
    tapControl(vip->getFreeVipPage()->findChildByName("bt4"));
    step(2);
    EXPECT_TRUE(vip->getVipPage()->isVisible());
    EXPECT_FALSE(vip->getFreeVipPage()->isVisible());
    EXPECT_TRUE(dynamic_cast<UICheckBox*>(vip->findChildByName("bt2"))->isChecked());
}

class SeasonalGift : public formstest::GameFormsTest {
protected:
    // The base set-up comes first because it creates the bridge that answerPayments() writes to.
    void SetUp() override {
        GameFormsTest::SetUp();
        answerPayments();
    }
    UIAniBox* pack(const char* name) const { return dynamic_cast<UIAniBox*>(control("gift1", name)); }
};

TEST_F(SeasonalGift, BoughtPacksAreGreyAndABillBoughtWhileOpenGreysItsPack) {
    // Bits and button names do not run in step: bit 0 is bt1, bit 1 is bt2 and bit 2 is bt4.
    gameData()->halloweenGift.set(0);
    gameData()->halloweenGift.set(2);
    ui->popUpFormByName("gift1");
    step();
    for (const char* bought : {"bt1", "bt4"}) {
        EXPECT_FALSE(pack(bought)->isEnableUserTouch()) << bought;
        EXPECT_EQ(pack(bought)->getEditorLook(), 1) << bought;
    }
    EXPECT_TRUE(pack("bt2")->isEnableUserTouch());
    // Another store bill changes nothing.
    gameData()->storePayListener(23);
    EXPECT_TRUE(pack("bt2")->isEnableUserTouch());
    tapIn("gift1", "bt2");
    // The tap only asks for payment of bill 26. The pack turns grey after the platform reports the
    // result, where 0 counts as paid.
    ASSERT_EQ(bridge->last(), "pay(26)");
    PlatformBridge::nativePaymentResult(26, 0);
    step(2);
    EXPECT_TRUE(gameData()->halloweenGift.test(1));
    EXPECT_FALSE(pack("bt2")->isEnableUserTouch());
    EXPECT_EQ(pack("bt2")->getEditorLook(), 1);
    ui->removePopUpFormByName("gift1");
    step(2);
    // The listener is present while the form is open and has to go with it, or a later bill would
    // call into a closed form.
    EXPECT_FALSE(gameData()->storePayListener);
}

}  // namespace
