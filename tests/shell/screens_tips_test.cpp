// The notice "poptips1" and the question "poptips3": each tip id's dialog, text row, format
// arguments and OK action, the ticket and right-wingman purchases with the jewel shortfall that
// turns the dialog into tip 1, and the checked formats of data texts.
#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "screens_fixture.h"
#include "shell/FormPopTips.h"
#include "shell/FormPopTips2.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using screens_test::ScreensTest;

// What a tap on OK must lead to. Each value has its own branch in the switch of the first test, so
// a new one needs a branch there too.
enum class Ok { Nothing, Store, Hangar, CloseBehind, BuyChallenge, BuyArena, BuyRight };

// One row of the tip table. The value is read for store and hangar rows only, and the form behind
// is opened whenever one is named.
struct TipCase {
    int id;
    const char* dialog;
    // Can differ from the id: the arena tips 54 and 55 show rows 11 and 13, the same texts as the
    // challenge tips.
    int row;           // the text row shown
    const char* text;  // the formatted text expected; null: the row's description as it stands
    Ok ok;
    int value = 0;                 // store tab or hangar page
    const char* behind = nullptr;  // the form the notice's OK closes
};

// Before each case: 100 jewels, 5 purchasable challenge tickets, 3 arena ones, item 7 unlockable.
const TipCase kTips[] = {
    {0, "poptips3", 0, nullptr, Ok::Store, 1},
    {1, "poptips3", 1, nullptr, Ok::Store, 0},
    {2, "poptips1", 2, nullptr, Ok::Nothing},
    {3, "poptips1", 3, nullptr, Ok::Nothing},
    {4, "poptips1", 4, nullptr, Ok::Nothing},
    {5, "poptips3", 5, nullptr, Ok::Store, 2},
    {6, "poptips1", 6, nullptr, Ok::Nothing},
    {11, "poptips1", 11, nullptr, Ok::CloseBehind, 0, "challenge"},
    {13, "poptips3", 13, "Buy a ticket for 1 jewels? (5/5 left today)", Ok::BuyChallenge},
    {14, "poptips1", 14, nullptr, Ok::Nothing},
    {15, "poptips1", 15, nullptr, Ok::Nothing},
    {17, "poptips1", 17, nullptr, Ok::Nothing},
    {24, "poptips1", 24, nullptr, Ok::Nothing},
    {25, "poptips1", 25, nullptr, Ok::Nothing},
    {28, "poptips1", 28, nullptr, Ok::Nothing},
    {30, "poptips1", 30, nullptr, Ok::Nothing},
    {36, "poptips1", 36, nullptr, Ok::Nothing},
    {40, "poptips3", 40, "Plane 7 can now be unlocked! Go to the hangar?", Ok::Hangar, 1},
    {41, "poptips3", 41, "Wingman 7 can now be unlocked! Go to the hangar?", Ok::Hangar, 0},
    {42, "poptips3", 42, nullptr, Ok::BuyRight},
    {43, "poptips1", 43, nullptr, Ok::Nothing},
    {44, "poptips1", 44, nullptr, Ok::Nothing},
    {45, "poptips1", 45, nullptr, Ok::Nothing},
    {46, "poptips1", 46, nullptr, Ok::Nothing},
    {48, "poptips1", 48, nullptr, Ok::Nothing},
    {54, "poptips1", 11, nullptr, Ok::CloseBehind, 0, "arena"},
    {55, "poptips3", 13, "Buy a ticket for 4 jewels? (3/5 left today)", Ok::BuyArena},
    {56, "poptips3", 56, nullptr, Ok::Store, 1},
};

class Tips : public ScreensTest {
protected:
    // Called for each case, not once per test, because purchases change these numbers and the
    // loops reuse the same game data.
    void prepare() {
        bridge->present("trackEvent");
        eco()->jewels = 100;
        gameData()->challengeExtraTicket = 5;
        gameData()->challengeTicket = 0;
        gameData()->arenaExtraTicket = 3;
        gameData()->arenaTicket = 0;
        gameData()->unlockTipPlane = 7;
        // No case expects -1 here or for the hangar page, so an OK that sets nothing cannot pass
        // by a value left over from the case before.
        gameData()->storeTab = -1;
        wingmen()->hangarPage = -1;
        listen("updateChallengeTicket");
        listen("updateArenaTicket");
        listen("refreshMainButtom");
        listen("refreshReviveDownTime");
    }

