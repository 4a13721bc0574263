/*
 * Switches a result screen between its video offer and the covers, and pays the video's reward,
 * filling the pending list before it opens the pop-up that lists it.
 */
#include "forms/battle/ResultVideo.h"

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo::forms {

void showResultVideoLook(UIBase* form, const ResultVideoControls& names, bool available) {
    setShown(form->findChildByName(names.button), available);
    for (const char* name : names.covers) setShown(form->findChildByName(name), !available);
}

void payResultVideo(int coins, int jewels) {
    GameData* data = SingletonT<GameData>::getInstance();
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    // Stays in scope until the function returns, so it spans the grants as well as the opening of
    // the pop-up.
    eng::UserDefault::Batch batch;
    // Goods left from an earlier payout would otherwise be listed beside these two.
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), coins);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), jewels);
    data->setDailyNumManager(DailyTaskType::WatchAds, 1);
    eco->plusEcoManager(RewardType::Coin, coins);
    eco->plusEcoManager(RewardType::Jewel, jewels);
    SingletonT<UIManager>::getInstance()->popUpFormByName("dailybox");
}

}  // namespace zelmo::forms
