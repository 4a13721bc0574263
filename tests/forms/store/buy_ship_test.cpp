// The plane offer "bao": the arrows step over packs whose plane is owned, the buy button greys
// out for an owned plane, the contents' amounts with their multipliers, the after-trial panel,
// and a purchase that pays the pack's bill and, once granted, closes the offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "forms/store/FormBuyShip.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::FormBuyShip;

// Drives the offer form from the plane written to gameData()->offerPlane, which open() sets before
// the form appears. The arrows then move through planes 8 to 10, and the tests follow them by the
// form's own plane and by the action of its picture. A purchase has two halves: the tap sends a
// bill to the bridge, and the result reported back for that bill grants the pack. Owned planes
// stay owned within a test, so loops reset them.
class BuyShip : public formstest::HangarTest {
protected:
    FormBuyShip* open(int plane) {
        gameData()->offerPlane = plane;
        ui->popUpFormByName("bao");
        step();
        return popUp<FormBuyShip>("bao");
    }
    // The action the picture plays: plane + 43.
    int pictureAction() const {
        UIBase* holder = control("bao", "or4");
        auto* picture =
            holder ? dynamic_cast<AniPlayer*>(holder->getChildByTag(FormBuyShip::kPictureTag)) : nullptr;
        // A missing holder or picture gives -1, which matches none of the expected actions, so the
        // check fails instead of reading a null pointer.
        return picture ? picture->getCurrentPlayer()->getActionID() : -1;
    }
    std::vector<std::string> amounts() const {
        std::vector<std::string> shown;
        auto* list = dynamic_cast<UIListView*>(control("bao", "tb2"));
        for (UIBase* row : list->getItems())
            shown.push_back(dynamic_cast<UILabelBase*>(row->findChildByName("tb5"))->getString());
        return shown;
    }
};

TEST_F(BuyShip, TheArrowsStepOverPacksWhosePlaneIsOwned) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        std::vector<const char*> taps;
        std::vector<int> shown;
    };
    // Both arrows wrap round. With 9 owned, next goes from 8 over 9 to 10 and then back to 8, and
    // previous goes from 8 straight to 10. When no other plane is left, the form stays on 8, even
    // if 8 is owned too.
    const Case cases[] = {
        {"9 owned, next twice", {9}, {"bt4", "bt4"}, {10, 8}},
        {"9 owned, previous", {9}, {"bt3"}, {10}},
        {"9 and 10 owned", {9, 10}, {"bt4", "bt3"}, {8, 8}},
        {"all owned", {8, 9, 10}, {"bt4", "bt3"}, {8, 8}},
        {"none owned", {}, {"bt3", "bt3", "bt4"}, {10, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership set by the previous case would otherwise change which packs are skipped.
        for (int plane = 8; plane <= 10; ++plane)
            gameData()->planeunclockstatus.reset(static_cast<size_t>(plane));
        for (int plane : c.owned) ownPlane(plane);
        FormBuyShip* form = open(8);
        // Fatal, because the form is dereferenced in the loop below.
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(pictureAction(), 8 + 43);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            tapIn("bao", c.taps[i]);
            EXPECT_EQ(form->getPlane(), c.shown[i]) << i;
            EXPECT_EQ(pictureAction(), c.shown[i] + 43) << i;
        }
        ui->removePopUpFormByName("bao");
        step();
    }
}

TEST_F(BuyShip, ThePageShowsThePacksTextPriceAndContents) {
    // Plane 8's pack: coins 5000 with no multiplier and bombs 2 three times.
    designData([](tools::EditorDataWriter& w) {
        // Changed before the form opens, since the page takes its contents from this row.
        auto& links = w.table(32)->rows[0].links;
        // The third number is the amount and the fourth the multiplier. 2 times 3 shows as "x6",
        // while a multiplier of 0 leaves the amount alone, so 5000 shows as "x5000" and not "x0".
        links = {{9, 0, 5000, 0}, {9, 3, 2, 3}, {9, 52, 1, 0}};
    });
    open(8);
    EXPECT_EQ(text("bao", "tb8"), "The Phoenix with jewels, coins and bombs.");
    EXPECT_EQ(text("bao", "tb10"), "$ 9.99");
    EXPECT_EQ(amounts(), (std::vector<std::string>{"x5000", "x6", "x1"}));
    EXPECT_TRUE(control("bao", "bt1")->isEnableUserTouch());

    // An owned plane's page greys its buy button out.
    ui->removePopUpFormByName("bao");
    step();
    ownPlane(9);
    // Opening goes to the requested plane even when it is owned; only the arrows skip it.
    open(9);
    EXPECT_FALSE(control("bao", "bt1")->isEnableUserTouch());
    const eng::Color3B grey = control("bao", "bt1")->getColor();
    EXPECT_EQ(grey.r, 79);
    EXPECT_EQ(grey.g, 79);
    EXPECT_EQ(grey.b, 79);
}

TEST_F(BuyShip, ThePackIsPaidByItsBillAndTheGrantClosesTheOffer) {
    answerPayments();
    open(10);
    tapIn("bao", "bt1");
    // Plane 10 is billed as 19 and plane 9 as 18.
    EXPECT_EQ(bridge->last(), "pay(19)");
    // The tap only sends the bill. The offer stays open until the payment result arrives.
    EXPECT_TRUE(isOpen("bao"));
    // The result names the same bill as the request, and the steps let the grant unlock the plane
    // and change the pop-ups.
    PlatformBridge::nativePaymentResult(19, 0);
    step(3);
    EXPECT_TRUE(gameData()->planeunclockstatus.test(10));
    EXPECT_FALSE(isOpen("bao"));
    EXPECT_TRUE(isOpen("DB_AD"));
}

TEST_F(BuyShip, AfterATrialItsPanelOffersThePackOnceAndAPlaneOffTheOfferBuysNothing) {
    answerPayments();
    gameData()->trialPlayed = true;
    open(9);
    // Opening the form uses the flag up, which is why the panel is missing the next time.
    EXPECT_FALSE(gameData()->trialPlayed);
    EXPECT_TRUE(shown("bao", "or31"));
    tapIn("bao", "bt6");
    EXPECT_EQ(bridge->last(), "pay(18)");
    ui->removePopUpFormByName("bao");
    step();
    // Without a trial the panel stays hidden.
    open(9);
    EXPECT_FALSE(shown("bao", "or31"));
    ui->removePopUpFormByName("bao");
    step();

    // The pay call from the trial panel is still in the log and would be counted below.
    bridge->calls.clear();
    // Plane 11 lies outside the offer's 8 to 10, so the tap sends no bill.
    open(11);
    tapIn("bao", "bt1");
    EXPECT_EQ(bridge->count("pay"), 0);
}

}  // namespace
