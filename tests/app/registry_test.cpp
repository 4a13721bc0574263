// The form registry: every registered layout name opens its class, the layouts without a class
// open as plain forms, unknown names give nothing; and the sample layouts carry every control
// that the shell screens look up.
#include <functional>
#include <set>
#include <string>

#include "forms/support/FormsFixture.h"
#include "app/FormRegistry.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "forms/battle/FormArena.h"
#include "forms/battle/FormChallenge.h"
#include "forms/battle/FormFireAdd3.h"
#include "forms/battle/FormGame.h"
#include "forms/battle/FormLose2.h"
#include "forms/battle/FormNormalWin2.h"
#include "forms/battle/FormPause.h"
#include "forms/battle/FormRankReward.h"
#include "forms/battle/FormRevive.h"
#include "forms/battle/FormUpLoad.h"
#include "forms/battle/FormUsePlane.h"
#include "forms/hangar/FormChooseShip.h"
#include "forms/hangar/FormInformation.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/hangar/FormUpgradeSkill.h"
#include "forms/hub/FormBossMapIn.h"
#include "forms/hub/FormBossTiledMap.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/hub/FormMapIn.h"
#include "forms/hub/FormTiledMap.h"
#include "forms/rewards/FormAchievement.h"
#include "forms/rewards/FormBox.h"
#include "forms/rewards/FormChooseBoxReward.h"
#include "forms/rewards/FormCodeGift.h"
#include "forms/rewards/FormDailyTask.h"
#include "forms/rewards/FormGetReward.h"
#include "forms/rewards/FormGetReward2.h"
#include "forms/rewards/FormLottery.h"
#include "forms/rewards/FormLotteryAndBox.h"
#include "forms/rewards/FormOnlineGift.h"
#include "forms/rewards/FormRewardAd.h"
#include "forms/rewards/FormSevenDay.h"
#include "forms/rewards/FormSevenDay2.h"
#include "forms/rewards/FormSignIn.h"
#include "forms/rewards/FormTaskAndAchievement.h"
#include "forms/rewards/FormTeachUI.h"
#include "forms/store/FormBecomeVip.h"
#include "forms/store/FormBuyProp.h"
#include "forms/store/FormBuyShip.h"
#include "forms/store/FormHalloweenGift.h"
#include "forms/store/FormShop.h"
#include "forms/store/FormSubscribe.h"
#include "forms/store/FormSuperGiftPackage.h"
#include "forms/store/FormVip.h"
#include "shell/FormLanguageChoose.h"
#include "shell/FormLogo.h"
#include "shell/FormPersonalSetUp.h"
#include "shell/FormPopTips.h"
#include "shell/FormPopTips2.h"
#include "shell/FormPopTips3.h"
#include "shell/FormRateUs.h"

