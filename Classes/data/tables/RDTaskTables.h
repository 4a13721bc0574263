#pragma once
// Design tables of daily and long-term goals: daily tasks, daily experience boxes and the
// achievements, whose consecutive rows form the levels of one achievement kind.
#include <map>
#include <string>
#include <vector>

#include "data/tables/RDTableSupport.h"

namespace zelmo {

struct DailyTask_1Reward {
    std::string rewardDescribtion;
    AnimationID iconImage;
    int needNumber = 0;
    int expNumber = 0;
    int rewardType = 0;
    int rewardNumber = 0;
};

class RDDailyTaskData_1 {
public:
    bool init();
    std::string getRewardDescribtion(int row);
    AnimationID getIconImage(int row);
    int getNeedNumber(int row);
    int getExpNumber(int row);
    int getRewardType(int row);
    int getRewardNumber(int row);

private:
    RDRows<DailyTask_1Reward> rows_;
};

struct DailyTaskBoxReward {
    int needExp = 0;
    std::vector<int> rewardTypeAndNum;  // first value of each goods link
};

class RDDailyTaskBoxData {
public:
    bool init();
    int getNeedExp(int row);
    std::vector<int> getRewardTypeAndNum(int row);

private:
    RDRows<DailyTaskBoxReward> rows_;
};

struct AchievementReward {
    std::string name;
    AnimationID showIcon;
    int needNumber = 0;
    int rewardType = 0;
    int rewardNumber = 0;
};

class RDAchievementData {
public:
    bool init();
    int getEveryAchievementTypeGrade(int kind);
    // A level outside the kind's levels reads as the default level.
    std::string getName(int kind, int level);
    AnimationID getShowIcon(int kind, int level);
    int getNeedNumber(int kind, int level);
    int getRewardType(int kind, int level);
    int getRewardNumber(int kind, int level);

private:
    AchievementReward level(int kind, int level);
    std::map<int, std::vector<AchievementReward>> kinds_;
};

}  // namespace zelmo
