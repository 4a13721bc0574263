// The sign-in calendar "login" and the seven-day gifts "qiri" and "qiri1" on the sample
// content: what a claim grants (once, however fast the taps), what a reopened form shows, the
// doubled claim by video, and the daily pop-up chain through the reward pop-up's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/SignInManager.h"
#include "data/WingmanManager.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using namespace zelmo;

// Fixture for the calendar and the seven-day gifts. Tests write the day and its taken flag first
// and open the form afterwards.
class DailyGifts : public formstest::GameFormsTest {
protected:
    // A missing control counts as hidden, so a check for hidden also passes on a misspelt name.
    static bool shown(UIBase* control) { return control && control->isVisible(); }
    bool shownIn(const char* form, const char* name) const { return shown(control(form, name)); }
    void open(const char* form) {
        ASSERT_NE(ui->popUpFormByName(form), nullptr) << form;
        step();
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
    // Looks the control up once and sends both taps before a tick runs, so the second arrives
    // before the form can react to the first.
    void doubleTap(const char* form, const char* name) {
        UIBase* target = control(form, name);
        ASSERT_NE(target, nullptr) << form << "/" << name;
        tapControl(target);
        tapControl(target);
        step(2);
    }
    // The stamps of the calendar's cells, in day order.
    std::vector<bool> stamps() const {
        // Without the calendar or its panel the list stays empty, and a comparison with 30 entries
        // then fails.
        std::vector<bool> out;
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control("login", "tb1"));
        if (!panel) return out;
        for (UIBase* cell : panel->getItems()) out.push_back(shown(cell->findChildByName("or4")));
        return out;
    }
    // The manager and the game data each hold the index and the flag. Both copies are written
    // together so that they cannot disagree when the form opens.
    void setSignIn(int index, bool signedToday) {
        SignInManager* manager = SingletonT<SignInManager>::getInstance();
        manager->signInIndex = gameData()->signinindex = index;
        manager->signedToday = gameData()->hassignintoday = signedToday;
    }
    int tracked(const std::string& event, const std::string& params) const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(),
                                           "trackEvent(" + event + "," + params + ")"));
    }
    long openCount(const std::string& name) const {
        const std::vector<std::string> open = openPopUps();
        return std::count(open.begin(), open.end(), name);
    }
    // The sample table of sign-in rewards, indexed from 0: row 0 is day one.
    RDSignData* signTable() { return SingletonT<RunDataManager>::getInstance()->getTable<RDSignData>(); }
};

TEST_F(DailyGifts, NewPlayerSignsDayOneOnce) {
    setSignIn(0, false);
    open("login");
    EXPECT_FALSE(shownIn("login", "bt1"));
    EXPECT_EQ(stamps(), std::vector<bool>(30, false));
    const int coins = eco()->coins;
    // Index 0 means no day signed yet. The claim pays row 0 and moves the index to 1, and the
    // second tap must not go on to pay row 1.
    doubleTap("login", "bt2");
    EXPECT_EQ(eco()->coins, coins + signTable()->getRewardNumber(0));
    EXPECT_EQ(gameData()->signinindex, 1);
    EXPECT_TRUE(gameData()->hassignintoday);
    std::vector<bool> expected(30, false);
    expected[0] = true;
    EXPECT_EQ(stamps(), expected);
    EXPECT_TRUE(shownIn("login", "bt1"));
    EXPECT_TRUE(shownIn("login", "bt4"));
    EXPECT_FALSE(shownIn("login", "bt5"));
    step(2);
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"500"});
    EXPECT_EQ(openCount("dailybox"), 1);
    // The event carries the index after the claim, so day one is sent as 1.
    EXPECT_EQ(tracked("sign_in", "value,1"), 1);
}

