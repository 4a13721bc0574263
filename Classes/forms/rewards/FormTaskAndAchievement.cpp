/*
 * Keeps two red dots in step with the daily tasks and the achievements. The constructor sets them
 * once and then subscribes to the quest red-point event, so whoever fires it has both dots worked
 * out again; the destructor passes the change on to the hub.
 */
#include "forms/rewards/FormTaskAndAchievement.h"

#include <utility>

#include "data/AchievementManager.h"
#include "data/DailyTaskManager.h"
#include "data/GameData.h"
#include "forms/hub/HubEvents.h"
#include "forms/rewards/FormAchievement.h"
#include "forms/rewards/QuestSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormTaskAndAchievement::FormTaskAndAchievement(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    refreshRedPoints();
    SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(quest::kRedPointEvent, this,
                                                                           [this] { refreshRedPoints(); });
}

FormTaskAndAchievement::~FormTaskAndAchievement() {
    // Asked first because at shutdown this form may go after the manager, which must not be
    // fetched then.
    if (SingletonT<UIManager>::hasInstance())
        SingletonT<UIManager>::getInstance()->callUIRefreshFunctionsWithName(hub_events::kRedPoints);
}

void FormTaskAndAchievement::refreshRedPoints() {
    UIBase* dailyDot = findChildByName("or5");
    UIBase* achieveDot = findChildByName("or6");
    if (!dailyDot || !achieveDot) return;
    DailyTaskManager* tasks = SingletonT<DailyTaskManager>::getInstance();
    const GameData* data = SingletonT<GameData>::getInstance();
    // canShowAccButton alone is enough to light the dot, and the task loop is then not entered.
    // Otherwise the loop stops at the first task with a reward button and no completion mark.
    bool taskDue = tasks->canShowAccButton();
    for (int task = 0; task < DailyTaskManager::kTaskCount && !taskDue; ++task)
        taskDue = tasks->canShowRewardButton(task) && !data->isDailyTaskComplete(task);
    dailyDot->setVisible(taskDue);
    AchievementManager* achievements = SingletonT<AchievementManager>::getInstance();
    bool kindDue = false;
    for (int kind = 0; kind < FormAchievement::kKindCount && !kindDue; ++kind)
        kindDue = achievements->isCompleteWithType(static_cast<AchievementManager::Kind>(kind));
    achieveDot->setVisible(kindDue);
}

}  // namespace zelmo
