// Data actions of the action data that the form system runs: a control's tap action, a form's
// enter animation and its out animation, which closes the pop-up when it ends.
#include "effects/ActionCreater.h"
#include "forms/support/FormsFixture.h"
#include "zelmoCore/ActionDataManager.h"

namespace {

// Action 0: a 0.1 s wait; action 1: a custom event, which the test counts.
const char* kActions = R"({"actions":[{"type":22,"keys":[1]},{"type":43,"keys":[1]}],
  "floats":{"1":0.1},"ints":{"1":5}})";

const char* kForm = R"({"name":"anim","enterAction":0,"outAction":0,"elements":[
  {"name":"bt1","kind":1,"x":540,"y":960,"w":200,"h":100,"tap":[{"op":"action","id":1},{"op":"action","id":77}]}]})";
const char* kPlain = R"({"name":"plain","elements":[]})";

class DataActions : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kForm, kPlain});
        ActionDataManager* actions = ActionDataManager::getInstance();
        ActionCreater::getInstance()->init();
        ActionCreater::getInstance()->customEventCallback = [this](int) { ++ran; };
        ASSERT_TRUE(actions->loadFromText(kActions, "test"));
    }
    int ran = 0;
};

TEST_F(DataActions, PopUpRunsItsEnterAnimationTagged100) {
    UIBase* holder = ui->popUpFormByName("anim", false);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->getActionByTag(100), nullptr);
    UIBase* plain = ui->popUpFormByName("plain", false);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(DataActions, TapRunsTheControlsDataActionAndSkipsUnknownIds) {
    ui->popUpFormByName("anim", false);
    tap(540, 960);
    step(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(DataActions, OutAnimationClosesThePopUpWhenItEnds) {
    UIBase* holder = ui->popUpFormByName("anim", false);
    holder->runOutAction();
    EXPECT_TRUE(ui->isPopUpFormExit("anim"));
    step(12);
    EXPECT_FALSE(ui->isPopUpFormExit("anim"));
    // Without an out animation the pop-up closes at once.
    UIBase* plain = ui->popUpFormByName("plain", false);
    plain->runOutAction();
    EXPECT_FALSE(ui->isPopUpFormExit("plain"));
}

}  // namespace
