// The hangar "upgrade" on the sample content: the plane list's slot order, the unlock test, red
// dots and stars, how the opener's tab and highlight are taken, the plane panel through real
// taps (unlocks, upgrades, videos, the real-money planes, the plane in use), the purchase
// listener, the live preview and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/Wingman.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"

namespace {

using zelmo::FormUpgrade;

class Hangar : public formstest::HangarTest {
protected:
    int look(int slot) const {
        auto* box = dynamic_cast<UIAniBox*>(item(slot));
        return box ? box->getEditorLook() : -1;
    }
    // Slots whose in-use mark shows.
    std::vector<int> marked() const {
        std::vector<int> slots;
        for (int s = 0; s < static_cast<int>(hangar()->getItems().size()); ++s)
            if (UIBase* mark = inItem(s, "or29"); mark && mark->isVisible()) slots.push_back(s);
        return slots;
    }
    bool dot(int slot) const {
        UIBase* d = inItem(slot, "or41");
        return d && d->isVisible();
    }
    int level(int id) { return gameData()->planepowerlevel[static_cast<size_t>(id)]; }
    void setLevel(int id, int value) {
        while (level(id) < value) gameData()->setPowerLevel(id);
    }
    int calls(const std::string& call) const {
        return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(), call));
    }
    int daily(DailyTaskType type) { return gameData()->getDailyNumManager(type); }
    void select(int slot) { tapItem(slot); }
    // The plane of every slot reversed: slot s shows row 13 - s, whose real id stays its row.
    void reversedSlots() {
        designData([](tools::EditorDataWriter& w) {
            for (int row = 0; row < 14; ++row) setCell(w, kPlanes, row, ShowIndex, 13 - row);
        });
    }
    int children(const std::string& holder, bool planes) const {
        int n = 0;
        for (eng::Node* c : control("upgrade", holder)->getChildren())
            n += planes ? dynamic_cast<zelmo::Player*>(c) != nullptr
                        : dynamic_cast<zelmo::Wingman*>(c) != nullptr;
        return n;
    }
};

