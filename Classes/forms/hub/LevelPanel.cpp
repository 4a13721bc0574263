/*
 * Supplies the parts of a level panel that do not depend on its mode: the header settings, the
 * reward list, the three prop boxes and the plane picture. The control names come from a
 * LevelPanelNames, so one code serves two layouts. Prop choices and the plane live in GameData;
 * the classes here redraw from it and write taps back, so a redraw can be repeated at will.
 */
#include "forms/hub/LevelPanel.h"

#include <string>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "forms/FormSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kCoin = 0;
constexpr int kUpLimitTip = 36;
constexpr int kUpLimitProp = 2;  // PropType::FireX10
constexpr double kBonusShare = 0.2;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
AnimationID goodPicture(int good) {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(good);
}

// Tip 36 shows once in the player's life: the tip form sets the flag when it is built, so a tip
// posted twice before that (a tap and a redraw in one tick) opens once.
void postUpLimitTip() {
    if (gameData()->onceUpLimitTip) return;
    later([] {
        GameData* data = gameData();
        if (data->onceUpLimitTip) return;
        data->tipId = kUpLimitTip;
        ui()->popUpFormByName("poptips1");
    });
}

}  // namespace

using forms::setLook;
using forms::setShown;
using forms::setText;

namespace levelpanel {

const LevelPanelNames kPrepare{
    "prepare", "or3", {"or24", "or25", "or26"}, "or17", "or18", "tb10", "tb9", "or33", "or34",
    "tb19",    "or35"};
const LevelPanelNames kPrepare1{
    "prepare1", "or4", {"or23", "or24", "or25"}, "or19", "or20", "tb10", "tb9", "or31", "or32",
    "tb19",     "or33"};

// Call this before the form's initWith, as FormMapIn does. fillRewards later creates its rows from
// the same layout and row names.
void registerTemplates(const LevelPanelNames& names) {
    for (const char* row : {names.rewardRow, names.bonusRow})
        ui()->registUICustomControlCreateFunc(names.layout, row, [](CustomControlCreateFuncParameters&&) {});
}

// A null avatar becomes an empty string, since a std::string cannot be made from a null pointer.
PlayerHeader::Config header(const char* avatar) {
    PlayerHeader::Config config;
    config.nameLabel = "tb1";
    config.avatar = avatar ? avatar : "";
    config.coinLabel = "tb2";
    config.jewelLabel = "tb3";
    config.storeButtons = {{"bt3", 1}, {"bt2", 0}};
    return config;
}

// Empties the list first, so it can run again at a change of difficulty. The rows come in a fixed
// order: first clear if given, coins, bonus. A row that cannot be created is left out and the
// others still appear.
void fillRewards(UIBase* form, const LevelPanelNames& names, const std::optional<FirstClear>& firstClear,
                 int coins) {
    auto* panel = form->findChildByName<UIFlowLayoutPanel>("", "tb8");
    if (!panel) return;
    panel->removeAll();
    auto add = [&](const char* row, const char* picture, int good, const char* amount, int value) -> UIBase* {
        UIBase* item = ui()->createUIControlByName(names.layout, row, true);
        if (!item) return nullptr;
        panel->pushBack(item);
        if (UIBase* holder = item->findChildByName(picture)) forms::fitPicture(holder, goodPicture(good));
        setText(item->findChildByName(amount), std::to_string(value));
        return item;
    };
    if (firstClear)
        add(names.rewardRow, names.rewardPicture, firstClear->good, names.rewardAmount, firstClear->amount);
    if (UIBase* row = add(names.rewardRow, names.rewardPicture, kCoin, names.rewardAmount, coins))
        setShown(row->findChildByName(names.rewardLabel), false);
    // The cast drops the fraction: 104 coins give 20.8 and show 20, and 4 coins give 0.8 and show
    // 0, still with a row.
    const int bonus = static_cast<int>(coins * kBonusShare);
    if (UIBase* row = add(names.bonusRow, names.bonusPicture, kCoin, names.bonusAmount, bonus)) {
        if (gameData()->isSubscribe) setShown(row->findChildByName(names.bonusMark), false);
    }
}

}  // namespace levelpanel

