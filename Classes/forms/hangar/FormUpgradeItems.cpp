// The hangar's item routines: the unlock test of an item, its star row, and the selected,
// unlocked and in-use marks of the shown list.
#include "forms/hangar/FormUpgrade.h"
#include "forms/hangar/HangarSupport.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

using namespace hangar;

namespace {

// A story level L is open to buy from when L is 0 or it was cleared on its first difficulty.
bool levelCondition(int level) {
    if (level == 0) return true;
    return level >= 1 && level <= GameData::kNormalLevelCount &&
           gameData()->ispassmode[static_cast<size_t>(level - 1)].test(0);
}

}  // namespace

bool FormUpgrade::judgeIsCanBuy(int slot) {
    if (slot == -1) slot = selectedSlot_;
    const int stars = gameData()->normalStarCount;
    if (currentTab_ == kLeftTab || currentTab_ == kRightTab) {
        switch (wingmanTable()->getUnlockType(slot)) {
            case 3:
            case 4:
                return stars >= wingmanTable()->getUnlockNeedCount(slot);
            case 0:
                return levelCondition(wingmanTable()->getUnlockNeedCount(slot));
            default:
                return false;
        }
    }
    if (currentTab_ != kPlaneTab) return false;
    const int row = rowOfSlot(slot);
    if (row < 0) return false;
    switch (planes()->getUnlockType(row)) {
        case 1:
        case 3:
        case 4:
            return stars >= planes()->getUnlockValue(row);
        case 0:
            return levelCondition(planes()->getUnlockValue(row));
        default:
            return false;
    }
}

void FormUpgrade::initStarts(UIBase* item, int index) {
    UIBase* row = child(item, "tb26");
    if (!row) return;
    // The panel's own list first: it holds the stars it laid out.
    auto* panel = dynamic_cast<UIFlowLayoutPanel*>(row);
    if (panel) panel->removeAll();
    row->removeAllChildren();
    int stars = 0;
    if (currentTab_ == kPlaneTab)
        stars = rowOfSlot(index) < 0 ? 0 : planes()->getStarsNum(rowOfSlot(index));
    else if (currentTab_ == kLeftTab || currentTab_ == kRightTab)
        stars = wingmanTable()->getWingmanStar(index);
    for (int i = 0; i < stars; ++i) {
        UIBase* star = ui()->createUIControlByName(kLayout, "or19", true);
        if (!star) continue;
        if (panel)
            panel->pushBack(star);
        else
            row->addChild(star);
    }
}

void FormUpgrade::refreshLeftWingmanBtn(int slot) {
    for (size_t i = 0; i < items_.size(); ++i) setLook(items_[i], static_cast<int>(i) == slot ? 1 : 0);
}

void FormUpgrade::refreshLuck(int slot) {
    if (slot >= 0 && slot < static_cast<int>(items_.size()))
        setShown(child(items_[static_cast<size_t>(slot)], "or25"), false);
}

void FormUpgrade::refreshCheckMark(int slot) {
    for (size_t i = 0; i < items_.size(); ++i)
        setShown(child(items_[i], "or29"), static_cast<int>(i) == slot);
}

}  // namespace zelmo
