#pragma once
// The 19 daily tasks measured against the daily-task table, the three daily experience boxes,
// and the day rollover of the whole game: once per start, when the calendar day has changed,
// every daily field is reset.
#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/RewardType.h"
#include "zelmoCore/AnimationID.h"
#include "zelmoCore/SingletonT.h"

class DailyTaskManager {
public:
    static constexpr int kTaskCount = kDailyTaskTypeCount;
    static constexpr int kBoxCount = 3;
    // Daily experience at which boxes 0, 1 and 2 open, as the red dots judge them.
    static constexpr int kBoxThresholds[kBoxCount] = {5, 15, 35};

    DailyTaskManager();

    // Task row r is the task of kind r.
    void initCurrentTaskTypeVec();
    // The day rollover; run by the loader once per start, after GameData::load.
    void initDailyTask();

    // Row getters; a row is 0-18.
    DailyTaskType getTaskType(int row) const;
    int getTaskCompleteNum(int row) const;
    std::string getTaskDescribtion(int row) const;
    AnimationID getTaskIcon(int row) const;
    RewardType getTaskRewardType(int row) const;
    AnimationID getTaskRewardTypeImage(int row) const;
    int getRewardNumber(int row) const;
    int getExpNumber(int row) const;

    // Copies the 19 counters from GameData and returns them.
    const std::vector<int>& getCalculatedDailyNum();
    // Whether the counter of `kind` reaches the need number of `row` (claimed or not).
    bool isCompleteWithType(DailyTaskType kind, int row);
    bool canShowRewardButton(int row);
    // Whether some task is reached and not yet claimed.
    bool checkShowRedPoint();
    // Whether some experience box is open and not yet taken.
    bool canShowAccButton() const;

    // The per-day key of a calendar day from its raw fields (years since 1900, month 0-11,
    // day 1-31).
    static std::string dayKey(int yearsSince1900, int month0, int dayOfMonth);

    std::vector<int> counters;   // the daily counters as last copied from GameData
    std::vector<int> taskKinds;  // the DailyTaskType of each task row

private:
    void resetDailyState();
};
