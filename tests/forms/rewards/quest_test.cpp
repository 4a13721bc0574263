// The quest host "quest" with its pages "daily" and "achieve" on the sample content: what the
// rows show, what a claim grants (once, however fast the taps), where the go buttons lead and
// the red dots of the two tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AchievementManager.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::NewGameStateManager;

// Progress is written into the managers first, then open() shows "quest", whose pages are children
// reached through in() and row(). A row's index is the number of its daily task or achievement
// kind. Taps take effect in a later frame, so a step follows before anything is read. Claims are
// judged by three things together: the balance, the amounts listed in "dailybox" and the row's own
// controls.
class Quest : public formstest::GameFormsTest {
protected:
    void open() {
        ASSERT_NE(ui->popUpFormByName("quest"), nullptr);
        step();
    }
    // The page is part of the look-up because names repeat: "bt1" closes the host, takes the first
    // box on "daily" and claims within a row of "achieve". Null when "quest" isn't open.
    UIBase* in(const char* page, const char* name) const {
        UIBase* host = ui->findPopUpFormByName("quest");
        return host ? host->findChildByName(page, name) : nullptr;
    }
    // Null when the page has no list or the index is past its end. Rows are fetched from the open
    // form, so a pointer must not be kept once the form is closed.
    UIBase* row(const char* page, int index) const {
        auto* list = dynamic_cast<UIListView*>(in(page, "tb1"));
        if (!list || index >= static_cast<int>(list->getItems().size())) return nullptr;
        return list->getItems()[static_cast<size_t>(index)];
    }
    // A missing control counts as not shown, which lets the result of a look-up be passed in
    // directly.
    static bool shown(UIBase* control) { return control && control->isVisible(); }
    static std::string text(UIBase* control) {
        auto* label = dynamic_cast<UILabelBase*>(control);
        return label ? label->getString() : "<none>";
    }
    // Two taps before the frame that runs their work.
    void doubleTap(UIBase* control) {
        ASSERT_NE(control, nullptr);
        tapControl(control);
        tapControl(control);
        step(2);
    }
    void selectAchievements() {
        auto* box = dynamic_cast<UICheckBox*>(control("quest", "bt3"));
        ASSERT_NE(box, nullptr);
        // The tab is switched through its check box, and the frame after it lets the page follow
        // before rows are read.
        box->setChecked(true);
        step();
    }
};

TEST_F(Quest, DailyRowsShowProgressAndTheirButtonsByState) {
    GameData* data = gameData();
    data->setDailyNumManager(DailyTaskType::Login, 1);
    // Marks the task as already claimed, which is what separates its row from one that is merely
    // complete.
    data->setDailyTaskComplete(static_cast<int>(DailyTaskType::Login));
    data->setDailyNumManager(DailyTaskType::PlayNormal, 5);  // need 3
    data->setDailyNumManager(DailyTaskType::BeatBoss, 1);    // need 2
    open();
    struct Case {
        DailyTaskType task;
        const char* progress;
        // Exactly one of the three is set in each case, for a row shows either its claim button,
        // its go button or its claimed mark.
        bool claim, go, claimed;
    };
    const Case cases[] = {
        {DailyTaskType::Login, "1/1", false, false, true},
        {DailyTaskType::PlayNormal, "3/3", true, false, false},
        {DailyTaskType::BeatBoss, "1/2", false, true, false},
        {DailyTaskType::WatchAds, "0/3", false, true, false},
    };
    for (const Case& c : cases) {
        UIBase* r = row("daily", static_cast<int>(c.task));
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(static_cast<int>(c.task));
        // Progress is capped at the need, so 5 plays of 3 read "3/3".
        EXPECT_EQ(text(r->findChildByName("tb8")), c.progress);
        EXPECT_EQ(shown(r->findChildByName("bt4")), c.claim);
        EXPECT_EQ(shown(r->findChildByName("bt6")), c.go);
        EXPECT_EQ(shown(r->findChildByName("or14")), c.claimed);
    }
    // The red dot of the daily tab follows the claimable normal-level task.
    EXPECT_TRUE(shown(control("quest", "or5")));
}

