// The subscription offer "yueka" and the super-gift offer "gift" through real taps, with the
// real purchase handler answering the payments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/platform/Application.h"
#include "forms/store/FormSubscribe.h"
#include "forms/store/Purchases.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/FormLogo.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace {

// Opens the two offers in a running form system, taps their buttons and checks what the player
// sees. A purchase makes a round trip: the tap asks the bridge for a bill, the test answers
// through the platform's result entry, and a few frames run before the form is looked at again.
// Game data is shared with the forms, so each test sets the ownership it needs before it opens an
// offer.
class Offers : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        answerPayments();
        // The address list is reached through static calls and so outlives a test. Clearing it
        // here and in TearDown keeps one test's pages out of another's comparison.
        eng::Application::clearOpenedURLs();
    }
    void TearDown() override {
        eng::Application::clearOpenedURLs();
        GameFormsTest::TearDown();
    }
    // A tap on the offer's button, then the platform side's answer for the bill it asked.
    void buy(const std::string& form, const std::string& button, int bill) {
        tapIn(form, button);
        // A failed ASSERT returns from this helper only: no result is sent then, but the calling
        // test still runs its remaining checks.
        ASSERT_EQ(bridge->last(), "pay(" + std::to_string(bill) + ")");
        PlatformBridge::nativePaymentResult(bill, 0);
        step(2);
    }
};

TEST_F(Offers, ASubscriberSeesOnlyTheLabelAndClosingStillEmptiesTheSlot) {
    gameData()->isSubscribe = true;
    int calls = 0;
    // This listener is a marker: had the form put its own in the slot, the call below would leave
    // the counter at 0.
    gameData()->storePayListener = [&calls](int) { ++calls; };
    ui->popUpFormByName("yueka");
    EXPECT_FALSE(control("yueka", "bt3")->isVisible());
    EXPECT_FALSE(control("yueka", "bt2")->isVisible());
    EXPECT_TRUE(control("yueka", "tb18")->isVisible());
    gameData()->storePayListener(1);
    EXPECT_EQ(calls, 1);  // not replaced
    ui->removePopUpFormByName("yueka");
    step(2);
    EXPECT_FALSE(gameData()->storePayListener);
}

TEST_F(Offers, ASubscriptionBoughtWhileOpenShowsTheLabel) {
    for (const auto& [button, bill] : {std::pair{"bt3", 1}, std::pair{"bt2", 2}}) {
        SCOPED_TRACE(bill);
        // The first pass ends subscribed, which would hide both buttons in the second.
        gameData()->setIsSubscribe(false);
        ui->popUpFormByName("yueka");
        EXPECT_FALSE(control("yueka", "tb18")->isVisible());
        buy("yueka", button, bill);
        EXPECT_FALSE(control("yueka", "bt3")->isVisible());
        EXPECT_FALSE(control("yueka", "bt2")->isVisible());
        EXPECT_TRUE(control("yueka", "tb18")->isVisible());
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
}

// The application whose open-address call the links use.
class QuietApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(Offers, TheLinksOpenTheirPages) {
    QuietApp app;
    ui->popUpFormByName("yueka");
    tapIn("yueka", "bt4");
    tapIn("yueka", "bt5");
    // Comparing the whole list also checks the order and that each tap opened one page.
    EXPECT_EQ(eng::Application::getOpenedURLs(),
              (std::vector<std::string>{zelmo::FormSubscribe::termsPageAddress,
                                        zelmo::FormSubscribe::privacyPageAddress}));
}

TEST_F(Offers, BoughtPacksAreGreyAndTakeNoTaps) {
    // Sets every bit, so both packs count as bought.
    gameData()->superGift.set();
    ui->popUpFormByName("gift");
    for (const char* button : {"bt1", "bt3"}) {
        auto* pack = dynamic_cast<UIAniBox*>(control("gift", button));
        EXPECT_EQ(pack->getEditorLook(), 1);
        tapIn("gift", button);
    }
    EXPECT_EQ(bridge->count("pay"), 0);
}

TEST_F(Offers, TheSmallPackBoughtWhileOpenGreysAtOnce) {
    ui->popUpFormByName("gift");
    buy("gift", "bt1", 23);
    EXPECT_FALSE(control("gift", "bt1")->isEnableUserTouch());
    EXPECT_EQ(dynamic_cast<UIAniBox*>(control("gift", "bt1"))->getEditorLook(), 1);
    // Bill 23 covers the small pack only, so the other one must stay on sale.
    EXPECT_TRUE(control("gift", "bt3")->isEnableUserTouch());
    EXPECT_TRUE(isOpen("dailybox"));
}

}  // namespace
