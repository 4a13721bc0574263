#pragma once
// The ten achievement kinds: their lifetime totals, which kinds have reached their current level
// without collecting it, the texts, icons and rewards of each kind's current level, and the
// collecting of a level. All lasting state is in GameData.
#include <string>
#include <vector>

#include "data/AchievementRewardType.h"
#include "data/RewardType.h"
#include "zelmoCore/AnimationID.h"
#include "zelmoCore/SingletonT.h"

class AchievementManager {
public:
    using Kind = zelmo::AchievementRewardType;

    // Rebuilds the ten totals, kinds 0 to 9 in order, and returns a copy.
    std::vector<int> getCurAchievementNumber();

    // The kind's current level and what the design table gives for it.
    int getLevel(Kind kind) const;
    std::string getAchievementDescribtion(Kind kind) const;
    AnimationID getAchievementShowIcon(Kind kind) const;
    int getNumberByThisTaskNeed(Kind kind) const;
    RewardType getAchievementRewardType(Kind kind) const;
    int getRewardNumber(Kind kind) const;
    AnimationID getRewardImage(Kind kind) const;

    // Whether the current level has been collected.
    bool isGetComlete(Kind kind) const;
    // Whether the current level is reached and not collected.
    bool isCompleteWithType(Kind kind);
    bool checkShowRedPoint();
    // Collects the current level and moves on to the next (the last level stays current).
    void setComplete(Kind kind);

    std::vector<int> totals;

private:
    // A kind inside 0-9 that has at least one level in the design table.
    static bool hasLevels(Kind kind);
};