TEST_F(Quest, TaskClaimGrantsOnceAndListsTheReward) {
    gameData()->setDailyNumManager(DailyTaskType::Login, 1);
    open();
    // Read before the taps, so that the exact sum below shows a second grant too.
    const int jewels = eco()->jewels;
    doubleTap(row("daily", 0)->findChildByName("bt4"));
    EXPECT_TRUE(gameData()->isDailyTaskComplete(0));
    EXPECT_EQ(eco()->jewels, jewels + 5);
    EXPECT_EQ(gameData()->dailyExp, 5);
    EXPECT_EQ(text(in("daily", "tb2")), "5");
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"5"});
    EXPECT_FALSE(shown(row("daily", 0)->findChildByName("bt4")));
    EXPECT_TRUE(shown(row("daily", 0)->findChildByName("or14")));
    // The order is that of opening. The second tap must add no pop-up of its own.
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"quest", "dailybox"})) << "one pop-up, one claim";
}

TEST_F(Quest, ExperienceBoxesByTheBoxTable) {
    // One short of what box 1 needs, while box 0 is already due.
    gameData()->setDailyTaskExp(19);
    open();
    auto* bar = dynamic_cast<UIProgressBar*>(in("daily", "or5"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50.0f);
    EXPECT_TRUE(shown(in("daily", "or11")));
    EXPECT_FALSE(shown(in("daily", "or12"))) << "box 1 needs 20";
    // The hub's fixed needs (15) would call box 1 due; the box table does not.
    tapControl(in("daily", "bt2"));
    step(2);
    // Tip 15 answers a tap on a box whose need isn't reached; a box already taken gets tip 24
    // further down.
    EXPECT_EQ(gameData()->tipId, 15);
    EXPECT_TRUE(isOpen("poptips1"));
    // Closed here, so that the "poptips1" in the list at the end can only come from the double
    // tap.
    ui->removePopUpFormByName("poptips1");
    step();

    const int coins = eco()->coins;
    const int jewels = eco()->jewels;
    doubleTap(in("daily", "bt1"));
    EXPECT_EQ(eco()->coins, coins + 1000);
    EXPECT_EQ(eco()->jewels, jewels + 10);
    EXPECT_TRUE(gameData()->isGetAccDailyTaskReward(0));
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), (std::vector<std::string>{"1000", "10"}));
    EXPECT_FALSE(shown(in("daily", "or11")));
    // The second tap of the tick finds the box taken.
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"quest", "dailybox", "poptips1"}));
    EXPECT_EQ(gameData()->tipId, 24);
}

TEST_F(Quest, ListCentresTheFirstClaimableRow) {
    open();
    auto* list = dynamic_cast<UIListView*>(in("daily", "tb1"));
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getScrollPercent(), 0.0f) << "nothing claimable: row 0";
    while (ui->isPopUpFormExit()) ui->removePopUpForm();
    step();

    // Makes row 10, this task's row, the first claimable one.
    gameData()->setDailyNumManager(DailyTaskType::UpgradePlane, 3);
    open();
    // The earlier list went with the closed form, so it has to be looked up again.
    list = dynamic_cast<UIListView*>(in("daily", "tb1"));
    ASSERT_NE(list, nullptr);
    const float rowStep = row("daily", 0)->getContentSize().height + 10.0f;  // the layout's margin
    const float view = list->getContentSize().height;
    const float overflow = list->getInnerContainerSize().height - view;
    // Offset that puts the middle of row 10 in the middle of the view. With rows 90 high, a step
    // of 100 and a view of 400, the middle is at 1045 and the offset 845; with an overflow of 1000
    // that makes 84.5 percent.
    const float centred = 10 * rowStep + row("daily", 10)->getContentSize().height / 2 - view / 2;
    // The percentage divides by the overflow, and a list that fits its view has nothing to scroll.
    ASSERT_GT(overflow, 0.0f);
    EXPECT_NEAR(list->getScrollPercent(), centred / overflow * 100.0f, 0.01f);
}

TEST_F(Quest, WatchAdRewardCountsAndOffersTheClaim) {
    open();
    const int watched = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
    // Calls the refresh by name, as if a video had been watched, so no bridge is needed.
    ui->callUIRefreshFunctionsWithName("RewardAD_perDayTask");
    step(2);
    EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), watched + 1);
    UIBase* r = row("daily", static_cast<int>(DailyTaskType::WatchAds));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(shown(r->findChildByName("bt4")));
    EXPECT_FALSE(shown(r->findChildByName("bt6")));
}

