// The hangar's wingman panel on both sides: what it offers by unlock type and player, the chip
// level-up with own and universal chips, equip and unequip, and the two wingmen sold for money.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/platform/UserDefault.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace {

using zelmo::FormUpgrade;

// The order matters: shownButtons() returns names in this order and the tests compare whole lists,
// so an expected list has to follow it too. "tb46" is the line of text shown in place of the
// buttons, which lets one list cover both outcomes.
const std::vector<std::string> kButtons = {"bt9", "bt10", "bt19", "bt17", "bt18", "bt14", "tb46"};

// The tests change the manager's state through these helpers, open the hangar on a tab, tap, and
// read the "upgrade" form back. Tab 0 goes with the left-side state and tab 2 with the right-side
// state.
class WingmanPanel : public formstest::HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        gameData()->setIsBuyRight(true);
    }
    std::vector<std::string> shownButtons() const {
        std::vector<std::string> names;
        for (const std::string& name : kButtons)
            if (shown("upgrade", name)) names.push_back(name);
        return names;
    }
    // The manager's call takes a change and not a total, so the helper passes the difference from
    // the current count. Going from 30 universal chips to 7 passes -23.
    void setChips(int counter, int n) {
        wingmen()->setUpgrateChipCount(counter, n - wingmen()->chipCounts[static_cast<size_t>(counter)]);
    }
    // Works on the left side's levels. It does nothing when the level is already reached;
    // otherwise each call has to bring the level nearer, or the loop does not end.
    void raise(int wingman, int level) {
        while (wingmen()->leftLevels[static_cast<size_t>(wingman)] < level)
            wingmen()->setWingmanLevelLimit(wingman);
    }
    // A control that is missing or is not a progress bar gives -1, which lies outside 0 to 100 and
    // so fails the comparison instead of crashing the test.
    float bar(const std::string& name) const {
        auto* b = dynamic_cast<UIProgressBar*>(control("upgrade", name));
        return b ? b->getPercent() : -1.f;
    }
    // The default of -9 tells a key that was not written from the -1 that unequipping saves.
    static int savedInt(const char* key) {
        return eng::UserDefault::getInstance()->getIntegerForKey(key, -9);
    }
    // Cases in a loop share one fixture, so the pop-ups have to go before the next case opens the
    // hangar on fresh state.
    void closeAll() {
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
};

