/*
 * Shows one plane pack at a time and lets the player step to other packs whose plane is not owned.
 * The constructor takes the offered plane from GameData, then draws picture, texts, contents and
 * buttons. The arrows change the plane and run those same drawing methods again, so each of them
 * has to clear what it drew before. Buying only sends a payment request; nothing is granted here.
 */
#include "forms/store/FormBuyShip.h"

#include <utility>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/actions/ActionInterval.h"
#include "forms/FormSupport.h"
#include "forms/store/Purchases.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "bao";
constexpr const char* kRowTemplate = "or6";
constexpr const char* kPictureFile = "NewUI2";
// Plane 8 uses action 51, plane 10 action 53.
constexpr int kFirstPictureAction = 43;  // the plane's picture is action plane + 43
constexpr float kGrowTime = 0.2f;
constexpr int kPlanesOnOffer = 3;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
RunDataManager* tables() {
    return SingletonT<RunDataManager>::getInstance();
}
bool owned(int plane) {
    // The range is checked before the bit is read, so an id outside the table counts as not owned.
    return plane >= 0 && plane < GameData::kPlaneCount &&
           gameData()->planeunclockstatus.test(static_cast<size_t>(plane));
}
bool onOffer(int plane) {
    return plane >= FormBuyShip::kFirstPlane && plane <= FormBuyShip::kLastPlane;
}
// The planes-table row of a real id; the id itself when no row has it.
int rowOfPlane(int plane) {
    RDAirIDData* planes = tables()->getTable<RDAirIDData>();
    // The price is looked up by table row while the form holds real plane ids, hence this search.
    for (int row = 0; row < GameData::kPlaneCount; ++row)
        if (planes->getPlaneRealID(row) == plane) return row;
    return plane;
}
void growIn(eng::Node* node) {
    node->setScale(0.f);
    node->runAction(eng::ScaleTo::create(kGrowTime, 1.f));
}

}  // namespace

FormBuyShip::FormBuyShip(CustomControlCreateFuncParameters&& params) {
    // The template is registered under the form's own name, from which refreshBuff creates one row
    // per reward. The callback is empty because refreshBuff fills the rows itself.
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(
        kSelf, kRowTemplate, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // plane_ is the pack that buy pays for, drawn_ the one on screen; step compares them to avoid
    // a needless redraw.
    plane_ = drawn_ = gameData()->offerPlane;
    initUiStatus();
    refreshShipImageAndTitle();
    refreshBuff();
    initAllButtom();
}

// The flag is cleared as soon as the panel is shown, so one trial brings the panel up once. If the
// layout has no panel, the flag stays set.
void FormBuyShip::initUiStatus() {
    UIBase* panel = findChildByName("or31");
    GameData* data = gameData();
    if (!panel || !data->trialPlayed) return;
    data->trialPlayed = false;
    panel->setVisible(true);
    if (UIBase* buyNow = findChildByName("bt6")) {
        buyNow->setVisible(true);
        buyNow->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormBuyShip* self) { self->buy(); }); });
    }
}

void FormBuyShip::refreshShipImageAndTitle() {
    if (UIBase* holder = findChildByName("or4")) {
        holder->setScale(0.f);
        // The old picture is found by its tag and removed, otherwise every step would stack
        // another one in the holder.
        holder->removeChildByTag(kPictureTag);
        if (AniPlayer* picture = AniPlayer::create(kPictureFile, 0)) {
            picture->setActionID(plane_ + kFirstPictureAction, true, 0);
            picture->setTag(kPictureTag);
            holder->addChild(picture);
        }
        holder->runAction(eng::ScaleTo::create(kGrowTime, 1.f));
    }
    if (UIBase* title = findChildByName("tb1")) growIn(title);
    if (auto* text = findChildByName<UILabelBase>("", "tb8")) {
        // The pack's text, not its name: both would want "tb8".
        text->setString(tables()->getTable<RDShipPackRewardData>()->getDescription(plane_ - kFirstPlane));
        if (auto* price = findChildByName<UILabelBase>("", "tb10"))
            price->setString(Tools::string_format(
                "$ %d.99", tables()->getTable<RDAirIDData>()->getUnlockValue(rowOfPlane(plane_))));
    }
}

void FormBuyShip::refreshBuff() {
    auto* list = findChildByName<UIListView>("", "tb2");
    if (!list) return;
    // step calls this again for another pack, so the old rows have to go first.
    list->removeAllItems();
    UIManager* ui = SingletonT<UIManager>::getInstance();
    RDGoodsIDData* goods = tables()->getTable<RDGoodsIDData>();
    for (const auto& [code, values] :
         tables()->getTable<RDShipPackRewardData>()->getRewardTypeAndNum(plane_ - kFirstPlane)) {
        UIBase* row = ui->createUIControlByName(kSelf, kRowTemplate, true);
        if (!row) continue;
        if (UIBase* picture = row->findChildByName("or7"))
            forms::fitPicture(picture, goods->getGoodImage(code));
        auto* name = row->findChildByName<UILabelBase>("", "tb6");
        auto* amount = row->findChildByName<UILabelBase>("", "tb5");
        if (name && amount) {
            const int count = values.empty() ? 0 : values[0];
            // The second value multiplies the first, and a missing or zero one counts as 1: {10,
            // 3} shows x30, {10, 0} and {10} show x10. An empty list shows x0.
            const int multiple = values.size() < 2 || values[1] == 0 ? 1 : values[1];
            name->setString(goods->getGoodName(code));
            amount->setString(Tools::string_format("x%d", count * multiple));
        }
        list->pushBackCustomItem(row);
    }
    list->forceDoLayout();
}

void FormBuyShip::initAllButtom() {
    if (UIBase* buyButton = findChildByName("bt1")) {
        if (owned(plane_)) {
            buyButton->setEnableUserTouch(false);
            buyButton->setColor(eng::Color3B(79, 79, 79));
        } else {
            buyButton->setEnableUserTouch(true);
        }
        buyButton->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormBuyShip* self) { self->buy(); }); });
    }
    if (UIBase* next = findChildByName("bt4"))
        next->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormBuyShip* self) { self->step(true); }); });
    if (UIBase* previous = findChildByName("bt3"))
        previous->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormBuyShip* self) { self->step(false); }); });
}

void FormBuyShip::buy() {
    // Keeps the bill within the plane packs: planes 8 to 10 give bills 17 to 19, and any other
    // offered plane would ask for an unrelated purchase.
    if (!onOffer(plane_)) return;
    Purchases::request(plane_ + 9);
}

// Moves in one direction past owned planes and wraps at the ends. From plane 8 with 9 owned, next
// passes 9 and stops at 10; from 8, previous goes straight to 10.
void FormBuyShip::step(bool next) {
    int reached = plane_;
    // Three steps are enough to come back to the starting plane, so the loop ends even when
    // everything is owned.
    for (int steps = 0; steps < kPlanesOnOffer; ++steps) {
        reached = next ? (reached < kLastPlane ? reached + 1 : kFirstPlane)
                       : (reached >= kFirstPlane + 1 ? reached - 1 : kLastPlane);
        if (!owned(reached)) break;
    }
    // Every pack's plane owned: the page stays.
    if (owned(reached)) return;
    plane_ = reached;
    // Reached when the starting plane is the only one left to buy; the animations do not replay.
    if (reached == drawn_) return;
    drawn_ = reached;
    refreshShipImageAndTitle();
    refreshBuff();
    initAllButtom();
}

}  // namespace zelmo