TEST_F(Quest, FullBarAtTheNeedOrAbove) {
    gameData()->setDailyTaskExp(45);
    open();
    auto* bar = dynamic_cast<UIProgressBar*>(in("daily", "or5"));
    ASSERT_NE(bar, nullptr);
    // Only a lower bound, so a bar that goes past 100 passes too.
    EXPECT_GE(bar->getPercent(), 100.0f);
}

TEST_F(Quest, GoButtonsLeadToTheirFeature) {
    struct Case {
        DailyTaskType task;
        // The pop-ups left after the tap, from bottom to top. Only the video task keeps "quest"
        // open beneath its target; endless play closes it and opens none.
        std::vector<std::string> open;
        int storeTab;  // -1: not looked at
        int hangarPage;
    };
    const Case cases[] = {
        {DailyTaskType::WatchAds, {"quest", "store"}, 2, -1},
        {DailyTaskType::SubscribeDiamond, {"yueka"}, -1, -1},
        {DailyTaskType::PlayEndless, {}, -1, -1},
        {DailyTaskType::UpgradePlane, {"upgrade"}, -1, 1},
        {DailyTaskType::UpgradeWingman, {"upgrade"}, -1, 0},
        {DailyTaskType::PlayLottery, {"wheel"}, -1, -1},
        {DailyTaskType::OpenBox, {"box"}, -1, -1},
        {DailyTaskType::BuyCoin, {"store"}, 1, -1},
        {DailyTaskType::BuyDiamond, {"store"}, 0, -1},
        {DailyTaskType::CompleteOnlineGift, {"online"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.task));
        // 2 is neither of the pages expected below, so a correct page can only have been set by
        // the button.
        wingmen()->hangarPage = 2;
        open();
        tapControl(row("daily", static_cast<int>(c.task))->findChildByName("bt6"));
        step(2);
        EXPECT_EQ(openPopUps(), c.open);
        if (c.storeTab >= 0) {
            EXPECT_EQ(gameData()->storeTab, c.storeTab);
        }
        if (c.hangarPage >= 0) {
            EXPECT_EQ(wingmen()->hangarPage, c.hangarPage);
        }
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        // Lets the closing finish before the next case opens "quest" again.
        step();
    }
}

TEST_F(Quest, BossGoButtonBelowEighteenStarsShowsTheTip) {
    gameData()->normalStarCount = 10;
    open();
    tapControl(row("daily", static_cast<int>(DailyTaskType::BeatBoss))->findChildByName("bt6"));
    step(2);
    EXPECT_EQ(gameData()->tipId, 25);
    // The 8 in the text is the number of stars still missing: 18 needed less the 10 set above.
    EXPECT_EQ(text(control("poptips1", "tb3")), zelmo::screens::formattedTipText(25, 8));
}

TEST_F(Quest, StoryGoButtonRequestsTheMap) {
    // Starts in another mode, so that the 0 at the end must come from the button.
    gameData()->battleMode = 1;
    open();
    tapControl(row("daily", static_cast<int>(DailyTaskType::PlayNormal))->findChildByName("bt6"));
    step(2);
    // The button only requests the state; the test reads the request and doesn't wait for the map.
    EXPECT_EQ(SingletonT<NewGameStateManager>::getInstance()->requestedState, NewGameStateManager::GameState::Map);
    EXPECT_EQ(gameData()->battleMode, 0);
}

TEST_F(Quest, AchievementClaimGrantsOnceAndMovesToTheNextLevel) {
    gameData()->accbeatenemycount = 150;  // level 0 needs 100 (1000 coins), level 1 needs 1000
    open();
    selectAchievements();
    EXPECT_TRUE(shown(control("quest", "or6")));
    UIBase* r = row("achieve", 0);
    ASSERT_NE(r, nullptr);
    // The count is capped at the level's need: 150 of 100 reads "100/100".
    EXPECT_EQ(text(r->findChildByName("tb3")), "100/100");
    const int coins = eco()->coins;
    doubleTap(r->findChildByName("bt1"));
    EXPECT_EQ(eco()->coins, coins + 1000);
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"1000"});
    // The claim moves the same row on to level 1, where the uncapped 150 falls short of 1000. The
    // second tap therefore finds nothing to claim, and the tab's dot goes out.
    EXPECT_EQ(text(r->findChildByName("tb3")), "150/1000");
    EXPECT_FALSE(shown(r->findChildByName("bt1")));
    EXPECT_TRUE(shown(r->findChildByName("bt2")));
    EXPECT_FALSE(shown(control("quest", "or6")));
}