TEST_F(WingmanPanel, WhatThePanelOffersBySideUnlockTypeAndPlayer) {
    struct Case {
        const char* what;
        int tab, wingman;
        bool unlocked;
        bool oldPlayer;
        int stars;
        std::vector<std::string> buttons;
        // Only the texts named here are compared; an empty map leaves the case to its button list.
        std::map<std::string, std::string> texts;
    };
    // The star cases sit on both sides of the limit. Wingman 2 needs 12, so 10 stars ask for 2
    // more; wingman 1 on the right needs 6, so 5 ask for 1 more. For a new player the left wingman
    // 1 stays with the gifts even at 100 stars, while an old player gets the level 0 buttons for
    // it at 6.
    const Case cases[] = {
        {"owned, not in use",
         0,
         0,
         true,
         true,
         0,
         {"bt9", "bt19"},
         {{"tb30", "+0"}, {"tb14", "50 >> 58"}, {"tb12", "Drone"}}},
        {"level 0, open at once", 0, 0, false, true, 0, {"bt17", "bt18"}, {{"tb32", "0"}, {"tb33", "0"}}},
        {"stars met", 0, 2, false, true, 12, {"bt17", "bt18"}, {{"tb32", "180"}, {"tb33", "25000"}}},
        {"stars missing", 0, 2, false, true, 10, {"tb46"}, {{"tb46", "Collect 2 more stars to unlock."}}},
        {"seven-day, new player, left",
         0,
         1,
         false,
         false,
         100,
         {"tb46"},
         {{"tb46", "This wingman comes with the seven-day gifts."}}},
        {"seven-day, new player, right",
         2,
         1,
         false,
         false,
         6,
         {"bt17", "bt18"},
         {{"tb32", "140"}, {"tb33", "20000"}}},
        {"seven-day, right, stars missing",
         2,
         1,
         false,
         false,
         5,
         {"tb46"},
         {{"tb46", "Collect 1 more stars to unlock."}}},
        {"seven-day, old player", 0, 1, false, true, 6, {"bt17", "bt18"}, {}},
        {"money", 0, 6, false, true, 100, {"bt14"}, {{"tb24", "$ 7.99"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameData()->normalStarCount = c.stars;
        gameData()->isOldUser = c.oldPlayer;
        // Both sides are cleared because the first case unlocks left wingman 0, and the second
        // needs that same wingman locked.
        wingmen()->leftUnlocked.reset();
        wingmen()->rightUnlocked.reset();
        if (c.unlocked)
            (c.tab == 0 ? wingmen()->leftUnlocked : wingmen()->rightUnlocked)
                .set(static_cast<size_t>(c.wingman));
        openHangar(c.tab);
        tapItem(c.wingman);
        EXPECT_EQ(shownButtons(), c.buttons);
        for (const auto& [name, expected] : c.texts) EXPECT_EQ(text("upgrade", name), expected) << name;
        closeAll();
    }
}

// At level 10 there is no next value, so the attack reads "130" without the ">>" part, and "bt19"
// is gone because nothing is left to buy. No item is tapped: the checks rely on the panel opening
// on wingman 0, the one that was raised.
TEST_F(WingmanPanel, AtTheTopLevelTheAttackShowsAloneAndTheChipsReadMax) {
    wingmen()->setWingmanUnclock(0);
    raise(0, 10);
    openHangar(FormUpgrade::kLeftTab);
    EXPECT_EQ(shownButtons(), std::vector<std::string>{"bt9"});
    EXPECT_EQ(text("upgrade", "tb14"), "130");
    EXPECT_EQ(text("upgrade", "tb31"), "MAX");
    EXPECT_EQ(bar("tb28"), 100.f);
    EXPECT_EQ(bar("tb27"), 100.f);
}

TEST_F(WingmanPanel, AChipLevelUpTakesOwnChipsFirstThenUniversalOnes) {
    // Wingman 0 needs 100 chips of counter 1 at level 0.
    designData([](tools::EditorDataWriter& w) { setCell(w, kWingmen, 0, WChipCount, 100); });
    struct Case {
        int own, universal;
        int level, ownAfter, universalAfter;
        bool tip;
    };
    // 60 own and 50 universal chips cover the price of 100 by taking all 60 and then 40, which
    // leaves 0 and 10. 60 and 30 make 90, so nothing is taken and the tip opens. 150 own chips pay
    // alone and leave 50, with the 7 universal ones untouched.
    const Case cases[] = {{60, 50, 1, 0, 10, false}, {60, 30, 0, 60, 30, true}, {150, 7, 1, 50, 7, false}};
    wingmen()->setWingmanUnclock(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "own " << c.own << " universal " << c.universal);
        // The first case leaves the wingman at level 1, where the price of 100 set for level 0
        // would no longer apply.
        wingmen()->leftLevels[0] = 0;
        setChips(1, c.own);
        setChips(0, c.universal);
        openHangar(FormUpgrade::kLeftTab);
        // The label adds both kinds of chips while the bar below counts the wingman's own: 60 own
        // and 50 universal read "110/100" with the bar at 60.
        EXPECT_EQ(text("upgrade", "tb31"), std::to_string(c.own + c.universal) + "/100");
        // The bar stops at full.
        EXPECT_EQ(bar("tb28"), static_cast<float>(std::min(100, c.own * 100 / 100)));
        // Read before the tap because the count carries over from one case to the next; the check
        // is on the growth of 2.
        const int daily = gameData()->getDailyNumManager(DailyTaskType::UpgradeWingman);
        tapIn("upgrade", "bt19");
        EXPECT_EQ(wingmen()->leftLevels[0], c.level);
        EXPECT_EQ(wingmen()->chipCounts[1], c.ownAfter);
        EXPECT_EQ(wingmen()->chipCounts[0], c.universalAfter);
        EXPECT_EQ(isOpen("poptips3"), c.tip);
        if (c.tip) {
            EXPECT_EQ(gameData()->tipId, 5);
        } else {
            EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::UpgradeWingman), daily + 2);
            EXPECT_EQ(itemText(0, "tb25"), "+1");
        }
        closeAll();
    }
}

