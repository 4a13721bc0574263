/*
 * Turns layout names and control-kind numbers into functions that build the matching objects. Two
 * templates stamp out one creator per class, a static table pairs layout names with form creators,
 * and the registration functions hand both sets to the form manager. The loader reaches them
 * through registerUI, which registers controls, then forms, and installs the purchase code last.
 * The list of layout names is read from the same table, so it cannot drift from what is
 * registered.
 */
#include "app/FormRegistry.h"

#include "app/RuntimeConfigManager.h"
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
#include "forms/store/Purchases.h"
#include "shell/FormLanguageChoose.h"
#include "shell/FormLogo.h"
#include "shell/FormPersonalSetUp.h"
#include "shell/FormPopTips.h"
#include "shell/FormPopTips2.h"
#include "shell/FormPopTips3.h"
#include "shell/FormRateUs.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"
#include "zelmoCore/ui/UIMiscControls.h"

namespace zelmo::FormRegistry {
namespace {

// Gives the widget classes one common function type: W::create yields a W*, while this returns
// UIBase*, so pointers to its instances can all go to the same registration call. W needs a static
// create taking these three arguments and must derive from UIBase, with its full definition
// included here, or the conversion does not compile. A null from create is passed on unchanged.
template <typename W>
UIBase* makeControl(const std::string& layoutName, const std::string& elementName,
                    const UISourceControlData& data) {
    return W::create(layoutName, elementName, data);
}

// The constructor builds the layout and joins the parent named in the parameters, which then
// holds the form; the creator only hands its own reference to the auto-release pool.
template <typename F>
void makeForm(CustomControlCreateFuncParameters&& params) {
    // The parameters are moved into the constructor, so params must not be read after this line.
    F* form = new F(std::move(params));
    // Runs on the finished object, when the form has already joined its parent and the creator
    // still holds its own reference. Init can therefore use the parent, and the form cannot vanish
    // halfway through.
    form->init();
    form->autorelease();
}

// One row of the table. Both members are plain pointers: the name points to a string literal that
// lives as long as the process, and the creator is a function without state, so an entry owns
// nothing and needs no clean-up.
struct FormEntry {
    const char* layout;
    void (*create)(CustomControlCreateFuncParameters&&);
};

// Built on the first call and then shared by reference; the row order is the registration order. A
// new form needs a row here and its header above, because makeForm calls the constructor. Don't
// infer the class from the name: "title" builds FormLogo, "poptips3" builds FormPopTips2 and
// "poptips_AD" builds FormPopTips3. One class may serve several layouts, as FormVip does for
// "vip_1" and "vip". Scenes open root forms by these same strings, for example "stage" and
// "upgrade", so renaming a row means changing its callers too.
const std::vector<FormEntry>& formTable() {
    static const std::vector<FormEntry> table = {
        {"title", &makeForm<FormLogo>},
        {"Mainmenu", &makeForm<FormMainMenu>},
        {"pause", &makeForm<FormPause>},
        {"battle", &makeForm<FormGame>},
        {"victory", &makeForm<FormNormalWin2>},
        {"defeat", &makeForm<FormLose2>},
        {"stage", &makeForm<FormTiledMap>},
        {"quest", &makeForm<FormTaskAndAchievement>},
        {"login", &makeForm<FormSignIn>},
        {"online", &makeForm<FormOnlineGift>},
        {"upgrade", &makeForm<FormUpgrade>},
        {"prepare", &makeForm<FormMapIn>},
        {"daily", &makeForm<FormDailyTask>},
        {"achieve", &makeForm<FormAchievement>},
        {"poptips1", &makeForm<FormPopTips>},
        {"poptips3", &makeForm<FormPopTips2>},
        {"vip_1", &makeForm<FormVip>},
        {"store", &makeForm<FormShop>},
        {"vip", &makeForm<FormVip>},
        {"challenge", &makeForm<FormChallenge>},
        {"selectship", &makeForm<FormChooseShip>},
        {"wheel", &makeForm<FormLottery>},
        {"box", &makeForm<FormBox>},
        {"firepower", &makeForm<FormBuyProp>},
        {"bao", &makeForm<FormBuyShip>},
        {"lunpan_2_1", &makeForm<FormChooseBoxReward>},
        {"revive", &makeForm<FormRevive>},
        {"boss", &makeForm<FormBossTiledMap>},
        {"xinxi", &makeForm<FormPersonalSetUp>},
        {"arena", &makeForm<FormArena>},
        {"jineng", &makeForm<FormUpgradeSkill>},
        {"lunpan", &makeForm<FormLotteryAndBox>},
        {"jiangli", &makeForm<FormRankReward>},
        {"dailybox", &makeForm<FormGetReward>},
        {"upload", &makeForm<FormUpLoad>},
        {"codegift", &makeForm<FormCodeGift>},
        {"upgradeH", &makeForm<FormInformation>},
        {"vip_get", &makeForm<FormBecomeVip>},
        {"yueka", &makeForm<FormSubscribe>},
        {"gift", &makeForm<FormSuperGiftPackage>},
        {"test", &makeForm<FormTeachUI>},
        {"language", &makeForm<FormLanguageChoose>},
        {"rate", &makeForm<FormRateUs>},
        {"prepare1", &makeForm<FormBossMapIn>},
        {"shiyong", &makeForm<FormUsePlane>},
        {"qiri", &makeForm<FormSevenDay>},
        {"poptips_AD", &makeForm<FormPopTips3>},
        {"SY_powerup", &makeForm<FormFireAdd3>},
        {"DB_AD", &makeForm<FormGetReward2>},
        {"JYB", &makeForm<FormRewardAd>},
        {"gift1", &makeForm<FormHalloweenGift>},
        {"qiri1", &makeForm<FormSevenDay2>},
    };
    return table;
}

}  // namespace

// The number is the key under which the manager files the creator, so each number must stay with
// its class: swapping two would build the wrong widget for both kinds. A further kind takes the
// next free number, 24.
void registerControlKinds(UIManager& ui) {
    ui.registerUIControlCreateFunc(0, &makeControl<UIAniBox>);
    ui.registerUIControlCreateFunc(1, &makeControl<UIButton>);
    ui.registerUIControlCreateFunc(2, &makeControl<UILabelTTF>);
    ui.registerUIControlCreateFunc(3, &makeControl<UILabelFNT>);
    ui.registerUIControlCreateFunc(4, &makeControl<UIProgressBar>);
    ui.registerUIControlCreateFunc(5, &makeControl<UICheckBox>);
    ui.registerUIControlCreateFunc(6, &makeControl<UICheckBoxGroup>);
    ui.registerUIControlCreateFunc(7, &makeControl<UIMultiLayerCheckBoxGroup>);
    ui.registerUIControlCreateFunc(8, &makeControl<UIListView>);
    ui.registerUIControlCreateFunc(9, &makeControl<UISkillButton>);
    ui.registerUIControlCreateFunc(10, &makeControl<UIJoyStick>);
    ui.registerUIControlCreateFunc(11, &makeControl<UISlider>);
    ui.registerUIControlCreateFunc(12, &makeControl<UIRichTextSimple>);
    ui.registerUIControlCreateFunc(13, &makeControl<UIEditBox>);
    ui.registerUIControlCreateFunc(14, &makeControl<UIJoyStickWithFourButton>);
    ui.registerUIControlCreateFunc(15, &makeControl<UIFlowLayoutPanel>);
    ui.registerUIControlCreateFunc(16, &makeControl<UIShrinkGroup>);
    ui.registerUIControlCreateFunc(17, &makeControl<UIParticleBox>);
    ui.registerUIControlCreateFunc(18, &makeControl<UIScale9SpriteBox>);
    ui.registerUIControlCreateFunc(19, &makeControl<UIVideoPlayBox>);
    ui.registerUIControlCreateFunc(20, &makeControl<UIClipBox>);
    ui.registerUIControlCreateFunc(21, &makeControl<UIRelativeBox>);
    ui.registerUIControlCreateFunc(22, &makeControl<UIBGSprite>);
    // Numbers do not follow families: this group has kind 23, while the other check-box classes
    // have 5 to 7.
    ui.registerUIControlCreateFunc(23, &makeControl<UIDynamicCheckBoxGroup>);
}

void registerForms(UIManager& ui) {
    // The layout name fills both name arguments, so "pause" is filed under ("pause", "pause").
    // Only function pointers are handed over; no form is built until the manager calls one.
    for (const FormEntry& e : formTable()) ui.registUICustomControlCreateFunc(e.layout, e.layout, e.create);
}

// Builds a fresh vector of string copies on each call, from "title" to "qiri1", so a caller may
// sort or change the result without touching the table.
std::vector<std::string> formLayoutNames() {
    std::vector<std::string> names;
    for (const FormEntry& e : formTable()) names.emplace_back(e.layout);
    return names;
}

}  // namespace zelmo::FormRegistry

namespace zelmo {

// Defined here, beside the table, so that the class's header needs none of the form headers. The
// loader calls it in its fifth step, before the cover scene opens the first form from this table.
void RuntimeConfigManager::registerUI() {
    UIManager& ui = *SingletonT<UIManager>::getInstance();
    FormRegistry::registerControlKinds(ui);
    FormRegistry::registerForms(ui);
    Purchases::install();
}

}  // namespace zelmo
