/*
 * Runs the hangar, where one list view serves three tabs: planes, left wingmen and right wingmen.
 * Choosing a tab rebuilds the list, and with it items_ and redDots_, which are both indexed by
 * slot, the position in the list. A tap stores the slot in selectedSlot_, and the preview and
 * tracking code work from that slot and currentTab_ when they run. The two wingman sides share
 * their list code and selection field, so currentTab_ must be right before a list is built.
 * Helpers used by the other hangar forms are defined here too.
 */
#include "forms/hangar/FormUpgrade.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "battle/Player.h"
#include "battle/Wingman.h"
#include "common/BridgeTrack.h"
#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/hangar/HangarSupport.h"
#include "shell/StartupConfig.h"
#include "weapons/FrameBasedAction.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

namespace hangar {

ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
}

// Sorts the table rows by show index, using the map's key order. If rows 1, 2 and 3 have show
// indexes 5, 0 and 2, the result runs 2, 3, 1. Where two rows share an index, emplace keeps the
// lower row and drops the other, so the result can be shorter than kPlaneCount.
std::vector<int> planeShowOrder() {
    std::map<int, int> rowByShow;
    for (int row = 0; row < GameData::kPlaneCount; ++row)
        rowByShow.emplace(planes()->getShowRealIndex(row), row);
    std::vector<int> rows;
    for (const auto& [show, row] : rowByShow) rows.push_back(row);
    return rows;
}

// The tip number goes into GameData before the dialog opens, because the dialog is given nothing
// but its name.
UIBase* openTip(const char* dialog, int tip) {
    gameData()->tipId = tip;
    return ui()->popUpFormByName(dialog);
}

}  // namespace hangar

using namespace hangar;

namespace {

constexpr const char* kItemTemplate = "bt15";
constexpr const char* kRowTemplate = "tb19";
constexpr int kItemsPerRow = 4;
constexpr int kFirstPreviewFrames = 12;  // 0.2 s
constexpr int kPreviewFireLevel = 18;
constexpr float kPlanePreviewScale = 1.2f;
constexpr float kWingmanPreviewScale = 1.5f;
constexpr float kPreviewDrop = 50.f;

// Levels count from 1 while the array counts from 0, so level 3 reads ispassmode[2], where bit 0
// stands for normal mode. A level out of range counts as not cleared.
bool clearedOnNormal(int level) {
    const GameData* data = gameData();
    return level >= 1 && level <= GameData::kNormalLevelCount &&
           data->ispassmode[static_cast<size_t>(level - 1)].test(0);
}

// The editor names of the red dot, lock and hint of an item, which go together.
struct ItemMarks {
    UIBase* lock;
    UIBase* hint;
    UIBase* dot;
    // The list builders touch the three marks as a group only if all were found; otherwise the
    // marks keep the state the layout gave them.
    bool complete() const { return lock && hint && dot; }
};
ItemMarks marksOf(UIBase* item) {
    return {child(item, "or25"), child(item, "tb45"), child(item, "or41")};
}

}  // namespace

