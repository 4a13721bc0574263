/*
 * Lists the planes four to a row and lets the player pick one for the next battle. The constructor
 * loads the layout, then initChooseShip fills rows_ and items_, two arrays that share the same
 * position index. A tap moves only selection_ and the item looks; nothing reaches GameData until
 * confirm turns the position into a table row and the row into a real id. Confirming then stores
 * the plane, announces the choice and closes the pop-up.
 */
#include "forms/hangar/FormChooseShip.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "forms/FormSupport.h"
#include "forms/hangar/HangarSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

using namespace hangar;

namespace {

constexpr const char* kSelf = "selectship";
constexpr const char* kRowTemplate = "tb3";
constexpr const char* kItemTemplate = "bt1";
constexpr int kItemsPerRow = 4;
constexpr int kNoPassTip = 28;
constexpr int kFirstPassPlane = 3;

void announceChoice() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(FormChooseShip::kChosenEvent);
}

}  // namespace

FormChooseShip::FormChooseShip(CustomControlCreateFuncParameters&& params) {
    // The two templates get a creation function that does nothing, registered before initWith
    // loads the layout. The list makes its own copies of them later with createUIControlByName.
    for (const char* name : {kRowTemplate, kItemTemplate})
        ui()->registUICustomControlCreateFunc(kSelf, name, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initChooseShip();
    // The layout closes the pop-up on the same tap; the announcement needs nothing of the form.
    if (UIBase* back = findChildByName("bt3"))
        back->setTouchEndCallback([](UIBase*) { later(announceChoice); });
    if (UIBase* ok = findChildByName("bt2"))
        ok->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormChooseShip* self) { self->confirm(); }); });
}

int FormChooseShip::passesOf(int id) {
    // Passes are stored from plane 3 on, so plane 5 reads planeshipcount[2]. An id outside the
    // table counts as no passes, which makes confirm refuse a locked plane 0, 1 or 2.
    if (id < kFirstPassPlane || id >= GameData::kPlaneCount) return 0;
    return gameData()->planeshipcount[static_cast<size_t>(id - kFirstPassPlane)];
}

void FormChooseShip::initPlaneRealIndex() {
    rows_ = planeShowOrder();
}

void FormChooseShip::initChooseShip() {
    initPlaneRealIndex();
    auto* list = findChildByName<UIListView>("", "tb2");
    if (!list) return;
    const GameData* data = gameData();
    // Sized in full with nulls before the loop, so an item that is skipped leaves a gap and the
    // later ones keep their positions in step with rows_.
    items_.assign(rows_.size(), nullptr);
    float rowsHeight = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        // Positions 0, 4, 8 and so on open a new row. This runs before the id check, so a plane
        // that is left out at position 4 still gets its row opened for positions 5 to 7.
        if (i % kItemsPerRow == 0) {
            currentRow_ = ui()->createUIControlByName(kSelf, kRowTemplate, true);
            if (currentRow_) {
                list->pushBackCustomItem(currentRow_);
                rowsHeight += currentRow_->getContentSize().height;
            }
        }
        const int row = rows_[static_cast<size_t>(i)];
        const int id = planes()->getPlaneRealID(row);
        if (id < 0 || id >= GameData::kPlaneCount) {
            ENG_LOGE("selectship: plane row %d has real id %d, outside 0-%d; left out", row, id,
                     GameData::kPlaneCount - 1);
            continue;
        }
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(currentRow_);
        UIBase* item = panel ? ui()->createUIControlByName(kSelf, kItemTemplate, true) : nullptr;
        if (!item) continue;
        if (UIBase* picture = child(item, "or3"))
            if (AniPlayer* player = AniPlayer::create(planes()->getPlaneImage(row)))
                picture->addChild(player);
        UIBase* passes = child(item, "tb5");
        UIBase* locked = child(item, "or4");
        UIBase* owned = child(item, "or6");
        if (passes && locked && owned) {
            const bool own = data->planeunclockstatus.test(static_cast<size_t>(id));
            owned->setVisible(own);
            locked->setVisible(!own);
            if (!own) setText(passes, std::to_string(passesOf(id)));
        }
        // Only the plane of the next battle starts lit. If no item matches it, selection_ keeps
        // its initial 0.
        if (UIBase* chosen = child(item, "or5")) {
            chosen->setVisible(id == data->battlePlane);
            if (id == data->battlePlane) {
                setLook(item, 1);
                selection_ = i;
            }
        }
        item->setTouchEndCallback([this, item, i](UIBase*) {
            forms::postWhileOpen(this, [item, i](FormChooseShip* self) {
                setLook(item, 1);
                self->selection_ = i;
                self->refreshShipBtn(i);
            });
        });
        panel->pushBack(item);
        items_[static_cast<size_t>(i)] = item;
    }
    list->forceDoLayout();
    const eng::Size view = list->getContentSize();
    // The scroll area is never lower than the view: with a view of 600, rows adding up to 720 give
    // 720, while rows adding up to 360 give 600.
    list->setInnerContainerSize(eng::Size(view.width, std::max(view.height, rowsHeight)));
}

void FormChooseShip::refreshShipBtn(int position) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (static_cast<int>(i) != position) setLook(items_[i], 0);
}

// An owned plane becomes both the battle plane and the current one. A locked plane with a pass
// sets battlePlane alone, so the current plane is kept for later runs. Without a pass the tip
// opens and the early return leaves this pop-up open, with no announcement sent.
void FormChooseShip::confirm() {
    if (selection_ < 0 || selection_ >= static_cast<int>(rows_.size())) return;
    const int id = planes()->getPlaneRealID(rows_[static_cast<size_t>(selection_)]);
    if (id < 0 || id >= GameData::kPlaneCount) return;
    GameData* data = gameData();
    if (data->planeunclockstatus.test(static_cast<size_t>(id))) {
        data->battlePlane = id;
        data->setCurPlaneIndex(id);
    } else if (passesOf(id) >= 1) {
        // One battle only: the level panel spends the pass when it starts.
        data->battlePlane = id;
    } else {
        openTip("poptips1", kNoPassTip);
        return;
    }
    announceChoice();
    ui()->removePopUpFormByName(kSelf);
}

}  // namespace zelmo
