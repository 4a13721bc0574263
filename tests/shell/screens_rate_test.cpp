// The rate pop-up: the stars shown up to the rating, five stars to the store's rating page,
// fewer (or none) to the feedback mail, and the answer remembered with or without the
// platform side's methods.
#include <string>

#include "screens_fixture.h"
#include "shell/FormRateUs.h"

namespace {

using screens_test::ScreensTest;

class Rate : public ScreensTest {
protected:
    zelmo::FormRateUs* open() {
        ui->popUpFormByName("rate");
        step();
        return form<zelmo::FormRateUs>("rate");
    }
    UIBase* control(const std::string& name) {
        UIBase* holder = ui->findPopUpFormByName("rate");
        return holder ? holder->findChildByName(name) : nullptr;
    }
    // Star k (1-5) through its button "bt3" .. "bt7".
    void touchStar(int k) { tapIn("rate", "bt" + std::to_string(k + 2), 1); }
    int starsShown() {
        int n = 0;
        for (int i = 4; i <= 8; ++i) n += control("or" + std::to_string(i))->isVisible();
        return n;
    }
};

TEST_F(Rate, TouchingAStarShowsTheStarsUpToItAndTheButtons) {
    zelmo::FormRateUs* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRating(), 0);
    touchStar(4);
    EXPECT_EQ(starsShown(), 4);
    touchStar(2);
    EXPECT_EQ(dialog->getRating(), 2);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_TRUE(control("or4")->isVisible());
    EXPECT_TRUE(control("or5")->isVisible());
    EXPECT_FALSE(control("or6")->isVisible());
    EXPECT_TRUE(control("bt1")->isVisible());
    EXPECT_TRUE(control("bt2")->isVisible());
}

TEST_F(Rate, EachRatingGoesToTheRatingPageOrTheMailAndIsRemembered) {
    for (bool present : {true, false}) {
        for (int rating = 0; rating <= 5; ++rating) {
            SCOPED_TRACE(std::string(present ? "bridge methods present" : "bridge methods absent") +
                         ", rating " + std::to_string(rating));
            bridge = std::make_shared<RecordingBridge>();
            if (present) bridge->presentAll();
            PlatformBridge::install(bridge);
            gameData()->isPopRate = false;
            eng::UserDefault::getInstance()->setBoolForKey("isPopRate", false);

            open();
            if (rating > 0) touchStar(rating);
            // Our layout shows the submit button only once a star was touched; a layout that
            // shows it at once submits a rating of 0.
            else
                control("bt1")->setVisible(true);
            tapIn("rate", "bt1", 2);

            const std::string mail = "PostEmail(" + zelmo::FormRateUs::supportMailAddress + "," +
                                     zelmo::FormRateUs::kMailText + ")";
            EXPECT_EQ(bridge->count("rate"), rating == 5 ? 1 : 0);
            EXPECT_EQ(bridgeCalls("trackEvent(rate_5_star,default,default)"), rating == 5 ? 1 : 0);
            EXPECT_EQ(bridgeCalls(mail), rating == 5 ? 0 : 1);
            EXPECT_EQ(bridge->count("trackEvent"), rating == 5 ? 1 : 0);
            EXPECT_TRUE(gameData()->isPopRate);
            EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("isPopRate", false));
            EXPECT_FALSE(isOpen("rate"));  // the layout's submit closes it
            while (ui->isPopUpFormExit()) ui->removePopUpForm();
            step(2);
        }
    }
}

}  // namespace