TEST_F(Hangar, PlaneSlotsFollowTheShowPositionsAndARepeatedPositionKeepsItsFirstRow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> shows;  // row -> show position
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"sample: rows 6 and 7 swap places", {}, {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13}},
        {"rows 0 and 1 swapped", {{0, 1}, {1, 0}}, {1, 0, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13}},
        {"row 3 repeats row 2's position", {{3, 2}}, {0, 1, 2, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        designData([&](tools::EditorDataWriter& w) {
            for (auto [row, show] : c.shows) setCell(w, kPlanes, row, ShowIndex, show);
        });
        FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getSlotOrder(), c.slots);
        ASSERT_EQ(form->getItems().size(), c.slots.size());
        // Rows of four.
        for (size_t s = 0; s < c.slots.size(); ++s) EXPECT_NE(form->getItems()[s], nullptr) << s;
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, TheUnlockTestByTabTypeValueStarsAndClearedLevels) {
    struct Case {
        int tab;
        int index;  // plane row (slot = its position) or wingman
        int stars;
        int clearedLevel;  // cleared on normal, 0 none
        bool canBuy;
    };
    // Plane rows: 7 level 8 (type 0), 3 stars 9 (type 3), 4 the video plane with 5 stars (type
    // 1), 5 seven-day with 7 (type 4), 8 money (type 2). Wingmen: 0 level 0, 2 stars 12, 1
    // seven-day with 6, 6 money.
    const Case cases[] = {
        {1, 7, 0, 8, true},  {1, 7, 100, 7, false}, {1, 3, 8, 0, false}, {1, 3, 9, 0, true},
        {1, 4, 5, 0, true},  {1, 4, 4, 0, false},   {1, 5, 7, 0, true},  {1, 8, 100, 9, false},
        {0, 0, 0, 0, true},  {0, 2, 11, 0, false},  {2, 2, 12, 0, true}, {0, 1, 6, 0, true},
        {2, 1, 5, 0, false}, {0, 6, 100, 0, false},
    };
    gameData()->setIsBuyRight(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab << " item " << c.index << " stars " << c.stars);
        gameData()->normalStarCount = c.stars;
        for (auto& level : gameData()->ispassmode) level.reset();
        if (c.clearedLevel > 0) gameData()->setIsPassLevelMode(c.clearedLevel, 0);
        FormUpgrade* form = openHangar(c.tab);
        ASSERT_NE(form, nullptr);
        const int slot = c.tab == 1 ? form->slotOfPlane(c.index) : c.index;
        EXPECT_EQ(form->judgeIsCanBuy(slot), c.canBuy);
        // The locked item's hint says the same.
        EXPECT_EQ(inItem(slot, "tb45")->isVisible(), c.canBuy);
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, PlaneRedDotsWeighBothCurrenciesAgainstTheLevelCostWithAJewelAtLeast) {
    // Row 0: 800 gold and 2 diamonds a level, times (100 + 15 L)% and (100 + 10 L)%.
    struct Case {
        int level, coins, jewels;
        bool dot;
    };
    const Case cases[] = {
        {3, 1160, 0, true},  {3, 1159, 0, false}, {3, 0, 2, true},      {3, 0, 1, false},
        {24, 3680, 0, true}, {24, 0, 6, true},    {24, 3679, 5, false}, {25, 1000000, 1000000, false},
    };
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " coins " << c.coins << " jewels " << c.jewels);
        setLevel(0, c.level);
        setCoins(c.coins);
        setJewels(c.jewels);
        form->refreshRedPoint();
        EXPECT_EQ(dot(0), c.dot);
    }
    // A locked plane never shows one.
    EXPECT_FALSE(dot(form->slotOfPlane(3)));

    // A jewel cost that computes to 0 still asks for one jewel.
    ui->removePopUpFormByName("upgrade");
    step();
    designData([](tools::EditorDataWriter& w) { setCell(w, kPlanes, 1, UpgradeDiamond, 0); });
    setCoins(0);
    setJewels(0);
    form = openHangar(FormUpgrade::kPlaneTab);
    EXPECT_FALSE(dot(1));
    setJewels(1);
    form->refreshRedPoint();
    EXPECT_TRUE(dot(1));
}