FormUpgrade::FormUpgrade(CustomControlCreateFuncParameters&& params) {
    for (const char* name : {kItemTemplate, "or19", "bt8", kRowTemplate})
        ui()->registUICustomControlCreateFunc(kLayout, name, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // Has to be set before initCheckBox, which reads the last page and the equipped wingmen
    // through it.
    wingmen_ = SingletonT<WingmanManager>::getInstance();
    initUIStatus();
    initUIInfo();
    initCheckBox();
    for (const char* event : {"RewardAD_unPlane", "FullAD_unPlane"})
        ui()->registerUIRefreshFunctionWithName(event, this, [this] { onVideoWatched(); });
    // The listener is stored in GameData, outside the form, so it holds a weak reference instead
    // of `this`. A bill reported after the form has gone finds null and is ignored here.
    const UIWeakRef weak = getWeakRef();
    gameData()->upgradePayListener = [weak](int bill) {
        if (auto* self = static_cast<FormUpgrade*>(weak.get())) self->onPaid(bill);
    };
}

FormUpgrade::~FormUpgrade() {
    // The check keeps the destructor from asking for GameData once that singleton is gone, as can
    // happen during shutdown.
    if (SingletonT<GameData>::hasInstance()) gameData()->upgradePayListener = nullptr;
}

void FormUpgrade::initUIInfo() {
    PlayerHeader::Config config;
    config.nameLabel = "tb44";
    config.avatar = "or39";
    config.jewelLabel = "tb1";
    config.coinLabel = "tb2";
    config.storeButtons = {{"bt1", 0}, {"bt2", 1}, {"bt3", 2}};
    config.requireAll = true;
    PlayerHeader header(this, std::move(config));
    header.fill();
    header.bindStoreButtons();
}

// ---- tabs -----------------------------------------------------------------------------------

void FormUpgrade::initCheckBox() {
    // Indexed by tab number below, so the order of the names must follow kLeftTab to kRightTab.
    UICheckBox* boxes[] = {findChildByName<UICheckBox>("", "bt4"), findChildByName<UICheckBox>("", "bt5"),
                           findChildByName<UICheckBox>("", "bt6")};
    UIBase* rightLock = findChildByName("or38");
    if (!boxes[0] || !boxes[1] || !boxes[2] || !rightLock) return;

    GameData* data = gameData();
    const int page = wingmen_->hangarPage;
    if (page >= kLeftTab && page <= kRightTab) {
        // The handlers are attached further down, so checking the box here does not reach
        // selectTab. The opening page is built once, by the direct calls in this block.
        boxes[page]->setChecked(true);
        if (page == kPlaneTab) {
            selectedPlane_ = inUseId_ = data->keypalneIndex;
        } else {
            selectedWingman_ = inUseId_ =
                page == kLeftTab ? wingmen_->leftWingmanId : wingmen_->rightWingmanId;
        }
        // The victory screen's tips name the item they announce; the right side has none.
        if (page != kRightTab && data->unlockTipPlane != -1) {
            (page == kPlaneTab ? selectedPlane_ : selectedWingman_) = data->unlockTipPlane;
            // The announced id is used once: after this, the next opening starts on the item in
            // use. Opening on the right tab leaves the id waiting.
            data->unlockTipPlane = -1;
        }
        currentTab_ = page;
        // The selection has to be settled by now, because the builders compare each item with it
        // to decide which one is lit and which slot is selected.
        if (page == kPlaneTab) {
            initUpgratePlane();
            refreshPlaneShowUI();
        } else {
            initUpgrateLeft();
            refreshLeftWingmanShowUI();
        }
        runTutorials(page);
        DcUtil::onEvent(page == kPlaneTab ? "Plane interface_show" : "Wingman_interfaces_show");
    }

    for (int tab = kLeftTab; tab <= kRightTab; ++tab) {
        UICheckBox* box = boxes[tab];
        // The delegate runs on any change of the box, so a box losing its check gets here too.
        // Testing isChecked inside the posted work means that only a box still checked at that
        // moment switches the tab.
        box->Delegate += [this, box, tab](UICheckBox*, bool) {
            forms::postWhileOpen(this, [box, tab](FormUpgrade* self) {
                if (box->isChecked()) self->selectTab(tab);
            });
        };
    }
    boxes[kRightTab]->setEnableUserTouch(data->isBuyRight);
    rightLock->setVisible(!data->isBuyRight);
}

// The page is also stored in WingmanManager, which outlives the form, so the hangar reopens on the
// tab last used.
void FormUpgrade::selectTab(int tab) {
    currentTab_ = tab;
    wingmen_->hangarPage = tab;
    if (tab == kPlaneTab) {
        inUseId_ = gameData()->keypalneIndex;
        initUpgratePlane();
        refreshPlaneShowUI();
        return;
    }
    // Both sides use the same selection field, so a wingman chosen on one side must not carry over
    // to the other. The selection restarts on the one equipped on this side.
    selectedWingman_ = inUseId_ = tab == kLeftTab ? wingmen_->leftWingmanId : wingmen_->rightWingmanId;
    initUpgrateLeft();
    refreshLeftWingmanShowUI();
}

// Called for the opening page only, not on later tab switches. The left tab can queue two lessons
// at once and the right tab has none. For example, 12 stars with level 3 cleared on normal, flag 9
// unset and no unlocked left wingman above level 0 queues lesson 19 and then sets flag 9.
void FormUpgrade::runTutorials(int tab) {
    const GameData* data = gameData();
    if (data->isSkipTeach) return;
    const int stars = data->normalStarCount;
    // A flag of 0 starts the lesson without marking anything as taught. The work captures two
    // numbers and not the form, so it does not depend on the form still being there.
    auto teachLater = [](int teach, int flag) {
        later([teach, flag] {
            TeachManager::getInstance()->runTeachByIndex(teach);
            if (flag > 0) gameData()->setIsLevelTeached(flag);
        });
    };
    if (tab == kLeftTab) {
        if (!data->getIsLevelTeached(2) && clearedOnNormal(1)) teachLater(4, 0);
        bool levelled = false;
        for (int i = 0; i < WingmanManager::kWingmanCount; ++i)
            levelled |= wingmen_->leftUnlocked.test(static_cast<size_t>(i)) &&
                        wingmen_->leftLevels[static_cast<size_t>(i)] > 0;
        if (!data->getIsLevelTeached(9) && stars >= 9 && stars <= 17 && !levelled && clearedOnNormal(3))
            teachLater(19, 9);
    } else if (tab == kPlaneTab) {
        bool levelled = false;
        for (int id = 0; id < GameData::kPlaneCount; ++id)
            levelled |= data->planeunclockstatus.test(static_cast<size_t>(id)) &&
                        data->planepowerlevel[static_cast<size_t>(id)] > 0;
        if (!data->getIsLevelTeached(8) && stars >= 6 && stars <= 8 && !levelled) teachLater(16, 8);
    }
}

// ---- lists ----------------------------------------------------------------------------------

int FormUpgrade::realIdOf(int row) {
    const int id = planes()->getPlaneRealID(row);
    // The id indexes arrays of kPlaneCount entries in GameData, so a bad table value is logged and
    // turned into -1, which callers test for before they go on.
    if (id < 0 || id >= GameData::kPlaneCount) {
        ENG_LOGE("upgrade: plane row %d has real id %d, outside 0-%d; left out", row, id,
                 GameData::kPlaneCount - 1);
        return -1;
    }
    return id;
}

// Three numberings meet in the plane list: the slot is the position on screen, the row is the line
// in the plane table, and the real id indexes the saved data. With slotOrder_ starting 0, 4, 2,
// slot 1 gives row 4, and getPlaneRealID(4) then gives the id. A slot outside the list gives -1.
int FormUpgrade::rowOfSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slotOrder_.size()) ? slotOrder_[static_cast<size_t>(slot)]
                                                                   : -1;
}