TEST_F(WingmanPanel, TheTenthLevelOffersTheVideoTipAndTwoTapsLevelOnce) {
    // Level 9 needs 10 x 280% = 28 chips.
    wingmen()->setWingmanUnclock(0);
    raise(0, 9);
    // Exactly the price of one level, so a second payment would show up in the chip count or in
    // the daily count.
    setChips(1, 28);
    openHangar(FormUpgrade::kLeftTab);
    const int daily = gameData()->getDailyNumManager(DailyTaskType::UpgradeWingman);
    // The two taps follow each other with no step() between them here. The second must change
    // nothing: level 10 and not 11, and a daily count up by 2 and not by 4.
    tapControl(control("upgrade", "bt19"));
    tapControl(control("upgrade", "bt19"));
    step(2);
    EXPECT_EQ(wingmen()->leftLevels[0], 10);
    EXPECT_EQ(wingmen()->chipCounts[1], 0);
    EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::UpgradeWingman), daily + 2);
    EXPECT_TRUE(isOpen("poptips_AD"));
    EXPECT_EQ(gameData()->tipId, 52);
    EXPECT_EQ(gameData()->extraRewardMultiple, 1);
    EXPECT_FALSE(shown("upgrade", "bt19"));
}

TEST_F(WingmanPanel, EquipAndUnequipOnEitherSideAreSaved) {
    struct Case {
        int tab;
        const char* key;
    };
    for (const Case& c : {Case{0, "isuseleftwingman"}, Case{2, "isuserightwingman"}}) {
        SCOPED_TRACE(c.key);
        // The wingman is unlocked on both sides in both cases, so the tab alone decides which key
        // is written.
        wingmen()->setWingmanUnclock(3);
        wingmen()->setRightWingmanUnluck(3);
        openHangar(c.tab);
        tapItem(3);
        tapIn("upgrade", "bt9");
        EXPECT_EQ(savedInt(c.key), 3);
        EXPECT_TRUE(inItem(3, "or29")->isVisible());
        // "bt10" takes the place of "bt9" while the wingman is in use, and the level-up button
        // stays beside it.
        EXPECT_EQ(shownButtons(), (std::vector<std::string>{"bt10", "bt19"}));
        tapIn("upgrade", "bt10");
        // Unequipping has to write -1; a key that was merely removed would read back as -9.
        EXPECT_EQ(savedInt(c.key), -1);
        EXPECT_FALSE(inItem(3, "or29")->isVisible());
        EXPECT_EQ(hangar()->getInUseId(), -1);
        closeAll();
    }
}

TEST_F(WingmanPanel, AWingmanBoughtForMoneyIsUnlockedOnTheSideItWasBoughtFor) {
    answerPayments();
    struct Case {
        int tab, wingman;
        const char* pay;
    };
    for (const Case& c : {Case{0, 6, "pay(21)"}, Case{2, 7, "pay(22)"}}) {
        SCOPED_TRACE(c.pay);
        openHangar(c.tab);
        tapItem(c.wingman);
        tapIn("upgrade", "bt14");
        EXPECT_EQ(bridge->last(), c.pay);
        // The test plays the platform's part and delivers the answer for the same id the panel
        // asked for. The unlock is looked at after a few more frames.
        PlatformBridge::nativePaymentResult(c.tab == 0 ? 21 : 22, 0);
        step(3);
        // Both sides are checked, since unlocking the wrong one, or both, would otherwise go
        // unnoticed.
        EXPECT_EQ(wingmen()->leftUnlocked.test(static_cast<size_t>(c.wingman)), c.tab == 0);
        EXPECT_EQ(wingmen()->rightUnlocked.test(static_cast<size_t>(c.wingman)), c.tab == 2);
        EXPECT_TRUE(isOpen("DB_AD"));
        EXPECT_FALSE(inItem(c.wingman, "or25")->isVisible());
        // The panel shows it owned.
        EXPECT_EQ(shownButtons(), (std::vector<std::string>{"bt9", "bt19"}));
        closeAll();
    }
}

// Unlock type 2 is the one sold for money, and the changed cell gives it to wingman 1. The empty
// list also rules out the "tb46" text, so no offer of any listed kind appears.
TEST_F(WingmanPanel, AMoneyWingmanWithoutABillGetsNoBuyButton) {
    designData([](tools::EditorDataWriter& w) { setCell(w, kWingmen, 1, WUnlockType, 2); });
    openHangar(FormUpgrade::kLeftTab);
    tapItem(1);
    EXPECT_TRUE(shownButtons().empty());
}

}  // namespace
