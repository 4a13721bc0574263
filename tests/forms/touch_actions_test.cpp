// Taps through the real touch dispatch: the layout's data actions, the tap handler, and which
// control gets a touch when pop-ups overlap.
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace {

// Buttons are 200x100 around their point; the pop-up's close button sits at (540, 960).
const char* kDialog = R"({"name":"dlg","elements":[
  {"name":"bt1","kind":1,"x":540,"y":960,"w":200,"h":100,"tap":[{"op":"closePopUp"}]},
  {"name":"bt2","kind":1,"x":540,"y":700,"w":200,"h":100,"tap":[{"op":"popUp","form":"other"}]},
  {"name":"bt3","kind":1,"x":540,"y":500,"w":200,"h":100,"tap":[{"op":"removePopUp","form":"other"}]},
  {"name":"bt4","kind":1,"x":540,"y":300,"w":200,"h":100,"tap":[{"op":"runWith","form":"other"}]},
  {"name":"img","kind":0,"x":100,"y":100,"w":100,"h":100}]})";
// This button lies exactly over bt1 of "dlg", so with both forms open a tap at (540, 960) falls on
// two controls.
const char* kOther = R"({"name":"other","elements":[
  {"name":"bt1","kind":1,"x":540,"y":960,"w":200,"h":100}]})";

class TouchActions : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kDialog, kOther});
    }
};

// One tap runs both the handler set in code and the layout's own closePopUp action; neither
// replaces the other.
TEST_F(TouchActions, ButtonWhoseDataActionClosesItsPopUpClosesItOnATap) {
    UIBase* dlg = ui->popUpFormByName("dlg", false);
    ASSERT_NE(dlg, nullptr);
    int taps = 0;
    dlg->findChildByName("bt1")->setTouchEndCallback([&](UIBase* sender) {
        EXPECT_EQ(sender->getElementName(), "bt1");
        ++taps;
    });
    tap(540, 960);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(ui->isPopUpFormExit("dlg"));
    // The form is off the pop-up list at once, but its node stays in the layer until the next
    // tick.
    step();
    EXPECT_EQ(ui->getLayer(UIManager::kPopUpLayerZ)->getChildrenCount(), 0u);
}

TEST_F(TouchActions, DataActionsOpenAndCloseFormsByName) {
    ui->popUpFormByName("dlg", false);
    tap(540, 700);
    ASSERT_TRUE(ui->isPopUpFormExit("other"));
    EXPECT_EQ(ui->getTopPopUpForm()->getFormName(), "other");
    // "other" has no control at (540, 500): the tap reaches "dlg" beneath.
    tap(540, 500);
    EXPECT_FALSE(ui->isPopUpFormExit("other"));
    EXPECT_TRUE(ui->isPopUpFormExit("dlg"));
    step();
    // The runWith action does not take effect within the tap, unlike popUp and removePopUp above,
    // whose results show at once.
    tap(540, 300);
    EXPECT_EQ(ui->getFormByName<UIBase>("other", 0), nullptr) << "the main form changes on the next tick";
    step();
    EXPECT_NE(ui->getFormByName<UIBase>("other", 0), nullptr);
}

// The form opened last lies on top and takes the touch. As bt1 of "dlg" also carries closePopUp,
// "dlg" still being open shows that its layout action did not run either.
TEST_F(TouchActions, TopPopUpSwallowsTheTouchOfTheControlBeneath) {
    UIBase* dlg = ui->popUpFormByName("dlg", false);
    UIBase* other = ui->popUpFormByName("other", false);
    std::vector<std::string> hits;
    dlg->findChildByName("bt1")->setTouchEndCallback([&](UIBase*) { hits.push_back("dlg"); });
    other->findChildByName("bt1")->setTouchEndCallback([&](UIBase*) { hits.push_back("other"); });
    tap(540, 960);
    EXPECT_EQ(hits, std::vector<std::string>{"other"});
    EXPECT_TRUE(ui->isPopUpFormExit("dlg"));
}

TEST_F(TouchActions, NewHandlerReplacesTheOldAndDisabledControlsIgnoreTaps) {
    ui->popUpFormByName("other", false);
    UIBase* button = ui->getTopPopUpForm()->findChildByName("bt1");
    std::vector<int> calls;
    button->setTouchEndCallback([&](UIBase*) { calls.push_back(1); });
    button->setTouchEndCallback([&](UIBase*) { calls.push_back(2); });
    tap(540, 960);
    EXPECT_EQ(calls, std::vector<int>{2});
    button->setEnableUserTouch(false);
    tap(540, 960);
    EXPECT_EQ(calls.size(), 1u);
    // Each switch is put back before the next is tried, so each tap that does nothing is down to
    // one cause: first the button, then the whole form, then visibility.
    button->setEnableUserTouch(true);
    ui->getTopPopUpForm()->setTouchEnable(false);
    tap(540, 960);
    EXPECT_EQ(calls.size(), 1u) << "the whole form ignores touches";
    ui->getTopPopUpForm()->setTouchEnable(true);
    button->setVisible(false);
    tap(540, 960);
    EXPECT_EQ(calls.size(), 1u) << "a hidden control ignores touches";
}

TEST_F(TouchActions, TouchLiftedOutsideIsNoTap) {
    ui->popUpFormByName("other", false);
    int calls = 0;
    ui->getTopPopUpForm()->findChildByName("bt1")->setTouchEndCallback([&](UIBase*) { ++calls; });
    view->handleTouchBegin(0, 540, 1920 - 960);
    // The view counts y from the top of a 1920 high screen while the layout counts from the
    // bottom, so layout y 200 is passed as 1720. The button covers x 440 to 640 and y 910 to 1010,
    // which leaves (900, 200) well outside it.
    view->handleTouchEnd(0, 900, 1920 - 200);
    EXPECT_EQ(calls, 0);
}

TEST_F(TouchActions, ImageGetsTapsOnlyOnceItHasAHandler) {
    UIBase* dlg = ui->popUpFormByName("dlg", false);
    UIBase* img = dlg->findChildByName("img");
    // A control's x and y give its middle, so 100 less half of the size 100 puts the corner at 50
    // on both axes.
    EXPECT_EQ(img->getTouchRectInWorldTransform(), eng::Rect(50, 50, 100, 100));
    int calls = 0;
    img->setTouchEndCallback([&](UIBase*) { ++calls; });
    tap(100, 100);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchActions, LateCallbackSeesTheControlGone) {
    UIBase* dlg = ui->popUpFormByName("other", false);
    // Code that may run after its form has closed should hold such a reference and test it before
    // use. The plain dlg pointer is not to be touched once the step below has run.
    UIWeakRef weak = dlg->findChildByName("bt1")->getWeakRef();
    EXPECT_TRUE(weak);
    ui->removePopUpFormByName("other");
    step();
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