// The way back from a real id to its slot, by linear search; -1 if no listed row has that id.
int FormUpgrade::slotOfPlane(int id) const {
    for (size_t slot = 0; slot < slotOrder_.size(); ++slot)
        if (planes()->getPlaneRealID(slotOrder_[slot]) == id) return static_cast<int>(slot);
    return -1;
}

// Appends to slotOrder_, so the caller has to clear it first or each rebuild would list the planes
// again.
void FormUpgrade::initPlaneRealIndex() {
    const std::vector<int> rows = planeShowOrder();
    slotOrder_.insert(slotOrder_.end(), rows.begin(), rows.end());
}

// Expects slots in rising order, because currentRow_ carries the open row from one call to the
// next: slot 4 opens the second row and slots 5 to 7 join it. items_ must already have its full
// size, since it is written by index.
void FormUpgrade::buildItem(UIBase* item, int slot, float& rowsHeight) {
    if (slot % kItemsPerRow == 0) {
        currentRow_ = ui()->createUIControlByName(kLayout, kRowTemplate, true);
        if (currentRow_) {
            static_cast<UIListView*>(listView_)->pushBackCustomItem(currentRow_);
            rowsHeight += currentRow_->getContentSize().height;
        }
    }
    // Captures the slot and not the item: the list may be rebuilt before the posted work runs, and
    // onItemTap then looks the slot up in the current items_.
    item->setTouchEndCallback([this, slot](UIBase*) {
        forms::postWhileOpen(this, [slot](FormUpgrade* self) { self->onItemTap(slot); });
    });
    // The cast also gives null when the row could not be created, and the item's entry in items_
    // then stays null.
    if (auto* row = dynamic_cast<UIFlowLayoutPanel*>(currentRow_)) {
        row->pushBack(item);
        items_[static_cast<size_t>(slot)] = item;
    } else {
        ENG_LOGW("upgrade: no row for item %d; left out", slot);
    }
}

