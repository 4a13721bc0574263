/*
 * Builds one list item per gift stage and runs a one-second countdown on the current one. showTime
 * starts the timer, refreshTime turns the finished countdown into a claim button, and claim pays,
 * moves GameData to the next stage and calls showTime again. The progress is held in GameData, so
 * reopening the form continues where it stood.
 */
#include "forms/rewards/FormOnlineGift.h"

#include <string>
#include <utility>

#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kLayout = "online";
constexpr const char* kItem = "or3";
constexpr const char* kCountdown = "onlineGiftCountdown";
constexpr int kStages = GameData::kOnlineStageCount;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RDOnlineData* stages() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDOnlineData>();
}
// The goods code is the second entry of the stage's link; a shorter link gives -1.
int stageCode(int stage) {
    const std::vector<int> link = stages()->getItemLink(stage);
    return link.size() > 1 ? link[1] : -1;
}
void setText(UIBase* control, const std::string& text) {
    if (auto* label = dynamic_cast<UILabelBase*>(control)) label->setString(text);
}

}  // namespace

// The item control is registered before the layout loads, and showTime comes last because it needs
// the items that initUIStatus creates.
FormOnlineGift::FormOnlineGift(CustomControlCreateFuncParameters&& params) {
    ui()->registUICustomControlCreateFunc(kLayout, kItem, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initUIStatus();
    showTime();
}

void FormOnlineGift::initUIStatus() {
    const int current = gameData()->onlineGiftIndex;
    auto* panel = findChildByName<UIFlowLayoutPanel>("", "tb2");
    if (!panel) return;
    for (int stage = 0; stage < kStages; ++stage) {
        UIBase* item = ui()->createUIControlByName(kLayout, kItem, true);
        if (!item) continue;
        panel->pushBack(item);
        // refreshTime and claim index this list by stage number, so items must be added in stage
        // order.
        items_.push_back(item);
        refreshRewardInfo(item, stage, current);
    }
}

// Sets an item's first look. A later stage shows a grey button that takes no touch, the current
// one hides its button in favour of the countdown, and an earlier one hides it and keeps the
// claimed mark.
void FormOnlineGift::refreshRewardInfo(UIBase* item, int stage, int currentStage) {
    UIBase* amount = item->findChildByName("tb3");
    UIBase* countdown = item->findChildByName("tb5");
    UIBase* mark = item->findChildByName("or5");
    UIBase* holder = item->findChildByName("or4");
    UIBase* button = item->findChildByName("bt2");
    const int number = stages()->getRewardNumber(stage);
    const int code = stageCode(stage);
    if (amount && holder) {
        setText(amount, std::to_string(number));
        forms::fitPicture(holder, SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(code));
    }
    setText(countdown, "");
    if (!mark || !button) return;
    if (stage > currentStage) {
        mark->setVisible(false);
        button->setEnableUserTouch(false);
        button->setColor(eng::Color3B{79, 79, 79});
    } else if (stage == currentStage) {
        button->setVisible(false);
        mark->setVisible(false);
    } else {
        button->setVisible(false);
    }
    button->setTouchEndCallback([this, stage](UIBase*) {
        forms::postWhileOpen<FormOnlineGift>(this, [stage](FormOnlineGift* self) { self->claim(stage); });
    });
}

// Does nothing once the last stage is claimed. Otherwise it refreshes first: a button still hidden
// after that means time is left, so a timer is needed; a visible one can be claimed already.
void FormOnlineGift::showTime() {
    const int current = gameData()->onlineGiftIndex;
    if (current > kStages - 1) return;
    refreshTime(0.f);
    if (current < static_cast<int>(items_.size())) {
        UIBase* button = items_[static_cast<size_t>(current)]->findChildByName("bt2");
        if (button && !button->isVisible() && !isScheduled(kCountdown))
            schedule([this](float dt) { refreshTime(dt); }, 1.0f, kCountdown);
    }
}

void FormOnlineGift::refreshTime(float /*dt*/) {
    GameData* data = gameData();
    const int current = data->onlineGiftIndex;
    // Past the last stage, or without items, there is nothing to count, so the timer ends itself.
    if (current < 0 || current >= static_cast<int>(items_.size())) {
        if (isScheduled(kCountdown)) unschedule(kCountdown);
        return;
    }
    UIBase* item = items_[static_cast<size_t>(current)];
    UIBase* countdown = item->findChildByName("tb5");
    if (!countdown) return;
    // Puts the saved countdown length back once; clearing the flag keeps later ticks from
    // overwriting the length claim sets for the next stage.
    if (data->onlineTimeRestore) {
        data->setOnlineTime(data->saveOnlineTime);
        data->onlineTimeRestore = false;
    }
    const int need = data->onlineGiftTime;
    const int passed = data->getPassedTime();
    UIBase* button = item->findChildByName("bt2");
    // Hidden on each tick and shown again below only if the time is up. With 300 seconds needed
    // and 120 passed it stays hidden and the label shows 180.
    if (button) button->setVisible(false);
    if (passed >= need) {
        countdown->setVisible(false);
        if (button) {
            button->setVisible(true);
            button->setEnableUserTouch(true);
            button->setColor(eng::Color3B{255, 255, 255});
        }
        if (isScheduled(kCountdown)) unschedule(kCountdown);
    }
    // Clamped at 0, as the passed time can exceed the need when the form is opened late.
    setText(countdown, Tools::toTime(need - passed > 0 ? need - passed : 0));
}

// Checks stage and time again because the tap was posted and the state may have moved on.
// Afterwards the item is marked as claimed before GameData advances.
void FormOnlineGift::claim(int stage) {
    GameData* data = gameData();
    // A second tap of the same tick finds its stage already claimed.
    if (stage != data->onlineGiftIndex || data->getPassedTime() < data->onlineGiftTime) {
        ENG_LOGI("online gift: stage %d is not claimable now", stage);
        return;
    }
    if (stage >= static_cast<int>(items_.size())) return;
    UIBase* item = items_[static_cast<size_t>(stage)];
    if (UIBase* button = item->findChildByName("bt2")) button->setVisible(false);
    if (UIBase* mark = item->findChildByName("or5")) mark->setVisible(true);
    setText(item->findChildByName("tb5"), "");

    // The stage, its clock and the goods are saved as one.
    eng::UserDefault::Batch batch;
    // The next countdown starts from the moment of the claim, so time spent beyond the need is not
    // credited to it.
    data->setStartOnlineCountTime(eng::Clock::now());
    data->setCurOnlineIndex();
    // Claiming stage 0 loads the length stored at index 1. The last stage has no successor, so its
    // length becomes 0 and the daily task is counted.
    if (stage + 1 < kStages) {
        data->setOnlineTime(data->onlineStageTimes[static_cast<size_t>(stage + 1)]);
    } else {
        data->setOnlineTime(0);
        data->setDailyNumManager(DailyTaskType::CompleteOnlineGift, 1);
    }
    // Must follow the changes above, since it reads the new stage and length from GameData.
    showTime();
    ui()->callUIRefreshFunctionsWithName("showMainOnlineGift");

    const int code = stageCode(stage);
    const int amount = stages()->getRewardNumber(stage);
    // Emptied first so that "dailybox" lists this gift alone. The entry is for display;
    // plusEcoManager credits the goods.
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(code, amount);
    SingletonT<ECOManager>::getInstance()->plusEcoManager(code, amount);
    ui()->popUpFormByName("dailybox");
    callBridgeTrackEvent("OnlineReward", "default,default");
}

}  // namespace zelmo