namespace {

// One row of the expected registry: a layout name and a test for the class that must open for it.
struct Entry {
    const char* layout;
    // Built on dynamic_cast, so it accepts the named class or one derived from it and gives false
    // for anything else.
    std::function<bool(UIBase*)> isItsClass;
};

// Names and classes do not always match in number: poptips3 opens FormPopTips2 and poptips_AD
// opens FormPopTips3. "vip" and "vip_1" share FormVip, so the class alone cannot tell those two
// apart. A newly registered form needs a row here and new totals in the test below.
const Entry kRegistry[] = {
    {"title", [](UIBase* f) { return dynamic_cast<zelmo::FormLogo*>(f) != nullptr; }},
    {"Mainmenu", [](UIBase* f) { return dynamic_cast<zelmo::FormMainMenu*>(f) != nullptr; }},
    {"pause", [](UIBase* f) { return dynamic_cast<zelmo::FormPause*>(f) != nullptr; }},
    {"battle", [](UIBase* f) { return dynamic_cast<zelmo::FormGame*>(f) != nullptr; }},
    {"victory", [](UIBase* f) { return dynamic_cast<zelmo::FormNormalWin2*>(f) != nullptr; }},
    {"defeat", [](UIBase* f) { return dynamic_cast<zelmo::FormLose2*>(f) != nullptr; }},
    {"stage", [](UIBase* f) { return dynamic_cast<zelmo::FormTiledMap*>(f) != nullptr; }},
    {"quest", [](UIBase* f) { return dynamic_cast<zelmo::FormTaskAndAchievement*>(f) != nullptr; }},
    {"login", [](UIBase* f) { return dynamic_cast<zelmo::FormSignIn*>(f) != nullptr; }},
    {"online", [](UIBase* f) { return dynamic_cast<zelmo::FormOnlineGift*>(f) != nullptr; }},
    {"upgrade", [](UIBase* f) { return dynamic_cast<zelmo::FormUpgrade*>(f) != nullptr; }},
    {"prepare", [](UIBase* f) { return dynamic_cast<zelmo::FormMapIn*>(f) != nullptr; }},
    {"daily", [](UIBase* f) { return dynamic_cast<zelmo::FormDailyTask*>(f) != nullptr; }},
    {"achieve", [](UIBase* f) { return dynamic_cast<zelmo::FormAchievement*>(f) != nullptr; }},
    {"poptips1", [](UIBase* f) { return dynamic_cast<zelmo::FormPopTips*>(f) != nullptr; }},
    {"poptips3", [](UIBase* f) { return dynamic_cast<zelmo::FormPopTips2*>(f) != nullptr; }},
    {"vip_1", [](UIBase* f) { return dynamic_cast<zelmo::FormVip*>(f) != nullptr; }},
    {"store", [](UIBase* f) { return dynamic_cast<zelmo::FormShop*>(f) != nullptr; }},
    {"vip", [](UIBase* f) { return dynamic_cast<zelmo::FormVip*>(f) != nullptr; }},
    {"challenge", [](UIBase* f) { return dynamic_cast<zelmo::FormChallenge*>(f) != nullptr; }},
    {"selectship", [](UIBase* f) { return dynamic_cast<zelmo::FormChooseShip*>(f) != nullptr; }},
    {"wheel", [](UIBase* f) { return dynamic_cast<zelmo::FormLottery*>(f) != nullptr; }},
    {"box", [](UIBase* f) { return dynamic_cast<zelmo::FormBox*>(f) != nullptr; }},
    {"firepower", [](UIBase* f) { return dynamic_cast<zelmo::FormBuyProp*>(f) != nullptr; }},
    {"bao", [](UIBase* f) { return dynamic_cast<zelmo::FormBuyShip*>(f) != nullptr; }},
    {"lunpan_2_1", [](UIBase* f) { return dynamic_cast<zelmo::FormChooseBoxReward*>(f) != nullptr; }},
    {"revive", [](UIBase* f) { return dynamic_cast<zelmo::FormRevive*>(f) != nullptr; }},
    {"boss", [](UIBase* f) { return dynamic_cast<zelmo::FormBossTiledMap*>(f) != nullptr; }},
    {"xinxi", [](UIBase* f) { return dynamic_cast<zelmo::FormPersonalSetUp*>(f) != nullptr; }},
    {"arena", [](UIBase* f) { return dynamic_cast<zelmo::FormArena*>(f) != nullptr; }},
    {"jineng", [](UIBase* f) { return dynamic_cast<zelmo::FormUpgradeSkill*>(f) != nullptr; }},
    {"lunpan", [](UIBase* f) { return dynamic_cast<zelmo::FormLotteryAndBox*>(f) != nullptr; }},
    {"jiangli", [](UIBase* f) { return dynamic_cast<zelmo::FormRankReward*>(f) != nullptr; }},
    {"dailybox", [](UIBase* f) { return dynamic_cast<zelmo::FormGetReward*>(f) != nullptr; }},
    {"upload", [](UIBase* f) { return dynamic_cast<zelmo::FormUpLoad*>(f) != nullptr; }},
    {"codegift", [](UIBase* f) { return dynamic_cast<zelmo::FormCodeGift*>(f) != nullptr; }},
    {"upgradeH", [](UIBase* f) { return dynamic_cast<zelmo::FormInformation*>(f) != nullptr; }},
    {"vip_get", [](UIBase* f) { return dynamic_cast<zelmo::FormBecomeVip*>(f) != nullptr; }},
    {"yueka", [](UIBase* f) { return dynamic_cast<zelmo::FormSubscribe*>(f) != nullptr; }},
    {"gift", [](UIBase* f) { return dynamic_cast<zelmo::FormSuperGiftPackage*>(f) != nullptr; }},
    {"test", [](UIBase* f) { return dynamic_cast<zelmo::FormTeachUI*>(f) != nullptr; }},
    {"language", [](UIBase* f) { return dynamic_cast<zelmo::FormLanguageChoose*>(f) != nullptr; }},
    {"rate", [](UIBase* f) { return dynamic_cast<zelmo::FormRateUs*>(f) != nullptr; }},
    {"prepare1", [](UIBase* f) { return dynamic_cast<zelmo::FormBossMapIn*>(f) != nullptr; }},
    {"shiyong", [](UIBase* f) { return dynamic_cast<zelmo::FormUsePlane*>(f) != nullptr; }},
    {"qiri", [](UIBase* f) { return dynamic_cast<zelmo::FormSevenDay*>(f) != nullptr; }},
    {"poptips_AD", [](UIBase* f) { return dynamic_cast<zelmo::FormPopTips3*>(f) != nullptr; }},
    {"SY_powerup", [](UIBase* f) { return dynamic_cast<zelmo::FormFireAdd3*>(f) != nullptr; }},
    {"DB_AD", [](UIBase* f) { return dynamic_cast<zelmo::FormGetReward2*>(f) != nullptr; }},
    {"JYB", [](UIBase* f) { return dynamic_cast<zelmo::FormRewardAd*>(f) != nullptr; }},
    {"gift1", [](UIBase* f) { return dynamic_cast<zelmo::FormHalloweenGift*>(f) != nullptr; }},
    {"qiri1", [](UIBase* f) { return dynamic_cast<zelmo::FormSevenDay2*>(f) != nullptr; }},
};

// Fixture for the tests below, which open forms by layout name and therefore need the packaged
// layouts in memory.
class Registry : public FormsTest {
protected:
    // The base set-up runs first, because the layouts are loaded into the environment that it
    // prepares.
    void SetUp() override {
        FormsTest::SetUp();
        loadPackagedLayouts();
    }
};

// Opens the forms one after another and checks both objects involved: the holder, which carries
// the layout's name, and the form of the registered class, which sits inside it as a child.
TEST_F(Registry, EveryRegisteredNameOpensItsClassNamedAfterItsLayout) {
    ASSERT_EQ(std::size(kRegistry), 52u);
    // Together with the count of distinct names at the end, this ties the table to the registry:
    // 52 different names that open their classes, out of 52 registered, leave no registered name
    // untested.
    EXPECT_EQ(zelmo::FormRegistry::formLayoutNames().size(), 52u);
    std::set<std::string> names;
    for (const Entry& e : kRegistry) {
        // Adds the layout's name to a failure message, which would otherwise point at the same
        // line for every row.
        SCOPED_TRACE(e.layout);
        // Collected in a set, so a row entered twice would leave fewer than 52 names and fail the
        // last check.
        names.insert(e.layout);
        UIBase* holder = ui->popUpFormByName(e.layout, false);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getName(), e.layout);
        // Fetches the form object from its holder. The result is null when the layout opened as a
        // plain form, which here would mean that its registration is gone.
        auto* form = UIManager::castHolder<UICustomBase>(holder);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(e.isItsClass(form));
        // This separates "vip" from "vip_1": both give a FormVip, but each must report the layout
        // it was opened under.
        EXPECT_EQ(form->getFormName(), e.layout) << "each FormVip builds the layout it was opened for";
        EXPECT_EQ(form->getParent(), holder);
        // Closes the form before the next one opens, so that the loop does not pile up dozens of
        // open forms.
        ui->removePopUpForm();
    }
    EXPECT_EQ(names.size(), 52u);
    // Plays one frame after the last form has closed, so that trouble which shows only in the
    // frame after closing still falls within this test.
    step();
}

