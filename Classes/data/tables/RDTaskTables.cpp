/*
 * Loads the goal tables in init() and answers later lookups from memory. Daily tasks and boxes go
 * through fillRows and RDRows, so an absent row reads as a default record and is counted as a
 * miss. Achievements are grouped by hand into kinds instead, and an unknown kind or level there
 * also reads as defaults, but without being counted.
 */
#include "data/tables/RDTaskTables.h"

namespace zelmo {
using namespace rd;

bool RDDailyTaskData_1::init() {
    constexpr auto T = GameDataTypeId::DailyTask1;
    fillRows<DailyTask_1Reward>(T, rows_, [](int r, DailyTask_1Reward& d) {
        d.rewardDescribtion = cellText(T, r, 1);
        d.iconImage = cellPicture(T, r, 2);
        d.needNumber = cellInt(T, r, 4);
        d.expNumber = cellInt(T, r, 5);
        // The reward is a reference cell, so its second integer is taken; a cell with fewer than
        // two gives 0.
        d.rewardType = cellListAt(T, r, 6, 1);
        d.rewardNumber = cellInt(T, r, 7);
    });
    return true;
}

std::string RDDailyTaskData_1::getRewardDescribtion(int row) {
    return rows_.at(row).rewardDescribtion;
}
AnimationID RDDailyTaskData_1::getIconImage(int row) {
    return rows_.at(row).iconImage;
}
int RDDailyTaskData_1::getNeedNumber(int row) {
    return rows_.at(row).needNumber;
}
int RDDailyTaskData_1::getExpNumber(int row) {
    return rows_.at(row).expNumber;
}
int RDDailyTaskData_1::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
int RDDailyTaskData_1::getRewardNumber(int row) {
    return rows_.at(row).rewardNumber;
}

bool RDDailyTaskBoxData::init() {
    constexpr auto T = GameDataTypeId::DailyTaskBox;
    fillRows<DailyTaskBoxReward>(T, rows_, [](int r, DailyTaskBoxReward& d) {
        d.needExp = cellInt(T, r, 0);
        // Links to other tables are skipped, so positions in the result count goods links alone:
        // goods 5, other 9, goods 7 gives [5, 7].
        for (const LinkRecord& l : links(T, r))
            if (l.type == kGoodsType) d.rewardTypeAndNum.push_back(l.value1);
    });
    return true;
}

int RDDailyTaskBoxData::getNeedExp(int row) {
    return rows_.at(row).needExp;
}
std::vector<int> RDDailyTaskBoxData::getRewardTypeAndNum(int row) {
    return rows_.at(row).rewardTypeAndNum;
}

// Consecutive rows are the levels of one kind; a next-link of -1 closes the kind. Rows after
// the last closed kind belong to none.
bool RDAchievementData::init() {
    constexpr auto T = GameDataTypeId::Achievement;
    const int n = rowCount(T);
    // Starts at -1 so that the first closed kind gets index 0. Next-links of 1, 2, -1, 4, -1 make
    // kind 0 with three levels and kind 1 with two.
    int kind = -1;
    std::vector<AchievementReward> pending;
    for (int r = 0; r < n; ++r) {
        AchievementReward level;
        level.name = cellText(T, r, 0);
        level.showIcon = cellPicture(T, r, 2);
        level.needNumber = cellInt(T, r, 4);
        level.rewardType = cellListAt(T, r, 5, 1);
        level.rewardNumber = cellInt(T, r, 6);
        pending.push_back(std::move(level));
        // A next-link cell shorter than two integers reads as 0, so it does not close the kind.
        if (cellListAt(T, r, 7, 1) == -1) {
            kinds_[++kind] = std::move(pending);
            // A moved-from vector has unspecified contents; clearing it makes sure the next kind
            // starts empty.
            pending.clear();
        }
    }
    return true;
}

int RDAchievementData::getEveryAchievementTypeGrade(int kind) {
    // operator[] adds an empty list for an unknown kind, which then reports 0 levels.
    return static_cast<int>(kinds_[kind].size());
}

// Copies the whole record, even when a getter wants one field.
AchievementReward RDAchievementData::level(int kind, int level) {
    const auto& levels = kinds_[kind];
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) return AchievementReward();
    return levels[std::size_t(level)];
}

std::string RDAchievementData::getName(int kind, int lv) {
    return level(kind, lv).name;
}
AnimationID RDAchievementData::getShowIcon(int kind, int lv) {
    return level(kind, lv).showIcon;
}
int RDAchievementData::getNeedNumber(int kind, int lv) {
    return level(kind, lv).needNumber;
}
int RDAchievementData::getRewardType(int kind, int lv) {
    return level(kind, lv).rewardType;
}
int RDAchievementData::getRewardNumber(int kind, int lv) {
    return level(kind, lv).rewardNumber;
}

}  // namespace zelmo
