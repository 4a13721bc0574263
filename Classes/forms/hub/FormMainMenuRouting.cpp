// What opens over the hub when it is built: the board a competitive run returns to, the daily
// jewels of a held subscription, the tutorials the player's progress calls for, and one daily
// pop-up. All but the board and the first tutorial wait for the next tick, so they open over
// the finished hub in the order they were posted.
#include <algorithm>
#include <string>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "engine/platform/UserDefault.h"
#include "forms/hub/FormMainMenu.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// Values of GameData::rankBoard.
constexpr int kChallengeBoard = 1;
constexpr int kArenaBoard = 2;

constexpr int kSubscriptionJewels = 20;
constexpr int kDailySubscriptionType = 0;  // the type whose paid days are listed
constexpr int kSubscriptionOfferDay = 8;

// Tutorials the hub starts, and the flags that say they were shown.
struct HubTutorial {
    int teach;
    int flag;
};
constexpr HubTutorial kFirstTutorial{0, 1};
constexpr HubTutorial kFirstWinTutorial{3, 2};
constexpr HubTutorial kPlaneTutorial{15, 8};
constexpr HubTutorial kWingmanTutorial{18, 9};

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

void runTeach(int teach) {
    TeachManager::getInstance()->runTeachByIndex(teach);
}

bool clearedOnNormal(const GameData& data, int level) {
    return data.ispassmode[static_cast<std::size_t>(level - 1)].test(0);
}

}  // namespace

void FormMainMenu::popRankUI() {
    if (data_->rankBoard == kArenaBoard) {
        data_->rankBoard = 0;
        ui()->popUpFormByName("arena");
    } else if (data_->rankBoard == kChallengeBoard) {
        data_->rankBoard = 0;
        ui()->popUpFormByName("challenge");
    }

    if (data_->isSubscribe && !data_->isGetSubcribeReward) {
        const std::vector<std::string> paid = data_->getSubscribeTime();
        if (std::find(paid.begin(), paid.end(), data_->todayTime) == paid.end()) {
            post([day = data_->todayTime](FormMainMenu* self) { self->payDailySubscription(day); });
        }
    }

    startTutorials();
    post([](FormMainMenu* self) { self->popDailyForm(); });
}

void FormMainMenu::payDailySubscription(const std::string& day) {
    // Two hubs built within one tick would both have posted the bonus.
    if (data_->isGetSubcribeReward) return;
    {
        eng::UserDefault::Batch batch;
        if (data_->subscribeType.test(kDailySubscriptionType)) data_->setSubscribeTime(day);
        data_->setDailyNumManager(DailyTaskType::SubscribeDiamond, kSubscriptionJewels);
        data_->setIsGetSubcribeReward(true);
        data_->pendingRewards.clear();
        data_->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), kSubscriptionJewels);
        SingletonT<ECOManager>::getInstance()->plusJewel(kSubscriptionJewels);
    }
    ui()->popUpFormByName("vip_get");
}

void FormMainMenu::startTutorials() {
    if (data_->isSkipTeach) return;
    const int stars = data_->normalStarCount;
    if (!data_->getIsLevelTeached(kFirstTutorial.flag)) runTeach(kFirstTutorial.teach);
    if (!data_->getIsLevelTeached(kFirstWinTutorial.flag) && clearedOnNormal(*data_, 1))
        post([](FormMainMenu*) { runTeach(kFirstWinTutorial.teach); });

    bool planeUpgraded = false;
    for (std::size_t n = 0; n < data_->planepowerlevel.size(); ++n)
        planeUpgraded |= data_->planeunclockstatus.test(n) && data_->planepowerlevel[n] != 0;
    if (!data_->getIsLevelTeached(kPlaneTutorial.flag) && stars >= 6 && stars <= 8 && !planeUpgraded)
        post([](FormMainMenu*) { runTeach(kPlaneTutorial.teach); });

    const WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    bool wingmanUpgraded = false;
    for (std::size_t n = 0; n < wingmen->leftLevels.size(); ++n)
        wingmanUpgraded |= wingmen->leftUnlocked.test(n) && wingmen->leftLevels[n] != 0;
    if (!data_->getIsLevelTeached(kWingmanTutorial.flag) && stars >= 9 && stars <= 17 && !wingmanUpgraded &&
        clearedOnNormal(*data_, 3))
        post([](FormMainMenu*) { runTeach(kWingmanTutorial.teach); });
}

void FormMainMenu::popDailyForm() {
    if (TeachManager::getInstance()->isTeaching()) return;
    if (!data_->sevenDaySign) {
        ui()->popUpFormByName(data_->isOldUser ? "qiri" : "qiri1");
    } else if (!data_->hassignintoday) {
        ui()->popUpFormByName("login");
    } else if (!data_->isSubscribe && !data_->isPopSubcribeUI && data_->sevenDay >= kSubscriptionOfferDay) {
        data_->setIsPopSubscribeUI(true);
        ui()->popUpFormByName("yueka");
    }
}

}  // namespace zelmo