// A layout without a registered class is not an error. It still gets a holder with its controls,
// but there is no form object in it, so code that opens such a name must be ready for a null from
// castHolder.
TEST_F(Registry, LayoutsWithoutAClassOpenAsPlainForms) {
    for (const char* name : {"logo", "wave", "_enter", "upgrade1", "VIPinfo", "gamein"}) {
        SCOPED_TRACE(name);
        UIBase* holder = ui->popUpFormByName(name, false);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(UIManager::castHolder<UICustomBase>(holder), nullptr);
        // Tells a layout that was really built from an empty holder, which would pass the two
        // checks above.
        EXPECT_FALSE(holder->getElements().empty()) << "the layout's controls are the holder's children";
    }
}

// Goes through the real button of each dialog, so it covers the layout, the form's button handling
// and the removal of the pop-up together.
TEST_F(Registry, SampleTipDialogsCloseThroughTheirLayoutsCloseButtons) {
    for (const char* name : {"poptips1", "poptips3", "poptips_AD"}) {
        SCOPED_TRACE(name);
        UIBase* holder = ui->popUpFormByName(name, false);
        ASSERT_NE(holder, nullptr);
        // The closing button is bt1 in poptips1 and bt2 in the other two. The name is wrapped in
        // std::string because comparing two char pointers with == would compare addresses, not
        // text.
        UIBase* close = holder->findChildByName(name, std::string(name) == "poptips1" ? "bt1" : "bt2");
        ASSERT_NE(close, nullptr);
        tapControl(close);
        // Checked before the next step(), so the dialog must already count as closed when the tap
        // returns, not one frame later.
        EXPECT_FALSE(ui->isPopUpFormExit(name));
        step();
    }
}

