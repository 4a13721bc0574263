/*
 * Fills a list with one row per entry of the rank reward table, once, when the form is built. The
 * constructor registers the row template, loads the layout and then runs initRankReward, which
 * creates each row and lets initItem write its section, coins and jewels.
 */
#include "forms/battle/FormRankReward.h"

#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "jiangli";
constexpr const char* kRowTemplate = "or2";

}  // namespace

FormRankReward::FormRankReward(CustomControlCreateFuncParameters&& params) {
    // The creation function for the rows does nothing, since initItem fills their labels from
    // outside. It is in place before the first row is created below.
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(
        kSelf, kRowTemplate, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initRankReward();
}

void FormRankReward::initRankReward() {
    auto* list = findChildByName<UIListView>("", "tb4");
    if (!list) return;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    const int rows = SingletonT<EditorDataManager>::getInstance()->getDataCountByType(kRankRewardTable);
    for (int i = 0; i < rows; ++i) {
        UIBase* row = ui->createUIControlByName(kSelf, kRowTemplate, true);
        // A row that cannot be created is skipped, and the index still moves on, so later rows
        // keep their own table entry.
        if (!row) continue;
        initItem(row, i);
        list->pushBackCustomItem(row);
    }
    // Laid out once, after the last row is in the list.
    list->forceDoLayout();
}

void FormRankReward::initItem(UIBase* row, int index) {
    auto* section = row->findChildByName<UILabelBase>("", "tb1");
    auto* coins = row->findChildByName<UILabelBase>("", "tb2");
    auto* jewels = row->findChildByName<UILabelBase>("", "tb6");
    if (!section || !coins || !jewels) return;
    RDRankRewardIDData* table = SingletonT<RunDataManager>::getInstance()->getTable<RDRankRewardIDData>();
    const std::vector<int> amounts = table->getRankRewardNum(index);
    const std::vector<int> times = table->getRankRewardTimes(index);
    section->setString(table->getRankSection(index));
    // A row with fewer than two links shows nothing for what it lacks.
    if (amounts.size() >= 1 && times.size() >= 1)
        coins->setString(GameData::rankRewardPaid(amounts[0], times[0]));
    // Slot 0 is coins and slot 1 jewels, and both vectors must reach the slot: two amounts with
    // one time fill the coins and leave the jewels label as the layout has it.
    if (amounts.size() >= 2 && times.size() >= 2)
        jewels->setString(GameData::rankRewardPaid(amounts[1], times[1]));
}

}  // namespace zelmo