TEST_F(Quest, AchievementRewardsByCode) {
    struct Case {
        int kind;
        int collectFirst;  // levels collected before the page opens
        std::vector<std::string> listed;
        int coins, jewels, medals;
        int levelAfter;  // the last level stays
    };
    const Case cases[] = {
        {0, 0, {"1000"}, 1000, 0, 0, 1},  // code 0: coins; level 1 is reached too, one tap is one level
        {0, 0, {"40"}, 0, 40, 0, 2},      // code 1: jewels, the next level of the case above
        {9, 2, {"30"}, 0, 0, 30, 2},      // code 2: medals, on the last level
        {8, 3, {}, 0, 0, 0, 3},           // any other code: nothing, the level still collected
    };
    // The order of the cases matters, as they share one saved state: the second claims level 1 of
    // kind 0, which the first left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.levelAfter);
        GameData* data = gameData();
        // 1500 reaches the needs of both level 0 (100) and level 1 (1000), so the double tap would
        // show a claim of two levels at once.
        data->accbeatenemycount = 1500;
        data->accChangePlaneCount = 60;
        for (int w = 0; w < 8; ++w) wingmen()->leftUnlocked.set(static_cast<size_t>(w));
        // Each call collects one level, so the page opens on the level the case is about.
        for (int l = 0; l < c.collectFirst; ++l)
            SingletonT<AchievementManager>::getInstance()->setComplete(static_cast<AchievementManager::Kind>(c.kind));
        // Taken after the preparation, so the differences below hold nothing but the claim.
        const int coins = eco()->coins, jewels = eco()->jewels, medals = data->medalCount;
        open();
        selectAchievements();
        UIBase* r = row("achieve", c.kind);
        ASSERT_NE(r, nullptr);
        doubleTap(r->findChildByName("bt1"));
        EXPECT_EQ(eco()->coins - coins, c.coins);
        EXPECT_EQ(eco()->jewels - jewels, c.jewels);
        EXPECT_EQ(gameData()->medalCount - medals, c.medals);
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), c.listed);
        // For kinds 8 and 9 the level equals collectFirst before and after, since the last level
        // has no next one to move to.
        EXPECT_EQ(SingletonT<AchievementManager>::getInstance()->getLevel(static_cast<AchievementManager::Kind>(c.kind)),
                  c.levelAfter);
        if (c.kind == 9) {
            // The last level keeps its texts and offers the go button.
            EXPECT_EQ(text(r->findChildByName("tb3")), "50/50");
            EXPECT_EQ(text(r->findChildByName("tb6")), "30");
            EXPECT_FALSE(shown(r->findChildByName("bt1")));
            EXPECT_TRUE(shown(r->findChildByName("bt2")));
        }
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
}

TEST_F(Quest, ClosingTellsTheHubToRecheckItsRedDots) {
    // Registered before the form opens, so that no event is missed.
    listen("refreshMainRedPoint");
    open();
    tapIn("quest", "bt1");
    step(2);
    EXPECT_FALSE(isOpen("quest"));
    // At least one, because opening the form or other steps may send the same event.
    EXPECT_GE(firedCount("refreshMainRedPoint"), 1);
}

TEST_F(Quest, DailyRedDotUsesTheFixedBoxNeeds) {
    // 15 meets the fixed need but not the table's 20, so the tab's dot shows while the mark of box
    // 1 on the page stays hidden.
    gameData()->setDailyTaskExp(15);  // box 1 of the table needs 20
    // Box 0 counts as taken, so the dot can't come from it.
    gameData()->setAccDailyTaskReward(0);
    open();
    EXPECT_TRUE(shown(control("quest", "or5")));
    EXPECT_FALSE(shown(in("daily", "or12")));
}

}  // namespace
