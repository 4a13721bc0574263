// The tab strip "lunpan" on the sample content: the tab it opens on, its buttons hidden while
// the wheel turns, and its red dots.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "forms/rewards/FormLottery.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/ui/UICheckBox.h"

namespace {

// Each test writes its state into GameData before open(), because the expectations are about what
// the strip shows once it has popped up. Controls are found by name, while wheelPage() finds the
// wheel by type, so that a spin can be followed on the page and its effect read on the strip.
// Tests that open the strip in a loop call closeAll() after each pass, so the next open() starts
// with no pop-up left.
class LotteryTabs : public formstest::GameFormsTest {
protected:
    UIBase* open() {
        UIBase* form = ui->popUpFormByName("lunpan");
        step();
        return form;
    }
    // A missing control or one of another type reads as unchecked. Across its two passes the first
    // test expects each box to be checked once, so a lost box still shows up there.
    bool checked(const char* name) {
        auto* box = dynamic_cast<UICheckBox*>(control("lunpan", name));
        return box && box->isChecked();
    }
    // Depth-first search that tests the node itself before its children. Null means no wheel page
    // below the node, and the node passed in must not be null.
    static zelmo::FormLottery* wheelPage(eng::Node* node) {
        if (auto* wheel = dynamic_cast<zelmo::FormLottery*>(node)) return wheel;
        for (eng::Node* child : node->getChildren())
            if (zelmo::FormLottery* wheel = wheelPage(child)) return wheel;
        return nullptr;
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
    }
};

TEST_F(LotteryTabs, OpensOnTheTabGameDataNames) {
    for (const bool wheelFirst : {true, false}) {
        SCOPED_TRACE(wheelFirst);
        gameData()->lotteryTab = wheelFirst;
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(checked("bt4"), wheelFirst);
        EXPECT_EQ(checked("bt5"), !wheelFirst);
        closeAll();
    }
}

TEST_F(LotteryTabs, ButtonsHideWhileTheWheelTurns) {
    gameData()->setFreeSpin(true);
    // Opens the strip on the tab of "bt4", as the test above shows for true.
    gameData()->lotteryTab = true;
    UIBase* strip = open();
    ASSERT_NE(strip, nullptr);
    zelmo::FormLottery* found = wheelPage(strip);
    ASSERT_NE(found, nullptr);
    // Searched from the wheel page, since the strip is asked for a "bt3" as well further down.
    UIBase* freeSpin = found->findChildByName("bt3");
    ASSERT_NE(freeSpin, nullptr);
    tapControl(freeSpin);
    step(2);
    ASSERT_TRUE(found->spinning());
    for (const char* name : {"bt3", "bt4", "bt5"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(strip->findChildByName(name)->isVisible());
    }
    // The limit of 2000 frames turns a wheel that never stops into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 2000 && found->spinning(); ++i) step();
    ASSERT_FALSE(found->spinning());
    for (const char* name : {"bt3", "bt4", "bt5"}) EXPECT_TRUE(strip->findChildByName(name)->isVisible()) << name;
}

TEST_F(LotteryTabs, RedDots) {
    struct Case {
        bool freeSpin;
        int debris, normal, epic;
    };
    // The single sources come one at a time, and the last case lights both dots together.
    for (const Case c : {Case{false, 0, 0, 0}, Case{true, 0, 0, 0}, Case{false, 1, 0, 0}, Case{false, 0, 2, 0},
                         Case{true, 0, 0, 3}}) {
        GameData* data = gameData();
        data->lotteryfreespin = c.freeSpin;
        data->lotterywatchvideo = true;  // no cool-down that could end while the strip opens
        data->debriscount = c.debris;
        data->normalboxcount = c.normal;
        data->epicboxcount = c.epic;
        UIBase* strip = open();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->findChildByName("or12")->isVisible(), c.freeSpin);
        // The three box counts are summed: {0, 2, 0} gives 2, so the dot shows, while the free
        // spin has no part in it.
        EXPECT_EQ(strip->findChildByName("or13")->isVisible(), c.debris + c.normal + c.epic > 0);
        closeAll();
    }
}

}  // namespace
