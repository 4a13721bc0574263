/*
 * Turns the pending-reward list into rows of a pop-up. A form registers its row template before it
 * is built, then listPendingRewards creates one row per code and asks rewardPicture for the image.
 * The layout's byCode flag steers both the skipped code and the choice of picture table.
 */
#include "forms/rewards/RewardList.h"

#include <map>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "forms/FormSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

AnimationID rewardPicture(int code, bool byCode) {
    RunDataManager* tables = SingletonT<RunDataManager>::getInstance();
    // Code 46 is plane 2 and code 60 wingman 2. The upper bounds keep the index inside its own
    // group: 57 is the last plane, and 66 goes to the goods table.
    if (byCode && code >= kFirstPlaneCode && code < kFirstWingmanCode)
        return tables->getTable<RDAirIDData>()->getPlaneImage(code - kFirstPlaneCode);
    if (byCode && code >= kFirstWingmanCode && code < kFirstWingmanCode + 8)
        return tables->getTable<RDWingmanIDData>()->getWingmanImage(code - kFirstWingmanCode);
    return tables->getTable<RDGoodsIDData>()->getGoodImage(code);
}

void registerRowTemplate(const RewardListLayout& layout) {
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(layout.layout, layout.row,
                                                                          [](CustomControlCreateFuncParameters&&) {});
}

bool listPendingRewards(UIBase* form, const RewardListLayout& layout) {
    auto* panel = form->findChildByName<UIFlowLayoutPanel>("", layout.panel);
    if (!panel) return false;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    // The list keeps no order of its own; rows go by code so that a listing is reproducible.
    const std::map<int, int> entries(SingletonT<GameData>::getInstance()->pendingRewards.begin(),
                                     SingletonT<GameData>::getInstance()->pendingRewards.end());
    for (const auto& [code, amount] : entries) {
        if (layout.byCode && code == kExperienceBoxCode) continue;
        UIBase* row = ui->createUIControlByName(layout.layout, layout.row, true);
        // A row that cannot be built is passed over and the others are still listed.
        if (!row) continue;
        panel->pushBack(row);
        if (UIBase* slot = row->findChildByName(layout.picture)) forms::fitPicture(slot, rewardPicture(code, layout.byCode));
        if (auto* label = row->findChildByName<UILabelBase>("", layout.amount)) label->setString(amount);
    }
    // Also true for an empty list: the answer tells that the panel exists, not that there are
    // rows.
    return true;
}

}  // namespace zelmo
