// The scene's form system: the root and its layers, the main form, and the pop-up stack with
// its deferred removal.
#include "forms/support/FormsFixture.h"
#include "engine/scene/Scene.h"
#include "forms/hub/FormMainMenu.h"
#include "shell/FormPopTips.h"
#include "zelmoCore/SingletonT.h"

namespace {

// Builds a scene's form system from four small layouts and checks where holders sit in the node
// tree and on the pop-up stack. Opening a form by name returns a holder whose first element is the
// form object. Closing a pop-up takes it off the stack at once but leaves its node in the layer
// until the next tick, so tests call step() where the node itself matters. A main form lives on
// its own layer, where a new one replaces the old, and installing the system on another scene
// clears both kinds.
const char* kPopTips1 = R"({"name":"poptips1","width":900,"height":700,
  "elements":[{"name":"tb3","kind":12,"text":"hello"},{"name":"bt1","kind":1,"tap":[{"op":"closePopUp"}]}]})";
const char* kStore = R"({"name":"store","elements":[{"name":"or1","kind":0}]})";
const char* kMain = R"({"name":"Mainmenu","elements":[{"name":"bt1","kind":1}]})";
const char* kWave = R"({"name":"wave","elements":[{"name":"tb1","kind":2,"text":"Wave"}]})";

class PopUps : public FormsTest {
protected:
    // The base set-up has to come first, because loading layouts works on what it prepares.
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kPopTips1, kStore, kMain, kWave});
    }
    // Names run from the bottom of the stack to the top, so the last one belongs to the form on
    // top.
    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        for (UIBase* p : ui->getPopUpForms()) names.push_back(p->getFormName());
        return names;
    }
};

TEST_F(PopUps, RootSitsAtZ100WithFourLayersInDrawingOrder) {
    eng::Node* root = ui->getUIRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), scene);
    EXPECT_EQ(root->getLocalZOrder(), 100);
    std::vector<int> zs;
    for (eng::Node* layer : root->getChildren()) zs.push_back(layer->getLocalZOrder());
    EXPECT_EQ(zs, (std::vector<int>{100, 101, 102, 103}));
    // A battle layer at 0 draws under every form, a touch layer at 100000 over them.
    eng::Node* battle = eng::Node::create();
    eng::Node* touches = eng::Node::create();
    scene->addChild(battle, 0);
    scene->addChild(touches, 100000);
    // The form root sits at 100, between 0 and 100000, so the battle node must come first and the
    // touch node last among the scene's children.
    const auto& order = scene->getChildren();
    EXPECT_EQ(order.front(), battle);
    EXPECT_EQ(order.back(), touches);
}

TEST_F(PopUps, SameNameTwiceStacksTwoInstancesAndClosingByNameTakesTheTopOne) {
    UIBase* lower = ui->popUpFormByName("poptips1", false);
    UIBase* store = ui->popUpFormByName("store", false);
    UIBase* upper = ui->popUpFormByName("poptips1", false);
    // Later lines compare these pointers, so a failed opening ends the test here.
    ASSERT_TRUE(lower && store && upper);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"poptips1", "store", "poptips1"}));
    EXPECT_EQ(ui->getTopPopUpForm(), upper);

    // Two instances match this name. The search starts at the top, so upper goes while lower
    // stays, along with the store between them.
    ui->removePopUpFormByName("poptips1");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"poptips1", "store"}));
    EXPECT_TRUE(ui->isPopUpFormExit("poptips1"));
    // Compares pointers, since the name alone could not tell which of the two instances was left.
    EXPECT_EQ(ui->findPopUpFormByName("poptips1"), lower);

    ui->removePopUpFormByName("poptips1");
    EXPECT_FALSE(ui->isPopUpFormExit("poptips1"));
    // Without a name the question is whether some pop-up is open, and the store still is. True
    // means open, whatever the method's name suggests.
    EXPECT_TRUE(ui->isPopUpFormExit());
    ui->removePopUpFormByName("poptips1");  // not open: nothing
    EXPECT_EQ(stackNames(), std::vector<std::string>{"store"});
}