TEST_F(Hangar, WingmanRedDotsCountOwnAndUniversalChipsUpToLevelNine) {
    // Wingman 0 upgrades with chip counter 1; the need is its chip count x (100 + 20 L)%.
    struct Case {
        int chipCount, level, own, universal;
        bool dot;
    };
    const Case cases[] = {
        {8, 0, 5, 3, true},   {9, 0, 5, 3, false},      {5, 9, 14, 0, true},
        {5, 9, 13, 0, false}, {5, 10, 500, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "need " << c.chipCount << " level " << c.level);
        designData([&](tools::EditorDataWriter& w) { setCell(w, kWingmen, 0, WChipCount, c.chipCount); });
        WingmanManager* wm = wingmen();
        wm->setWingmanUnclock(0);
        while (wm->leftLevels[0] < c.level) wm->setWingmanLevelLimit(0);
        wm->setUpgrateChipCount(1, c.own - wm->chipCounts[1]);
        wm->setUpgrateChipCount(0, c.universal - wm->chipCounts[0]);
        openHangar(FormUpgrade::kLeftTab);
        EXPECT_EQ(dot(0), c.dot);
        // A locked wingman never shows one.
        EXPECT_FALSE(dot(2));
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, OpeningTakesTheOpenersTabAndHighlightAndConsumesTheTipsChoice) {
    struct Case {
        int page;
        int preselect;
        int equipped;  // left or right wingman, or the chosen plane's real id
        int highlighted;
        std::vector<int> marked;
        int preselectAfter;
    };
    const Case cases[] = {
        {0, -1, -1, 0, {}, -1},
        {0, 3, 2, 3, {2}, -1},
        {1, 5, 1, 5, {1}, -1},
        // Plane 6 shows in slot 7.
        {1, -1, 6, 7, {7}, -1},
        {2, 4, 1, 1, {1}, 4},
    };
    gameData()->setIsBuyRight(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " preselect " << c.preselect);
        gameData()->unlockTipPlane = c.preselect;
        if (c.page == 1) {
            ownPlane(c.equipped);
            gameData()->setCurPlaneIndex(c.equipped);
        } else {
            wingmen()->setWingmanUnclock(2);
            wingmen()->setRightWingmanUnluck(1);
            wingmen()->setLeftWingmanID(c.page == 0 ? c.equipped : -1);
            wingmen()->setRightWingmanID(c.page == 2 ? c.equipped : -1);
        }
        FormUpgrade* form = openHangar(c.page);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getCurrentTab(), c.page);
        EXPECT_EQ(form->getSelectedSlot(), c.highlighted);
        EXPECT_EQ(look(c.highlighted), 1);
        EXPECT_EQ(marked(), c.marked);
        EXPECT_EQ(gameData()->unlockTipPlane, c.preselectAfter);
        EXPECT_TRUE(dynamic_cast<UICheckBox*>(control("upgrade", c.page == 0   ? "bt4"
                                                                 : c.page == 1 ? "bt5"
                                                                               : "bt6"))
                        ->isChecked());
        ui->removePopUpFormByName("upgrade");
        step();
    }

    // The right side stays shut until its slot is bought.
    for (bool bought : {false, true}) {
        gameData()->setIsBuyRight(bought);
        openHangar(FormUpgrade::kPlaneTab);
        EXPECT_EQ(control("upgrade", "bt6")->isEnableUserTouch(), bought);
        EXPECT_EQ(shown("upgrade", "or38"), !bought);
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, TheUpgradeTutorialsAreMarkedSeenOnlyWhenTheirConditionsHold) {
    struct Case {
        const char* what;
        int page, stars;
        bool skip, levelled, level3Cleared;
        int flag;  // the flag the opening sets, 0 none
    };
    const Case cases[] = {
        {"plane tab, 6 stars", 1, 6, false, false, false, 8},
        {"plane tab, 9 stars", 1, 9, false, false, false, 0},
        {"plane tab, a plane levelled", 1, 7, false, true, false, 0},
        {"plane tab, tutorials skipped", 1, 7, true, false, false, 0},
        {"left tab, 17 stars and level 3", 0, 17, false, false, true, 9},
        {"left tab, level 3 not cleared", 0, 12, false, false, false, 0},
        {"left tab, a wingman levelled", 0, 12, false, true, true, 0},
        {"right tab", 2, 12, false, false, true, 0},
    };
    gameData()->setIsBuyRight(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        data->propteachlevel.reset();
        data->ispassmode = {};
        data->planepowerlevel = {};
        wingmen()->leftLevels = {};
        data->isSkipTeach = c.skip;
        data->normalStarCount = c.stars;
        if (c.level3Cleared) data->setIsPassLevelMode(3, 0);
        if (c.levelled) {
            data->setPowerLevel(0);
            wingmen()->setWingmanUnclock(0);
            wingmen()->setWingmanLevelLimit(0);
        }
        openHangar(c.page);
        step(2);
        EXPECT_EQ(gameData()->getIsLevelTeached(8), c.flag == 8);
        EXPECT_EQ(gameData()->getIsLevelTeached(9), c.flag == 9);
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, StarsAreFilledOnceHoweverOftenAndTheVideoBadgeCountsDown) {
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    const int tempest = form->slotOfPlane(6);  // three stars
    ASSERT_EQ(tempest, 7);
    EXPECT_EQ(inItem(tempest, "tb26")->getChildrenCount(), 3u);
    form->initStarts(item(tempest), tempest);
    EXPECT_EQ(inItem(tempest, "tb26")->getChildrenCount(), 3u);

    // The video plane (row 4) shows the videos still to watch, and no lock.
    EXPECT_TRUE(inItem(4, "or31")->isVisible());
    EXPECT_EQ(itemText(4, "tb36"), "30");
    EXPECT_FALSE(inItem(4, "or25")->isVisible());
    EXPECT_FALSE(inItem(3, "or31")->isVisible());
    ui->removePopUpFormByName("upgrade");
    step();
    gameData()->setWatchVideoCount(30);
    openHangar(FormUpgrade::kPlaneTab);
    EXPECT_FALSE(inItem(4, "or31")->isVisible());
}

TEST_F(Hangar, APlaneIsUnlockedWithJewelsOrCoinsOnlyWhenItsConditionAndThePriceAreMet) {
    // Row 3: 9 stars, 35000 coins or 240 jewels, two stars of bonus.
    struct Case {
        const char* button;
        int stars, coins, jewels;
        const char* tipForm;  // "" when bought
        int tip;
    };
    const Case cases[] = {
        {"bt17", 9, 0, 240, "", 0},         {"bt18", 9, 35000, 0, "", 0},
        {"bt17", 9, 0, 239, "poptips3", 1}, {"bt18", 9, 34999, 0, "poptips3", 0},
        {"bt17", 5, 0, 240, "poptips1", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " stars " << c.stars);
        gameData()->normalStarCount = c.stars;
        setCoins(c.coins);
        setJewels(c.jewels);
        FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
        select(form->slotOfPlane(3));
        // With the condition unmet the panel offers no button; a stale one is refused.
        if (c.stars < 9) {
            EXPECT_FALSE(shown("upgrade", c.button));
            EXPECT_TRUE(shown("upgrade", "tb46"));
            EXPECT_EQ(text("upgrade", "tb46"), "Collect 4 more stars to unlock.");
            control("upgrade", c.button)->setVisible(true);
        } else {
            EXPECT_EQ(text("upgrade", "tb32"), "240");
            EXPECT_EQ(text("upgrade", "tb33"), "35000");
        }
        tapIn("upgrade", c.button);
        const bool bought = std::string(c.tipForm).empty();
        EXPECT_EQ(gameData()->planeunclockstatus.test(3), bought);
        if (bought) {
            EXPECT_EQ(eco()->coins + eco()->jewels, 0);
            EXPECT_TRUE(isOpen("DB_AD"));
            EXPECT_EQ(listedPictures("DB_AD", "or3", "or6"),
                      std::vector<AnimationID>{planeTable()->getPlaneImage(3)});
            EXPECT_EQ(gameData()->extraRewardMultiple, 2);
            EXPECT_FALSE(inItem(form->slotOfPlane(3), "or25")->isVisible());
            EXPECT_TRUE(shown("upgrade", "bt11"));
        } else {
            EXPECT_EQ(eco()->coins, c.coins);
            EXPECT_EQ(eco()->jewels, c.jewels);
            EXPECT_TRUE(isOpen(c.tipForm));
            EXPECT_EQ(gameData()->tipId, c.tip);
            if (c.tip == 6) {
                EXPECT_EQ(text("poptips1", "tb3"), "Collect 4 more stars to unlock this plane.");
            }
        }
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
        gameData()->planeunclockstatus.reset(3);
    }
}

TEST_F(Hangar, ACoinUpgradeToTheTopLevelCountsTwiceAndOffersTheVideoTip) {
    setLevel(0, 24);
    setCoins(3680);
    openHangar(FormUpgrade::kPlaneTab);
    listen("refreshMainRedPoint");
    EXPECT_EQ(text("upgrade", "tb21"), "3680");
    EXPECT_EQ(text("upgrade", "tb23"), "6");
    const int before = daily(DailyTaskType::UpgradePlane);
    tapIn("upgrade", "bt11");
    EXPECT_EQ(level(0), 25);
    EXPECT_EQ(eco()->coins, 0);
    EXPECT_EQ(daily(DailyTaskType::UpgradePlane), before + 2);
    EXPECT_EQ(itemText(0, "tb25"), "25/25");
    EXPECT_EQ(text("upgrade", "tb29"), "25/25");
    EXPECT_TRUE(isOpen("poptips_AD"));
    EXPECT_EQ(gameData()->tipId, 32);
    EXPECT_EQ(gameData()->extraRewardMultiple, 1);
    EXPECT_EQ(firedCount("refreshMainRedPoint"), 1);
    // At the top neither upgrade is offered.
    EXPECT_FALSE(shown("upgrade", "bt11"));
    EXPECT_FALSE(shown("upgrade", "bt12"));
}

TEST_F(Hangar, AJewelUpgradeCountsOnceAndAZeroCostIsChargedOne) {
    // Slot 0 shows row 13 (real id 13) and the analytics name the row, not the slot.
    designData([](tools::EditorDataWriter& w) {
        for (int row = 0; row < 14; ++row) setCell(w, kPlanes, row, ShowIndex, 13 - row);
        setCell(w, kPlanes, 2, UpgradeDiamond, 0);
    });
    setJewels(1);
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    select(form->slotOfPlane(2));
    ASSERT_EQ(form->getSelectedSlot(), 11);
    EXPECT_EQ(text("upgrade", "tb23"), "1");
    const int before = daily(DailyTaskType::UpgradePlane);
    tapIn("upgrade", "bt12");
    EXPECT_EQ(level(2), 1);
    EXPECT_EQ(eco()->jewels, 0);
    EXPECT_EQ(daily(DailyTaskType::UpgradePlane), before + 1);
    EXPECT_EQ(calls("trackEvent(upgrade_plane,view,upgrade,plane,3)"), 1);
}

TEST_F(Hangar, TwoTapsOnTheCoinUpgradeInOneFrameWithCoinsForOneUpgradeOnce) {
    setCoins(800);
    openHangar(FormUpgrade::kPlaneTab);
    UIBase* upgrade = control("upgrade", "bt11");
    tapControl(upgrade);
    tapControl(upgrade);
    step(2);
    EXPECT_EQ(level(0), 1);
    EXPECT_EQ(eco()->coins, 0);
}

TEST_F(Hangar, TheVideoPlaneCountsVideosAndItsThirtiethUnlocksIt) {
    // Row 12 is the video plane here; its picture in the reward list is 44 + 12.
    designData([](tools::EditorDataWriter& w) {
        setCell(w, kPlanes, 4, UnlockType, 3);
        setCell(w, kPlanes, 12, UnlockType, 1);
    });
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    bridge->present("showRewardAd");
    gameData()->setWatchVideoCount(28);
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    const int slot = form->slotOfPlane(12);
    EXPECT_EQ(itemText(slot, "tb36"), "2");
    select(slot);
    ASSERT_TRUE(shown("upgrade", "bt20"));
    EXPECT_TRUE(control("upgrade", "bt20")->isEnableUserTouch());
    // One request however often it is tapped.
    tapControl(control("upgrade", "bt20"));
    tapControl(control("upgrade", "bt20"));
    step(3);
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    EXPECT_FALSE(control("upgrade", "bt20")->isEnableUserTouch());

    const int watched = daily(DailyTaskType::WatchAds);
    ui->callUIRefreshFunctionsWithName("RewardAD_unPlane", true);
    step(2);
    EXPECT_EQ(itemText(slot, "tb36"), "1");
    EXPECT_FALSE(gameData()->planeunclockstatus.test(12));
    EXPECT_FALSE(isOpen("DB_AD"));

    ui->callUIRefreshFunctionsWithName("FullAD_unPlane", true);
    step(2);
    EXPECT_TRUE(gameData()->planeunclockstatus.test(12));
    EXPECT_FALSE(inItem(slot, "or31")->isVisible());
    EXPECT_TRUE(isOpen("DB_AD"));
    EXPECT_EQ(listedPictures("DB_AD", "or3", "or6"),
              std::vector<AnimationID>{planeTable()->getPlaneImage(12)});
    EXPECT_EQ(daily(DailyTaskType::WatchAds), watched + 2);
    EXPECT_EQ(calls("trackEvent(FihgtUnlockVideo_click,default,default)"), 2);
}

TEST_F(Hangar, TheVideoButtonFollowsTheNetworkAndTheOffer) {
    struct Case {
        bool online, video;
        bool live, offer, offline;
    };
    const Case cases[] = {{true, true, true, true, false},
                          {true, false, false, true, false},
                          {false, true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "online " << c.online << " video " << c.video);
        bridge->answerBool("isNetworkConnected", c.online);
        bridge->answerBool("hasRewardAd", c.video);
        FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
        select(form->slotOfPlane(4));
        ASSERT_TRUE(shown("upgrade", "bt20"));
        EXPECT_EQ(control("upgrade", "bt20")->isEnableUserTouch(), c.live);
        EXPECT_EQ(dynamic_cast<UIAniBox*>(control("upgrade", "bt20"))->getEditorLook(), c.live ? 0 : 1);
        EXPECT_EQ(shown("upgrade", "tb35"), c.offer);
        EXPECT_EQ(shown("upgrade", "tb48"), c.offline);
        // The star condition (5) is not met: no jewel unlock beside it.
        EXPECT_FALSE(shown("upgrade", "bt17"));
        ui->removePopUpFormByName("upgrade");
        step();
    }
}

TEST_F(Hangar, TheLastVideoUnlocksTheVideoPlaneAlsoWhenAnotherTabIsShown) {
    gameData()->setWatchVideoCount(29);
    openHangar(FormUpgrade::kLeftTab);
    ui->callUIRefreshFunctionsWithName("RewardAD_unPlane", true);
    step(2);
    EXPECT_EQ(gameData()->watchVideoCount, 0);
    EXPECT_TRUE(gameData()->planeunclockstatus.test(4));
    EXPECT_TRUE(isOpen("DB_AD"));
    // The wingman panel stays as it was.
    EXPECT_TRUE(shown("upgrade", "or11"));
    EXPECT_FALSE(shown("upgrade", "or8"));
}

TEST_F(Hangar, BuyingTheVideoPlaneWithJewelsLeavesNoVideosToWatch) {
    gameData()->normalStarCount = 5;
    setJewels(270);
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    select(form->slotOfPlane(4));
    tapIn("upgrade", "bt17");
    EXPECT_TRUE(gameData()->planeunclockstatus.test(4));
    EXPECT_EQ(gameData()->watchVideoCount, 0);
    EXPECT_FALSE(inItem(form->slotOfPlane(4), "or31")->isVisible());
}

TEST_F(Hangar, RealMoneyPlanesGoByRealIdWhateverSlotShowsThem) {
    answerPayments();
    // Plane 7 sold for money has no bill: nothing.
    designData([](tools::EditorDataWriter& w) {
        for (int row = 0; row < 14; ++row) setCell(w, kPlanes, row, ShowIndex, 13 - row);
        setCell(w, kPlanes, 7, UnlockType, 2);
    });
    struct Case {
        int id;
        std::string pay;  // "" none
        bool offer;
    };
    const Case cases[] = {{13, "pay(28)", false}, {11, "pay(20)", false}, {8, "", true},
                          {9, "", true},          {10, "", true},         {7, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bridge->calls.clear();
        gameData()->offerPlane = -1;
        FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
        const int slot = form->slotOfPlane(c.id);
        ASSERT_EQ(slot, 13 - c.id);
        select(slot);
        ASSERT_TRUE(shown("upgrade", "bt14"));
        tapIn("upgrade", "bt14");
        EXPECT_EQ(bridge->count("pay"), c.pay.empty() ? 0 : 1);
        if (!c.pay.empty()) {
            EXPECT_EQ(bridge->last(), c.pay);
        }
        EXPECT_EQ(isOpen("bao"), c.offer);
        EXPECT_EQ(gameData()->offerPlane, c.offer ? c.id : -1);
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
    // The price labels: the pack text for 8-10, whole dollars for 11 and 13.
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    select(form->slotOfPlane(9));
    EXPECT_EQ(text("upgrade", "tb24"), "Plane pack");
    select(form->slotOfPlane(11));
    EXPECT_EQ(text("upgrade", "tb24"), "$ 49.99");
}

TEST_F(Hangar, ThePurchaseListenerSelectsTheSlotOfTheBillsPlane) {
    reversedSlots();
    struct Case {
        int bill, plane;
    };
    const Case cases[] = {{17, 8}, {18, 9}, {19, 10}, {20, 11}, {28, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
        select(13);
        ownPlane(c.plane);
        ASSERT_TRUE(gameData()->upgradePayListener);
        gameData()->upgradePayListener(c.bill);
        const int slot = 13 - c.plane;
        EXPECT_EQ(form->getSelectedSlot(), slot);
        EXPECT_EQ(look(slot), 1);
        EXPECT_EQ(look(13), 0);
        EXPECT_FALSE(inItem(slot, "or25")->isVisible());
        // The panel shows the plane now owned.
        EXPECT_TRUE(shown("upgrade", "bt11"));
        EXPECT_FALSE(shown("upgrade", "bt14"));
        ui->removePopUpFormByName("upgrade");
        step();
    }
    // Gone with the form.
    EXPECT_FALSE(gameData()->upgradePayListener);
}

TEST_F(Hangar, ThePlaneInUseIsSavedByRealIdAndMarkedInItsSlot) {
    reversedSlots();
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    // Plane 0 is in use, in slot 13.
    EXPECT_EQ(marked(), std::vector<int>{13});
    EXPECT_FALSE(shown("upgrade", "bt7"));
    select(form->slotOfPlane(2));
    ASSERT_TRUE(shown("upgrade", "bt7"));
    tapIn("upgrade", "bt7");
    EXPECT_EQ(gameData()->keypalneIndex, 2);
    EXPECT_EQ(form->getInUseId(), 2);
    EXPECT_EQ(marked(), std::vector<int>{11});
    EXPECT_FALSE(shown("upgrade", "bt7"));
    select(form->slotOfPlane(1));
    EXPECT_TRUE(shown("upgrade", "bt7"));
    // A rebuilt list highlights the plane in use again, not the last one tapped.
    tapIn("upgrade", "bt4");
    tapIn("upgrade", "bt5");
    EXPECT_EQ(form->getSelectedSlot(), 11);
    EXPECT_EQ(marked(), std::vector<int>{11});
}

TEST_F(Hangar, OnePreviewAtATimeTheFirstAfterAFifthOfASecond) {
    FormUpgrade* form = openHangar(FormUpgrade::kPlaneTab);
    step(2);
    EXPECT_EQ(children("tb7", true), 0);
    step(12);
    EXPECT_EQ(children("tb7", true), 1);
    ASSERT_NE(form->getPlanePreview(), nullptr);

    // Later ones on the next tick, in place of the last.
    select(1);
    EXPECT_EQ(children("tb7", true), 1);
    EXPECT_EQ(static_cast<zelmo::Player*>(form->getPlanePreview())->getParent(), control("upgrade", "tb7"));

    gameData()->setIsBuyRight(true);
    tapIn("upgrade", "bt4");
    step();
    EXPECT_EQ(children("tb7", true), 0);
    EXPECT_EQ(children("tb13", false), 1);
    EXPECT_EQ(form->getPlanePreview(), nullptr);
    ASSERT_NE(form->getWingmanPreview(), nullptr);
}

TEST_F(Hangar, TheBackButtonDropsThePreviewsAndCallsTheHubOnEachTap) {
    int hubCalls = 0;
    gameData()->changeMainMenuCallback = [&hubCalls] { ++hubCalls; };
    openHangar(FormUpgrade::kPlaneTab);
    step(14);
    ASSERT_NE(hangar()->getPlanePreview(), nullptr);
    UIBase* back = control("upgrade", "bt13");
    // The layout closes the hangar on the first tap; both taps' work still runs.
    tapControl(back);
    tapControl(back);
    step(3);
    EXPECT_FALSE(isOpen("upgrade"));
    EXPECT_EQ(hubCalls, 2);
    gameData()->changeMainMenuCallback = nullptr;
}

}  // namespace