TEST_F(DailyGifts, DayCaptionsComeFromTheLocalizedFormat) {
    setSignIn(0, false);
    open("login");
    auto* panel = dynamic_cast<UIFlowLayoutPanel*>(control("login", "tb1"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getItems().size(), 30u);
    // Cells are counted from 0, so cell 11 carries the caption of day 12.
    auto* caption = dynamic_cast<UILabelBase*>(panel->getItems()[11]->findChildByName("tb5"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Day 12");
}

TEST_F(DailyGifts, VideoDoublesDayTwelveOnce) {
    // Eleven days are signed, so day twelve is next and its reward is row 11.
    setSignIn(11, false);
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    bridge->present("showRewardAd");
    open("login");
    ASSERT_TRUE(shownIn("login", "bt5"));
    const int watched = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
    tapIn("login", "bt5");
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    EXPECT_FALSE(shownIn("login", "bt2")) << "asking for the video closes the plain claim";
    EXPECT_TRUE(shownIn("login", "bt1"));
    // Stands in for the platform's message that the video earned its reward.
    ui->callUIRefreshFunctionsWithName("RewardAD_signInAd");
    step(3);
    // A second message for the same ad follows. It must not sign or pay again: the index stays 12
    // and the event is sent once.
    ui->callUIRefreshFunctionsWithName("FullAD_signInAd");
    step(3);
    EXPECT_EQ(gameData()->signinindex, 12);
    EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), watched + 1);
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"),
              std::vector<std::string>{std::to_string(2 * signTable()->getRewardNumber(11))});
    EXPECT_EQ(tracked("sign_in_rewarded", "value,12"), 1);
}

TEST_F(DailyGifts, DayThirtyKeepsItsIndexUntilTheRollover) {
    setSignIn(29, false);
    open("login");
    tapIn("login", "bt2");
    // The index is left at 30 instead of wrapping to 0, so that the calendar, when reopened the
    // same day, still shows all 30 stamps.
    EXPECT_EQ(gameData()->signinindex, 30);
    closeAll();
    open("login");
    EXPECT_EQ(stamps(), std::vector<bool>(30, true));
    EXPECT_FALSE(shownIn("login", "bt2"));
    closeAll();
    // Plays the start of a new day. Once the calendar is reopened, the index is 0, the stamps are
    // gone and the claim is offered again.
    SingletonT<SignInManager>::getInstance()->initToday();
    open("login");
    EXPECT_EQ(gameData()->signinindex, 0);
    EXPECT_EQ(stamps(), std::vector<bool>(30, false));
    EXPECT_TRUE(shownIn("login", "bt2"));
}

TEST_F(DailyGifts, SignedTodayOffersNothingAndIgnoresTheNetwork) {
    // The network and the ad are both ready, so the hidden video button can only be due to the day
    // being signed.
    setSignIn(4, true);
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    open("login");
    EXPECT_TRUE(shownIn("login", "bt1"));
    EXPECT_TRUE(shownIn("login", "bt4"));
    EXPECT_TRUE(shownIn("login", "bt6"));
    EXPECT_FALSE(shownIn("login", "bt5"));
    ui->callUIRefreshFunctionsWithName("NetWork_change");
    // A network change refreshes the open form and must not bring the video button back.
    step(2);
    EXPECT_FALSE(shownIn("login", "bt5"));
    // A late video reward finds the day signed.
    ui->callUIRefreshFunctionsWithName("RewardAD_signInAd");
    step(3);
    EXPECT_EQ(gameData()->signinindex, 4);
    EXPECT_FALSE(isOpen("dailybox"));
}