// Makes the scroll area at least as high as the view: rows of 380 in a view of 500 give 500, rows
// of 760 give 760. The flag chooses whether the layout pass runs before or after this size is set;
// wingmen use the first order, planes the second.
void FormUpgrade::finishList(float rowsHeight, bool layoutFirst) {
    auto* list = static_cast<UIListView*>(listView_);
    if (layoutFirst) list->forceDoLayout();
    const eng::Size view = list->getContentSize();
    list->setInnerContainerSize(eng::Size(view.width, std::max(rowsHeight, view.height)));
    if (!layoutFirst) list->forceDoLayout();
}

// Builds the list for either wingman side; currentTab_ decides which levels, unlock bits and
// pictures are read. Slot and wingman number are the same here, so no order table is needed.
void FormUpgrade::initUpgrateLeft() {
    setShown(wingmanPanel_, true);
    setShown(planePanel_, false);
    // Both arrays are emptied before the old items are removed, so they never point at controls
    // that have left the list.
    items_.clear();
    redDots_.clear();
    if (!listView_) return;
    static_cast<UIListView*>(listView_)->removeAllItems();
    currentRow_ = nullptr;

    const bool right = currentTab_ != kLeftTab;
    items_.assign(WingmanManager::kWingmanCount, nullptr);
    redDots_.assign(WingmanManager::kWingmanCount, nullptr);
    float rowsHeight = 0;
    for (int i = 0; i < WingmanManager::kWingmanCount; ++i) {
        UIBase* item = ui()->createUIControlByName(kLayout, kItemTemplate, true);
        if (!item) continue;
        const size_t at = static_cast<size_t>(i);
        if (UIBase* picture = child(item, "or18")) {
            const AnimationID image =
                right ? wingmanTable()->getRightWingmanImage(i) : wingmanTable()->getWingmanImage(i);
            if (AniPlayer* player = AniPlayer::create(image)) picture->addChild(player);
        }
        // Stays 0 when a mark is missing, and the label then reads \"+0\"; with the marks present,
        // a wingman at level 3 reads \"+3\".
        int level = 0;
        if (const ItemMarks marks = marksOf(item); marks.complete()) {
            redDots_[at] = marks.dot;
            level = right ? wingmen_->rightLevels[at] : wingmen_->leftLevels[at];
            if ((right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(at)) {
                marks.lock->setVisible(false);
                marks.hint->setVisible(false);
                marks.dot->setVisible(wingmanDot(i, right));
            } else {
                marks.dot->setVisible(false);
                // The unlock test reads the current tab, which is this list's side.
                marks.hint->setVisible(judgeIsCanBuy(i));
            }
        }
        setText(child(item, "tb25"), Tools::string_format("+%d", level));
        UIBase* inUse = child(item, "or29");
        // With -1 no wingman is selected: the first item is lit so that the panel has something to
        // show, but nothing is marked as in use.
        if (selectedWingman_ == -1) {
            if (i == 0) {
                setLook(item, 1);
                selectedSlot_ = 0;
            }
            setShown(inUse, false);
        } else {
            if (i == selectedWingman_) {
                setLook(item, 1);
                selectedSlot_ = i;
            }
            setShown(inUse, i == inUseId_);
        }
        setShown(child(item, "or31"), false);
        initStarts(item, i);
        buildItem(item, i, rowsHeight);
    }
    finishList(rowsHeight, true);
}

void FormUpgrade::initUpgratePlane() {
    setShown(wingmanPanel_, false);
    setShown(planePanel_, true);
    items_.clear();
    redDots_.clear();
    // Must come before initPlaneRealIndex, which appends.
    slotOrder_.clear();
    currentTab_ = kPlaneTab;
    initPlaneRealIndex();
    setShown(findChildByName("bt16"), false);
    if (!listView_) return;
    static_cast<UIListView*>(listView_)->removeAllItems();
    currentRow_ = nullptr;

    const GameData* data = gameData();
    items_.assign(slotOrder_.size(), nullptr);
    redDots_.assign(slotOrder_.size(), nullptr);
    float rowsHeight = 0;
    for (int slot = 0; slot < static_cast<int>(slotOrder_.size()); ++slot) {
        const int row = slotOrder_[static_cast<size_t>(slot)];
        const int id = realIdOf(row);
        // A skipped plane leaves null in items_ and redDots_, so the slots after it still match
        // slotOrder_.
        if (id < 0) continue;
        UIBase* item = ui()->createUIControlByName(kLayout, kItemTemplate, true);
        if (!item) continue;
        const size_t at = static_cast<size_t>(slot);
        if (UIBase* picture = child(item, "or18"))
            if (AniPlayer* player = AniPlayer::create(planes()->getPlaneImage(row)))
                picture->addChild(player);
        const ItemMarks marks = marksOf(item);
        if (marks.complete()) {
            redDots_[at] = marks.dot;
            if (data->planeunclockstatus.test(static_cast<size_t>(id))) {
                marks.lock->setVisible(false);
                marks.hint->setVisible(false);
                marks.dot->setVisible(planeDot(row));
            } else {
                marks.dot->setVisible(false);
                // Takes the slot, unlike planeDot above, which takes the table row.
                marks.hint->setVisible(judgeIsCanBuy(slot));
            }
        }
        setText(
            child(item, "tb25"),
            Tools::string_format("%d/%d", data->planepowerlevel[static_cast<size_t>(id)], kPlaneTopLevel));
        if (id == selectedPlane_) {
            setLook(item, 1);
            selectedSlot_ = slot;
        }
        setShown(child(item, "or29"), id == inUseId_);
        UIBase* badge = child(item, "or31");
        // For unlock type 1 the lock is hidden whatever was decided above, and the badge takes its
        // place: with watchVideoCount at 2 it shows \"2\", at 0 it is hidden.
        if (planes()->getUnlockType(row) == 1) {
            setShown(marks.lock, false);
            UIBase* count = child(item, "tb36");
            if (badge && count) {
                badge->setVisible(data->watchVideoCount >= 1);
                if (data->watchVideoCount >= 1) setText(count, std::to_string(data->watchVideoCount));
            }
        } else {
            setShown(badge, false);
        }
        initStarts(item, slot);
        buildItem(item, slot, rowsHeight);
    }
    finishList(rowsHeight, false);
}

// ---- red dots -------------------------------------------------------------------------------

bool FormUpgrade::planeDot(int row) const {
    const int id = planes()->getPlaneRealID(row);
    if (id < 0 || id >= GameData::kPlaneCount) return false;
    const GameData* data = gameData();
    if (!data->planeunclockstatus.test(static_cast<size_t>(id))) return false;
    const int level = data->planepowerlevel[static_cast<size_t>(id)];
    // Tested before the growth table is read, so no price is looked up for a plane that has
    // reached the top level.
    if (level > kPlaneTopLevel - 1) return false;
    auto* levels = SingletonT<RunDataManager>::getInstance()->getTable<RDAirGrowUpData>();
    // Prices are a base times a percentage, multiplied before the integer division: 50 at 120
    // percent is 60. A jewel price that rounds down to 0, such as 1 at 50 percent, is raised to 1.
    // The dot lights if either currency covers its price.
    const int jewels = std::max(1, planes()->getUpgrateDiamond(row) * levels->getDiamondNeedPer(level) / 100);
    const int coins = planes()->getUpgrateGold(row) * levels->getGoldNeedPer(level) / 100;
    return eco()->jewels >= jewels || eco()->coins >= coins;
}

bool FormUpgrade::wingmanDot(int wingman, bool right) const {
    const size_t at = static_cast<size_t>(wingman);
    if (wingman < 0 || wingman >= WingmanManager::kWingmanCount) return false;
    if (!(right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(at)) return false;
    const int level = right ? wingmen_->rightLevels[at] : wingmen_->leftLevels[at];
    if (level > kWingmanTopLevel - 1) return false;
    // Chip type 8 maps to counter 1. Counter 0 is refused as a kind of its own because it is added
    // to the others below.
    const int kind = wingmanTable()->getUpgrateChipType(wingman) - 7;
    if (kind < 1 || kind >= WingmanManager::kChipCounterCount) return false;
    const int need =
        wingmanTable()->getUpgrateChipCount(wingman) *
        SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanGrowUpData>()->getChipNeedPer(level) /
        100;
    // Counter 0 tops up any kind: 20 chips at 150 percent need 30, so 22 of the wingman's kind
    // plus 8 from counter 0 are enough.
    return wingmen_->chipCounts[static_cast<size_t>(kind)] + wingmen_->chipCounts[0] >= need;
}

// Re-evaluates the dots without rebuilding the list. Slots whose item or marks are missing hold
// null and are passed over; on the plane tab the slot must first be turned into a table row.
void FormUpgrade::refreshRedPoint() {
    for (size_t slot = 0; slot < redDots_.size(); ++slot) {
        UIBase* dot = redDots_[slot];
        if (!dot) continue;
        dot->setVisible(currentTab_ == kPlaneTab
                            ? planeDot(slotOrder_[slot])
                            : wingmanDot(static_cast<int>(slot), currentTab_ != kLeftTab));
    }
}

// ---- selection and preview ------------------------------------------------------------------

void FormUpgrade::onItemTap(int slot) {
    // The work was posted, so the list may have changed since the tap; a slot beyond the present
    // list is dropped.
    if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
    setLook(items_[static_cast<size_t>(slot)], 1);
    selectedSlot_ = slot;
    refreshLeftWingmanBtn(slot);
    if (currentTab_ == kPlaneTab)
        refreshPlaneShowUI();
    else
        refreshLeftWingmanShowUI();
}

// The first preview waits 12 frames and later ones go through later(). In both cases showPreview
// reads the tab and slot when it runs, so after quick taps the preview shows the latest selection.
void FormUpgrade::refreshCurRole(UIBase* holder) {
    if (!holder) return;
    if (firstRefresh_) {
        firstRefresh_ = false;
        // An action of the holder: it goes with the form.
        afterFrames(holder, kFirstPreviewFrames, [this, holder] { showPreview(holder); });
        return;
    }
    later<FormUpgrade>(this, [holder](FormUpgrade* self) { self->showPreview(holder); });
}

void FormUpgrade::showPreview(UIBase* holder) {
    // Takes the previous preview and its bullet layer out of this holder, so both are built anew
    // below.
    holder->removeAllChildren();
    bulletNode_ = eng::Node::create();
    auto* scroll = UIScrollView::create();
    // The inner size equals the view size, which leaves the bullet layer's scroll view nothing to
    // scroll.
    scroll->setContentSize(holder->getContentSize());
    scroll->setInnerContainerSize(holder->getContentSize());
    scroll->addChild(bulletNode_);
    const int shape = SingletonT<StartupConfig>::getInstance()->getResolutionType();
    // Starting from 0, the layer ends up at y -1220, or at -1340 on a Tall screen; x depends on
    // the screen shape alone.
    bulletNode_->setPosition(
        eng::Vec2(shape == 1 ? -90.f : -30.f,
                  bulletNode_->getPosition().y - 1220.f - (shape == StartupConfig::Tall ? 120.f : 0.f)));
    holder->addChild(scroll);

    // The old preview may sit in the other panel's holder.
    if (currentTab_ == kPlaneTab) {
        if (wingmanPreview_) wingmanPreview_->removeFromParent();
        wingmanPreview_ = nullptr;
        // A plane shown earlier was a child of the plane holder and left it with
        // removeAllChildren, so its pointer is just dropped. Calling into it here could reach a
        // freed node. If no new plane can be made, the pointer stays null.
        planePreview_ = nullptr;
        const int id = realIdOf(rowOfSlot(selectedSlot_));
        if (id < 0) return;
        Player* plane = Player::create(id, true, kPreviewFireLevel, true, false);
        if (!plane) return;
        planePreview_ = plane;
        plane->setScale(kPlanePreviewScale);
        holder->addChild(plane);
        plane->setBulletEnv(bulletNode_, 0);
        plane->setPosition(plane->getPosition() - eng::Vec2(0.f, kPreviewDrop));
        return;
    }
    if (planePreview_) planePreview_->removeFromParent();
    planePreview_ = nullptr;
    wingmanPreview_ = nullptr;
    const bool right = currentTab_ != kLeftTab;
    // On these tabs the slot is the wingman number, and each side has its own group for it.
    const int group =
        right ? wingmanTable()->getRightGroudID(selectedSlot_) : wingmanTable()->getGroupID(selectedSlot_);
    Wingman* wingman = Wingman::create(group, selectedSlot_, true);
    if (!wingman) return;
    wingman->setRightSlot(right);
    wingmanPreview_ = wingman;
    wingman->setScale(kWingmanPreviewScale);
    wingman->setPosition(wingman->getPosition() - eng::Vec2(0.f, kPreviewDrop));
    wingman->setBulletEnv(bulletNode_, 0);
    holder->addChild(wingman);
}

// ---- analytics and back ---------------------------------------------------------------------

void FormUpgrade::sdkTrackEvent() {
    if (currentTab_ != kPlaneTab) {
        // The event name counts from 1 with two digits, so slot 0 reports \"WingmanUpgrade01\".
        if (selectedSlot_ >= 0 && selectedSlot_ < WingmanManager::kWingmanCount)
            DcUtil::onEvent(Tools::string_format("WingmanUpgrade%02d", selectedSlot_ + 1));
        return;
    }
    // Reports the table row and not the slot, so a plane keeps its number when the show order
    // changes: row 4 is sent as plane 5.
    const int row = rowOfSlot(selectedSlot_);
    if (row < 0 || row >= kPlaneSlots) return;
    const std::string params = Tools::string_format("view,upgrade,plane,%d", row + 1);
    later([params] { callBridgeTrackEvent("upgrade_plane", params); });
}

void FormUpgrade::bindBack() {
    UIBase* back = findChildByName("bt13");
    if (!back) return;
    // The layout closes the hangar on the same tap, which may free it before the work runs: the
    // work holds the preview nodes themselves.
    back->setTouchEndCallback([this](UIBase*) {
        eng::Node* nodes[] = {bulletNode_, wingmanPreview_, planePreview_};
        for (eng::Node* node : nodes) eng::safeRetain(node);
        // The form lets go of the nodes at once, so nothing in it can reach them while the cleanup
        // is pending.
        bulletNode_ = wingmanPreview_ = planePreview_ = nullptr;
        // The capture copies the array of pointers, and the references taken above keep the nodes
        // alive until this runs. The bullets are cleared first, then the previews are stopped and
        // detached.
        later([nodes] {
            if (eng::Node* bullets = nodes[0]) bullets->removeAllChildren();
            for (eng::Node* preview : {nodes[1], nodes[2]}) {
                if (!preview) continue;
                preview->stopAllActions();
                preview->removeFromParentAndCleanup(true);
            }
            // Balances the retains taken at the tap; without it the nodes would never be freed.
            for (eng::Node* node : nodes) eng::safeRelease(node);
            gameData()->setChangeMainMenu();
        });
    });
}

}  // namespace zelmo