// An unknown name is answered with null and not with an empty form, so callers that take a name
// from data have to check the result.
TEST_F(Registry, UnknownNameGivesNull) { EXPECT_EQ(ui->popUpFormByName("not-a-layout", false), nullptr); }

// The first pop-up is still open when the second is requested. The second request must build a new
// form and not hand back the open one.
TEST_F(Registry, SamePopUpTwiceMakesTwoFormObjects) {
    auto* a = UIManager::castHolder<zelmo::FormVip>(ui->popUpFormByName("vip", false));
    auto* b = UIManager::castHolder<zelmo::FormVip>(ui->popUpFormByName("vip", false));
    // Both pointers are checked before they are compared, since one null and one real form would
    // also count as different.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
}

// Registers two creators for the same pair of layout and control name. The later one must replace
// the earlier one, not run after it: opening the layout leaves first at 0 and brings second to 1.
TEST_F(Registry, LastRegistrationOfAPairWins) {
    // The creators hold these counters by reference, so the layout has to be opened while this
    // test is still running.
    int first = 0, second = 0;
    // "wave" has no form class of its own, as the plain-form test shows, so no other creator takes
    // part in the count.
    ui->registUICustomControlCreateFunc("wave", "wave", [&](CustomControlCreateFuncParameters&&) { ++first; });
    ui->registUICustomControlCreateFunc("wave", "wave", [&](CustomControlCreateFuncParameters&& p) {
        ++second;
        EXPECT_EQ(p.kind, -1);
        EXPECT_EQ(p.layoutName, "wave");
        EXPECT_NE(p.parent, nullptr);
    });
    // The pop-up still has a holder even though the creator here counts its call and adds no
    // control.
    ASSERT_NE(ui->popUpFormByName("wave", false), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Every control that the shell screens look up, with the type they use it as.
struct Control {
    const char* layout;
    const char* name;
    // Tests the type through which a form uses the control. A control of the wrong type would make
    // the form's own cast fail even though the name is found.
    std::function<bool(UIBase*)> fits;
};

// Makes the type check for one row. Derived types pass too, so is<UIBase>() accepts whatever
// control is found and those rows test presence alone.
template <typename T>
std::function<bool(UIBase*)> is() {
    return [](UIBase* c) { return dynamic_cast<T*>(c) != nullptr; };
}

// Catches a layout that was edited without its form: a renamed, missing or retyped control fails
// here with its layout and name, before a screen trips over it. A form that starts to use another
// control needs a row here.
TEST_F(Registry, ShellScreenLayoutsCarryEveryControlTheirFormsUse) {
    const Control controls[] = {
        {"title", "bt3", is<UIButton>()}, {"title", "tb3", is<UILabelBase>()}, {"title", "or2", is<UIProgressBar>()},
        {"poptips1", "tb3", is<UIRichTextSimple>()}, {"poptips1", "bt1", is<UIButton>()},
        {"poptips3", "tb2", is<UIRichTextSimple>()}, {"poptips3", "bt1", is<UIButton>()},
        {"poptips3", "bt2", is<UIButton>()}, {"poptips_AD", "tb2", is<UIRichTextSimple>()},
        {"poptips_AD", "tb5", is<UILabelTTF>()}, {"poptips_AD", "or5", is<UIBase>()},
        {"poptips_AD", "bt3", is<UIButton>()}, {"poptips_AD", "tb6", is<UILabelTTF>()},
        {"poptips_AD", "or6", is<UIBase>()}, {"language", "bt3", is<UICheckBox>()},
        {"language", "bt4", is<UICheckBox>()}, {"language", "bt5", is<UICheckBox>()},
        {"language", "bt6", is<UICheckBox>()}, {"language", "bt2", is<UIButton>()},
        {"rate", "or4", is<UIBase>()}, {"rate", "or5", is<UIBase>()}, {"rate", "or6", is<UIBase>()},
        {"rate", "or7", is<UIBase>()}, {"rate", "or8", is<UIBase>()}, {"rate", "bt1", is<UIButton>()},
        {"rate", "bt2", is<UIButton>()}, {"rate", "bt3", is<UIButton>()}, {"rate", "bt4", is<UIButton>()},
        {"rate", "bt5", is<UIButton>()}, {"rate", "bt6", is<UIButton>()}, {"rate", "bt7", is<UIButton>()},
        {"xinxi", "tb8", is<UILabelTTF>()}, {"xinxi", "tb2", is<UILabelTTF>()}, {"xinxi", "tb3", is<UILabelTTF>()},
        {"xinxi", "tb4", is<UILabelTTF>()}, {"xinxi", "bt10", is<UIButton>()}, {"xinxi", "bt12", is<UIButton>()},
        {"xinxi", "tb17", is<UILabelTTF>()}, {"xinxi", "or42", is<UIBase>()}, {"xinxi", "or4", is<UIButton>()},
        {"xinxi", "bt1", is<UICheckBox>()}, {"xinxi", "bt2", is<UICheckBox>()}, {"xinxi", "tb18", is<UIListView>()},
        {"xinxi", "or32", is<UISlider>()}, {"xinxi", "or33", is<UISlider>()}, {"xinxi", "bt8", is<UICheckBox>()},
        {"xinxi", "bt9", is<UICheckBox>()}, {"xinxi", "bt6", is<UIButton>()}, {"xinxi", "or45", is<UIBase>()},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(std::string(c.layout) + "/" + c.name);
        // Builds the form anew for each row, so no row depends on what an earlier one did to the
        // controls. It is created without being opened as a pop-up.
        UIBase* holder = ui->createFormByName(c.layout, false);
        ASSERT_NE(holder, nullptr);
        // A control is looked up by layout and name together, because names such as bt1 and tb2
        // occur in several layouts.
        UIBase* control = holder->findChildByName(c.layout, c.name);
        ASSERT_NE(control, nullptr);
        // Reached only with a control in hand, so a failure here means the wrong type and not a
        // missing name.
        EXPECT_TRUE(c.fits(control));
    }
    // The settings screen's item templates exist to be made by name.
    EXPECT_NE(ui->createUIControlByName<UIFlowLayoutPanel>("xinxi", "or35", true), nullptr);
    // The cell is kept because its contents matter as well: making the template must bring its
    // child controls along.
    UIBase* cell = ui->createUIControlByName<UIAniBox>("xinxi", "or11", true);
    ASSERT_NE(cell, nullptr);
    // The label is searched for inside the new cell, not in the whole form, so it must belong to
    // this copy of the template.
    EXPECT_NE(dynamic_cast<UILabelTTF*>(cell->findChildByName("xinxi", "tb15")), nullptr);
}

}  // namespace