    // Returns a marker instead of failing on a missing dialog or text, so the failed comparison
    // itself tells which of them was absent. The two dialogs keep their text under different
    // names.
    std::string shownText(const std::string& dialog) {
        UIBase* holder = ui->findPopUpFormByName(dialog);
        if (!holder) return "(closed)";
        auto* text = holder->findChildByName<UIRichTextSimple>("", dialog == "poptips1" ? "tb3" : "tb2");
        return text ? text->getString() : "(no text)";
    }
};

TEST_F(Tips, EachTipIdShowsItsRowAndCarriesOutItsOkAction) {
    for (const TipCase& c : kTips) {
        SCOPED_TRACE("tip " + std::to_string(c.id));
        prepare();
        // Opened before the tip, so that it lies behind the notice when OK is tapped.
        if (c.behind) ui->popUpFormByName(c.behind);
        openTip(c.dialog, c.id);
        step();
        EXPECT_EQ(shownText(c.dialog), c.text ? std::string(c.text) : textRow(c.row));

        // Cleared after the dialog is open, so the counts below belong to the OK tap alone.
        fired.clear();
        tapIn(c.dialog, "bt1", 3);
        switch (c.ok) {
            case Ok::Nothing:
                // The layout closes the notice; nothing else happens.
                EXPECT_FALSE(isOpen(c.dialog));
                EXPECT_TRUE(ui->getPopUpForms().empty());
                break;
            case Ok::CloseBehind:
                EXPECT_FALSE(isOpen(c.behind));
                // An empty list shows that the notice closed along with the form behind it.
                EXPECT_TRUE(ui->getPopUpForms().empty());
                break;
            case Ok::Store:
                EXPECT_FALSE(isOpen("poptips3"));
                EXPECT_TRUE(isOpen("store"));
                EXPECT_EQ(gameData()->storeTab, c.value);
                break;
            case Ok::Hangar:
                EXPECT_FALSE(isOpen("poptips3"));
                EXPECT_TRUE(isOpen("upgrade"));
                EXPECT_EQ(wingmen()->hangarPage, c.value);
                break;
            case Ok::BuyChallenge:
                // Five tickets left make the price 1: 100 - 1 = 99 jewels, one purchasable ticket
                // fewer and one more to use.
                EXPECT_EQ(eco()->jewels, 99);
                EXPECT_EQ(gameData()->challengeExtraTicket, 4);
                EXPECT_EQ(gameData()->challengeTicket, 1);
                EXPECT_EQ(firedCount("updateChallengeTicket"), 1);
                EXPECT_FALSE(isOpen("poptips3"));
                break;
            case Ok::BuyArena:
                // Three tickets left make the price 4, so 96 jewels remain.
                EXPECT_EQ(eco()->jewels, 96);
                EXPECT_EQ(gameData()->arenaExtraTicket, 2);
                EXPECT_EQ(gameData()->arenaTicket, 1);
                EXPECT_EQ(firedCount("updateArenaTicket"), 1);
                // Both ticket kinds share a text row and a price scale, so this checks that an
                // arena purchase does not refresh the challenge side.
                EXPECT_EQ(firedCount("updateChallengeTicket"), 0);
                EXPECT_FALSE(isOpen("poptips3"));
                break;
            case Ok::BuyRight:
                EXPECT_EQ(eco()->jewels, 50);
                EXPECT_TRUE(gameData()->isBuyRight);
                EXPECT_EQ(firedCount("refreshMainButtom"), 1);
                EXPECT_EQ(bridgeCalls("trackEvent(WingmanRight,default,default)"), 1);
                EXPECT_FALSE(isOpen("poptips3"));
                break;
        }
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Tips, TheSecondButtonOfTheQuestionLetsTheReviveCountdownGoOnWhateverTheTip) {
    // A store tip, a ticket, the wingman slot and another store tip: the second button does the
    // same for each and leaves the 100 jewels alone.
    for (int tip : {1, 13, 42, 56}) {
        SCOPED_TRACE(tip);
        prepare();
        fired.clear();
        openTip("poptips3", tip);
        step();
        tapIn("poptips3", "bt2", 3);
        EXPECT_EQ(firedCount("refreshReviveDownTime"), 1);
        EXPECT_EQ(eco()->jewels, 100);
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Tips, TheTicketPriceFollowsThePurchasableTicketsLeft) {
    // Left 0-5 cost 0, 8, 6, 4, 2, 1: the day's first extra ticket is the cheapest.
    const int prices[] = {0, 8, 6, 4, 2, 1};
    for (int left = 0; left <= 5; ++left) {
        // Set before the dialog opens, as price and text are checked without a tap. With 3 left
        // the price is 4 and the text ends in "(3/5 left today)".
        gameData()->challengeExtraTicket = left;
        openTip("poptips3", 13);
        auto* dialog = form<zelmo::FormPopTips2>("poptips3");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTicketPrice(), prices[left]) << left;
        EXPECT_EQ(shownText("poptips3"), "Buy a ticket for " + std::to_string(prices[left]) + " jewels? (" +
                                             std::to_string(left) + "/5 left today)");
        ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Tips, ATicketShortOfJewelsTurnsTheSameDialogIntoTipOneWhoseOkOpensTheJewelStore) {
    prepare();
    gameData()->arenaExtraTicket = 1;  // 8 jewels
    eco()->jewels = 5;
    openTip("poptips3", 55);
    step();
    // Kept to compare with the form found after the tap: the same pointer means the dialog was
    // changed in place, not closed and opened again.
    UIBase* holder = ui->findPopUpFormByName("poptips3");

    tapIn("poptips3", "bt1", 3);
    // With 5 jewels against a price of 8 nothing may move: no jewels taken, no ticket given and no
    // refresh fired.
    EXPECT_EQ(eco()->jewels, 5);
    EXPECT_EQ(gameData()->arenaExtraTicket, 1);
    EXPECT_EQ(gameData()->arenaTicket, 0);
    EXPECT_EQ(firedCount("updateArenaTicket"), 0);
    EXPECT_EQ(ui->findPopUpFormByName("poptips3"), holder);
    EXPECT_EQ(gameData()->tipId, 1);
    EXPECT_EQ(shownText("poptips3"), textRow(1));

    // The same button now acts for tip 1, so this second tap opens the store on tab 0 instead of
    // trying the purchase again.
    tapIn("poptips3", "bt1", 3);
    EXPECT_FALSE(isOpen("poptips3"));
    EXPECT_TRUE(isOpen("store"));
    EXPECT_EQ(gameData()->storeTab, 0);
}

TEST_F(Tips, TheRightWingmanSlotCostsFiftyJewels) {
    // The two sides of the limit: 49 jewels are refused and kept, 50 are just enough and leave 0.
    for (int jewels : {49, 50}) {
        SCOPED_TRACE(jewels);
        prepare();
        // Set here because prepare() does not touch it; otherwise a slot already bought would hide
        // a purchase that did not happen.
        gameData()->isBuyRight = false;
        eco()->jewels = jewels;
        openTip("poptips3", 42);
        step();
        tapIn("poptips3", "bt1", 3);
        if (jewels == 50) {
            EXPECT_TRUE(gameData()->isBuyRight);
            EXPECT_EQ(eco()->jewels, 0);
            EXPECT_FALSE(isOpen("poptips3"));
        } else {
            EXPECT_FALSE(gameData()->isBuyRight);
            EXPECT_EQ(eco()->jewels, 49);
            EXPECT_TRUE(isOpen("poptips3"));
            EXPECT_EQ(gameData()->tipId, 1);
            EXPECT_EQ(shownText("poptips3"), textRow(1));
        }
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step(2);
    }
}

// Prices exist for 1 to 5 tickets left, so 0, a negative count and counts above 5 must all be
// refused.
TEST_F(Tips, NoTicketIsSoldWhenNoneIsLeftOrTheCountHasNoPrice) {
    // Seven left can only come from damaged saved state; it must not make the ticket free.
    for (int left : {0, -1, 6, 7}) {
        SCOPED_TRACE(left);
        prepare();
        gameData()->challengeExtraTicket = left;
        // Ten jewels cover the highest price, 8, so the refusal cannot come from a shortfall. That
        // is also why the tip id has to stay 13 and not turn into 1.
        eco()->jewels = 10;
        openTip("poptips3", 13);
        step();
        tapIn("poptips3", "bt1", 3);
        EXPECT_EQ(gameData()->challengeTicket, 0);
        EXPECT_EQ(gameData()->challengeExtraTicket, left);
        EXPECT_EQ(eco()->jewels, 10);
        EXPECT_EQ(firedCount("updateChallengeTicket"), 0);
        EXPECT_TRUE(isOpen("poptips3"));
        EXPECT_EQ(gameData()->tipId, 13);
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Tips, ThePropTipIsMarkedShownAsSoonAsItIsBuilt) {
    // The flag must start cleared, or the checks below would prove nothing. No button is tapped:
    // building the notice is enough to set and save it.
    ASSERT_FALSE(gameData()->onceUpLimitTip);
    openTip("poptips1", 36);
    EXPECT_TRUE(gameData()->onceUpLimitTip);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("onceUpLimitTip", false));
}

TEST_F(Tips, AnEndlessRunGoesToTheLoadingSceneWithoutAFade) {
    // Starts from another mode and a death count above zero, so that both changes made by OK can
    // be seen.
    gameData()->battleMode = 0;
    gameData()->endlessDeathCount = 3;
    openTip("poptips3", 49);
    step();
    EXPECT_EQ(shownText("poptips3"), textRow(49));
    // One step only: the loading scene must already be the running one, which a fade would delay.
    tapIn("poptips3", "bt1", 1);
    EXPECT_EQ(gameData()->battleMode, 2);
    EXPECT_EQ(gameData()->endlessDeathCount, 0);
    EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState,
              zelmo::NewGameStateManager::GameState::Loading);
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "LoadingScene");
}