TEST_F(DailyGifts, SevenDayGiftsGrantOnceAndShowTheBigGiftWithItsBonus) {
    RunDataManager* tables = SingletonT<RunDataManager>::getInstance();
    struct Case {
        bool oldUser;
        int day;
        const char* form;
        const char* button;
        const char* shownIn;
        int multiplier;  // -1: not looked at
    };
    // Old users get "qiri" and others "qiri1". Day 6 is the seventh gift, shown in "DB_AD" with
    // the star number from the table as its multiplier; the earlier days use "dailybox". The value
    // -1 skips the multiplier check.
    const Case cases[] = {
        {true, 6, "qiri", "bt15", "DB_AD", tables->getTable<RDAirIDData>()->getStarsNum(5)},
        {false, 6, "qiri1", "bt6", "DB_AD", tables->getTable<RDWingmanIDData>()->getWingmanStar(1)},
        {true, 0, "qiri", "bt3", "dailybox", -1},
        {false, 3, "qiri1", "bt3", "dailybox", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + std::string("/") + c.button);
        gameData()->isOldUser = c.oldUser;
        gameData()->sevenDay = c.day;
        gameData()->sevenDaySign = false;
        // Reset to a value that no checked case expects, so the multiplier found later was set by
        // this claim.
        gameData()->extraRewardMultiple = -1;
        open(c.form);
        EXPECT_FALSE(shownIn(c.form, "bt1"));
        doubleTap(c.form, c.button);
        step();
        EXPECT_EQ(gameData()->sevenDay, c.day + 1);
        EXPECT_TRUE(gameData()->sevenDaySign);
        // The marks are or28 to or34, one per day counted from 0, so day 3 has or31.
        EXPECT_TRUE(shownIn(c.form, ("or" + std::to_string(28 + c.day)).c_str()));
        EXPECT_TRUE(shownIn(c.form, "bt1"));
        EXPECT_EQ(openCount(c.shownIn), 1);
        if (c.multiplier >= 0) {
            EXPECT_EQ(gameData()->extraRewardMultiple, c.multiplier);
            EXPECT_EQ(gameData()->extraRewardFromPlane, c.oldUser);
        }
        closeAll();
    }
    // The two big gifts must also have unlocked what they show: plane 5 on "qiri" and left wingman
    // 1 on "qiri1".
    EXPECT_TRUE(gameData()->planeunclockstatus.test(5));
    EXPECT_TRUE(wingmen()->leftUnlocked.test(1));
}

TEST_F(DailyGifts, SevenDayOnATakenDayShowsTheMarksOnly) {
    gameData()->isOldUser = true;
    gameData()->sevenDay = 3;
    gameData()->sevenDaySign = true;
    open("qiri");
    // Three gifts are taken, so or28 to or30 show and or31 to or34 stay hidden.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(shownIn("qiri", ("or" + std::to_string(28 + day)).c_str()), day < 3) << day;
    // The claim buttons of "qiri" have the odd numbers from 3 to 15, one per day. All must be
    // hidden once today's gift is taken.
    for (const char* button : {"bt3", "bt5", "bt7", "bt9", "bt11", "bt13", "bt15"})
        EXPECT_FALSE(shownIn("qiri", button)) << button;
    EXPECT_TRUE(shownIn("qiri", "bt1"));
}

TEST_F(DailyGifts, DailyChainThroughTheRewardPopUpsClose) {
    gameData()->isOldUser = true;
    gameData()->sevenDay = 0;
    gameData()->sevenDaySign = false;
    setSignIn(0, false);
    open("qiri");
    // Each claim opens "dailybox", and closing that leads on: after the gift to "login", after the
    // calendar's reward to nothing here, because just one of the seven gifts has been taken.
    tapIn("qiri", "bt3", 3);
    tapIn("dailybox", "bt1", 3);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"login"});
    tapIn("login", "bt2", 3);
    tapIn("dailybox", "bt1", 3);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{}) << "no subscription offer before the gifts are done";
}

TEST_F(DailyGifts, CalendarCloseOffersTheSubscriptionOnceAfterTheGifts) {
    // A day count of 8 is past the seventh gift. Together with no subscription, this lets the
    // calendar's close lead to "yueka".
    gameData()->sevenDay = 8;
    gameData()->sevenDaySign = true;
    gameData()->isSubscribe = false;
    setSignIn(3, false);
    open("login");
    tapIn("login", "bt2", 3);
    tapIn("dailybox", "bt1", 3);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"yueka"});
    closeAll();
    // Plays the next day's sign-in in the same run. The offer was already shown once, so this time
    // the chain must end with no pop-up open.
    setSignIn(4, false);
    open("login");
    tapIn("login", "bt2", 3);
    tapIn("dailybox", "bt1", 3);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{});
}

}  // namespace