TEST_F(PopUps, ClosedPopUpLeavesTheStackAtOnceAndTheScreenOneTickLater) {
    UIBase* tips = ui->popUpFormByName("poptips1", false);
    // Taken while the holder is alive, because the plain pointer must not be used after the tick
    // that frees it.
    UIWeakRef weak = tips->getWeakRef();
    eng::Node* layer = ui->getLayer(UIManager::kPopUpLayerZ);
    ui->removePopUpFormByName("poptips1");
    EXPECT_FALSE(ui->isPopUpFormExit("poptips1"));
    // The holder may still be used here: closing only queued its removal, and no tick has run yet.
    EXPECT_EQ(tips->getParent(), layer) << "still drawn until the next tick";
    EXPECT_TRUE(tips->isRunning());
    step();
    EXPECT_FALSE(weak) << "removed and freed on the next tick";
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(PopUps, RemovePopUpFormClosesTheTopWhateverItsName) {
    ui->popUpFormByName("poptips1", false);
    ui->popUpFormByName("store", false);
    ui->removePopUpForm();
    EXPECT_EQ(stackNames(), std::vector<std::string>{"poptips1"});
    ui->removePopUpForm();
    ui->removePopUpForm();  // empty: nothing
    EXPECT_FALSE(ui->isPopUpFormExit());
    EXPECT_EQ(ui->getTopPopUpForm(), nullptr);
    // Runs the removals that were queued above before the fixture is taken down.
    step();
}

// An unknown layout must fail before it touches the stack, both as a pop-up and as a main form.
TEST_F(PopUps, UnknownNameGivesNullAndLeavesTheStack) {
    ui->popUpFormByName("store", false);
    EXPECT_EQ(ui->popUpFormByName("no-such-layout", false), nullptr);
    EXPECT_EQ(ui->runWithFormByName("no-such-layout", 0), nullptr);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"store"});
}

TEST_F(PopUps, PopUpBeforeAnySceneInstalledTheFormSystemGivesNull) {
    // Pointers to the earlier singletons are dead from here on, so the rest of the test uses only
    // the manager it fetches next.
    destroyAllSingletons();
    UIManager* fresh = SingletonT<UIManager>::getInstance();
    // Loads the layout without a scene, so that the null below comes from the form system not
    // being installed and not from an unknown name.
    fresh->initUIDataWithText(R"({"format":"mordavel-uiform","version":1,"layouts":[{"name":"store"}]})");
    EXPECT_FALSE(fresh->isUISystemInstalled());
    EXPECT_EQ(fresh->popUpFormByName("store", false), nullptr);
    EXPECT_FALSE(fresh->isPopUpFormExit());
}

TEST_F(PopUps, HolderIsNamedAfterTheLayoutWithTheFormAsFirstChild) {
    UIBase* holder = ui->popUpFormByName("poptips1", false);
    EXPECT_EQ(holder->getName(), "poptips1");
    EXPECT_EQ(holder->getFormName(), "poptips1");
    // Goes from the holder to the form object inside it and checks the class on the way.
    auto* form = UIManager::castHolder<zelmo::FormPopTips>(holder);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(holder->getElements().front(), form);
    EXPECT_EQ(form->getFormName(), "poptips1");
    EXPECT_NE(form->findChildByName("poptips1", "tb3"), nullptr);
    EXPECT_NE(holder->findChildByName("poptips1", "bt1"), nullptr);
    // The store layout has no bt1 and this holder belongs to poptips1, so the form name given must
    // match as well as the control's name.
    EXPECT_EQ(holder->findChildByName("store", "bt1"), nullptr) << "another form's name does not match";
}

TEST_F(PopUps, MainFormIsFoundByNameAsHolderOrForm) {
    UIBase* holder = ui->runWithFormByName("Mainmenu", 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), ui->getLayer(UIManager::kMainFormLayerZ));
    // The type asked for decides what comes back: UIBase gives the holder itself, the form's class
    // gives the form inside it, and a class that does not fit gives null.
    EXPECT_EQ(ui->getFormByName<UIBase>("Mainmenu", 0), holder);
    auto* menu = ui->getFormByName<zelmo::FormMainMenu>("Mainmenu", 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), holder);
    EXPECT_EQ(ui->getFormByName<zelmo::FormPopTips>("Mainmenu", 0), nullptr);
    EXPECT_EQ(ui->getFormByName<UIBase>("battle", 0), nullptr);

    // Running another main form replaces the first on that layer.
    UIBase* wave = ui->runWithFormByName("wave", 0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(ui->getFormByName<UIBase>("Mainmenu", 0), nullptr);
    // No tick has run since the second form started, so a main form is replaced at once and not
    // deferred as a closed pop-up is.
    EXPECT_EQ(ui->getLayer(UIManager::kMainFormLayerZ)->getChildren().size(), 1u);
}

TEST_F(PopUps, NextSceneInstallEmptiesTheStackAndMainForms) {
    ui->runWithFormByName("Mainmenu", 0);
    ui->popUpFormByName("poptips1", false);
    eng::Scene* next = eng::Scene::create();
    ui->initUISystem(next);
    EXPECT_FALSE(ui->isPopUpFormExit());
    EXPECT_EQ(ui->getFormByName<UIBase>("Mainmenu", 0), nullptr);
    // The manager's root now hangs under the new scene, so pointers to the old root or its layers
    // must not be kept across an install.
    EXPECT_EQ(ui->getUIRoot()->getParent(), next);
}

TEST_F(PopUps, SingleTouchGuardCountsDownToZero) {
    ui->setSingleTouchGuard(2);
    step();
    EXPECT_EQ(ui->getSingleTouchGuard(), 1);
    // Three more ticks on a guard of 1 must stop at 0 and not run on to -2.
    step(3);
    EXPECT_EQ(ui->getSingleTouchGuard(), 0);
}

}  // namespace