// Control names follow from the prop number: prop 1 uses "bt11", "tb12", "bt15" and the second
// tick. If one of the four is missing the box counts as absent, and refresh and tap skip it.
std::optional<PropBoxes::Controls> PropBoxes::controls(int prop) const {
    Controls c{form_->findChildByName("bt" + std::to_string(10 + prop)),
               form_->findChildByName("tb" + std::to_string(11 + prop)),
               form_->findChildByName("bt" + std::to_string(14 + prop)),
               form_->findChildByName(names_.ticks[prop])};
    if (!c.box || !c.count || !c.empty || !c.tick) return std::nullopt;
    return c;
}

// The callers pass the count to display: with 3 in stock a chosen prop shows 2 and an unchosen one
// 3. The stock itself is not touched here.
void PropBoxes::show(const Controls& c, int count, bool chosen) const {
    setText(c.count, std::to_string(count));
    setShown(c.empty, false);
    setShown(c.tick, chosen);
    setLook(c.box, chosen ? 1 : 0);
}

bool PropBoxes::otherChosen(int prop) {
    for (int other = 0; other < 3; ++other)
        if (other != prop && gameData()->getPropType(other)) return true;
    return false;
}

void PropBoxes::refresh() {
    GameData* data = gameData();
    for (int prop = 0; prop < 3; ++prop) {
        const std::optional<Controls> c = controls(prop);
        if (!c) continue;
        const int stock = data->getPropCount(prop);
        if (stock < 1) {
            setText(c->count, "");
            setShown(c->empty, true);
            setShown(c->tick, false);
            setLook(c->box, 0);
            // A prop that has run out also loses its choice, so no battle is started with it.
            data->setPropType(prop, false);
        } else if (data->getPropType(prop)) {
            show(*c, stock - 1, true);
            if (prop == kUpLimitProp) postUpLimitTip();
        } else {
            show(*c, stock, false);
        }
        c->box->setTouchEndCallback(
            [this, prop](UIBase*) { forms::postWhileOpen(form_, [this, prop](UIBase*) { tap(prop); }); });
    }
}

void PropBoxes::tap(int prop) {
    const std::optional<Controls> c = controls(prop);
    if (!c) return;
    GameData* data = gameData();
    const int stock = data->getPropCount(prop);
    if (stock < 1) {
        data->buyPropIndex = prop;
        ui()->popUpFormByName("firepower");
    } else if (data->getPropType(prop)) {
        data->setPropType(prop, false);
        show(*c, stock, false);
    } else if (otherChosen(prop)) {
        for (int p = 0; p < 3; ++p) data->setPropType(p, p == prop);
        refresh();
    } else {
        data->setPropType(prop, true);
        show(*c, stock - 1, true);
        if (prop == kUpLimitProp) postUpLimitTip();
    }
}

// The listener's callback holds this object, so it must be removed before the object goes; release
// then gives back the reference taken in listen. As a member of FormMapIn the picture is destroyed
// before the form's base part, so form_ can still be used here.
PlanePicture::~PlanePicture() {
    if (!listener_) return;
    form_->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

void PlanePicture::show() const {
    auto* button = dynamic_cast<UIButton*>(form_->findChildByName("bt9"));
    if (!button) return;
    const AnimationID picture =
        SingletonT<RunDataManager>::getInstance()->getTable<RDAirIDData>()->getPlaneImage(
            gameData()->battlePlane);
    // One picture at a time, also when the event comes without a tap that took the old one off.
    button->removeChildByTag(kTag, true);
    if (AniPlayer* shown = forms::fitPicture(button, picture)) shown->setTag(kTag);
}

// The handler keeps the form, not this object, and looks the button up again when the posted work
// runs. The old picture comes off before "selectship" opens; the "showPlaneShip" event draws the
// new one.
void PlanePicture::bindButton() const {
    UIBase* button = form_->findChildByName("bt9");
    if (!button) return;
    button->setTouchEndCallback([form = form_](UIBase*) {
        forms::postWhileOpen(form, [](UIBase* alive) {
            if (UIBase* shown = alive->findChildByName("bt9")) shown->removeChildByTag(kTag, true);
            ui()->popUpFormByName("selectship");
        });
    });
}

// A second call does nothing, so there is one listener per picture. retain keeps it alive for the
// destructor, and the redraw is posted instead of running inside the event dispatch.
void PlanePicture::listen() {
    if (listener_) return;
    listener_ = eng::EventListenerCustom::create(
        "showPlaneShip", [this](eng::EventCustom*) { later(form_, [this](UIBase*) { show(); }); });
    if (!listener_) return;
    listener_->retain();
    form_->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
}

}  // namespace zelmo