// The tip gives three whole numbers: price, tickets left and the daily total. In the C format
// rules %s would read a number as an address, a fourth %d would read an argument that was not
// given, %n would write through one and * takes an extra one. Such texts have to appear
// unformatted.
TEST_F(Tips, ATextThatAsksForOtherConversionsThanTheTipGivesIsShownAsItStands) {
    const std::string key = textRow(13);
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {
        {"%d for %d (%d)", "1 for 5 (5)"},
        {"%s jewels", "%s jewels"},
        {"%d %d %d %d", "%d %d %d %d"},
        {"%n%d", "%n%d"},
        {"%*d", "%*d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Replaces the translation of this one row, keyed by its description, so the dialog picks
        // up the case's format. The format goes into the JSON unescaped.
        ASSERT_TRUE(MultiLanguageManager::getInstance()->loadTexts(
            "EN", "{\"texts\":{\"" + key + "\":\"" + c.format + "\"}}", "test"));
        // Five left give the arguments 1, 5 and 5, hence "1 for 5 (5)".
        gameData()->challengeExtraTicket = 5;
        openTip("poptips3", 13);
        EXPECT_EQ(shownText("poptips3"), c.shown);
        ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Tips, EveryShippedLanguageFormatsTheTicketAndUnlockTips) {
    // The number of arguments decides which call is made below: three for the ticket row, one for
    // the unlock rows.
    struct Row {
        int row;
        std::vector<int> args;
    } rows[] = {{13, {1, 5, 5}}, {40, {7}}, {41, {7}}};
    MultiLanguageManager* texts = MultiLanguageManager::getInstance();
    // Loops over a copy of the tags, so the loop does not depend on the manager's own list while
    // the language is being changed.
    for (const std::string& tag : std::vector<std::string>(texts->getTags())) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(texts->changeLanguageByTag(tag));
        for (const Row& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_TRUE(texts->hasString(textRow(r.row)));
            const std::string format = zelmo::screens::localizedTipFormat(r.row);
            const std::string shown =
                r.args.size() == 3 ? zelmo::screens::formattedTipText(r.row, r.args[0], r.args[1], r.args[2])
                                   : zelmo::screens::formattedTipText(r.row, r.args[0]);
            // A text whose conversions do not fit comes back unchanged, so equality with the raw
            // format means that it was refused. This works because each of these rows has a number
            // to fill in.
            EXPECT_NE(shown, format) << "the text takes other conversions than the tip gives";
        }
    }
    ASSERT_TRUE(texts->changeLanguageByTag("jp"));
    gameData()->challengeExtraTicket = 5;
    openTip("poptips3", 13);
    EXPECT_EQ(shownText("poptips3"), "1ジュエルでチケットを1枚買いますか？（本日残り5/5）");
}

TEST(TipText, ANameIsCutAtACharacterBoundary) {
    using zelmo::screens::cutAtCharBoundary;
    // Exactly 16 bytes fit, so nothing is cut; one letter more and the last is dropped.
    EXPECT_EQ(cutAtCharBoundary("abcdefghijklmnop", 16), "abcdefghijklmnop");
    EXPECT_EQ(cutAtCharBoundary("abcdefghijklmnopq", 16), "abcdefghijklmnop");
    // 15 letters and a two-byte letter: the cut falls before it, not inside.
    EXPECT_EQ(cutAtCharBoundary("abcdefghijklmno\xc3\xa9", 16), "abcdefghijklmno");
    // Three-byte characters: 5 of them are 15 bytes.
    const std::string wide = "\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5";
    // Six characters are 18 bytes. Byte 16 is the first of the sixth character, so the cut moves
    // back to 15.
    EXPECT_EQ(cutAtCharBoundary(wide, 16), wide.substr(0, 15));
    EXPECT_EQ(cutAtCharBoundary("", 16), "");
}

}  // namespace
