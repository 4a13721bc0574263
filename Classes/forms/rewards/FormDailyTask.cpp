/*
 * Builds one row per daily task and keeps the experience bar and its boxes in step with GameData.
 * Taps are posted to a later tick and judged again when they run, so what a button showed at the
 * tap decides nothing. A claim saves its changes in one batch, redraws the boxes, fills the
 * pending rewards and opens "dailybox", which lists them. Rows are filled once and afterwards
 * changed in place, while refreshBoxes can be run again at any time.
 */
#include "forms/rewards/FormDailyTask.h"

#include <string>
#include <utility>

#include "battle/BattleMode.h"
#include "common/BridgeTrack.h"
#include "data/DailyTaskManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/rewards/QuestSupport.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "daily";
constexpr const char* kRowTemplate = "or6";
constexpr const char* kWatchAdEvent = "RewardAD_perDayTask";

constexpr int kEarlyBoxTip = 15;
constexpr int kTakenBoxTip = 24;
constexpr int kBossLockTip = 25;
// Normal-mode stars needed before the boss task leads to the boss map.
constexpr int kBossStars = 18;

// Store tabs.
constexpr int kJewelTab = 0;
constexpr int kCoinTab = 1;
constexpr int kItemTab = 2;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
DailyTaskManager* tasks() {
    return SingletonT<DailyTaskManager>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RDDailyTaskBoxData* boxTable() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDDailyTaskBoxData>();
}

// The single test for a claim, shared by the claim itself and by the scrolling: the goal is
// reached and the reward not yet taken.
bool claimable(int task) {
    return tasks()->canShowRewardButton(task) && !gameData()->isDailyTaskComplete(task);
}

void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

// The tab is left in GameData before the store pop-up is created.
void openStore(int tab) {
    gameData()->storeTab = tab;
    ui()->popUpFormByName("store");
}

}  // namespace

FormDailyTask::FormDailyTask(CustomControlCreateFuncParameters&& params) {
    // Registered ahead of fillRows, which creates its rows from this template by name.
    ui()->registUICustomControlCreateFunc(kSelf, kRowTemplate, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // fillRows comes first because it finds list_, without which scrollToClaimable does nothing.
    fillRows();
    refreshBoxes();
    scrollToClaimable();
    ui()->registerUIRefreshFunctionWithName(kWatchAdEvent, this, [this] { onWatchAdReward(); });
}

void FormDailyTask::fillRows() {
    list_ = findChildByName<UIListView>("", "tb1");
    if (!list_) return;
    for (int task = 0; task < DailyTaskManager::kTaskCount; ++task) {
        UIBase* row = ui()->createUIControlByName(kSelf, kRowTemplate, true);
        if (!row) continue;
        fillRow(row, task);
        // Rows go in by ascending task number, since claimTask, onWatchAdReward and
        // scrollToClaimable use the task number as the row's index.
        list_->pushBackCustomItem(row);
        rows_.push_back(row);
    }
    // Lays the rows out now, ahead of the constructor's jump to a claimable one.
    list_->forceDoLayout();
}

void FormDailyTask::fillRow(UIBase* row, int task) {
    UIBase* picture = row->findChildByName("or8");
    UIBase* icon = row->findChildByName("or7");
    auto* text = row->findChildByName<UILabelBase>("", "tb7");
    auto* exp = row->findChildByName<UILabelBase>("", "tb4");
    auto* amount = row->findChildByName<UILabelBase>("", "tb6");
    auto* progress = row->findChildByName<UILabelBase>("", "tb8");
    UIBase* claimed = row->findChildByName("or14");
    // A row lacking one of these parts is left as the template shows it, without texts or
    // callbacks.
    if (!picture || !icon || !text || !exp || !amount || !progress || !claimed) return;

    DailyTaskManager* manager = tasks();
    quest::addIcon(icon, manager->getTaskIcon(task));
    text->setString(manager->getTaskDescribtion(task));
    exp->setString(manager->getExpNumber(task));
    amount->setString(manager->getRewardNumber(task));
    forms::fitPicture(picture, SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(
                                   static_cast<int>(manager->getTaskRewardType(task))));
    const int need = manager->getTaskCompleteNum(task);
    progress->setString(quest::progressText(manager->getCalculatedDailyNum()[static_cast<size_t>(task)], need));

    UIBase* claim = row->findChildByName("bt4");
    UIBase* go = row->findChildByName("bt6");
    if (!claim || !go) return;
    const bool reached = manager->canShowRewardButton(task);
    const bool taken = gameData()->isDailyTaskComplete(task);
    // One of three controls shows: go while the goal is open, claim once it is reached, and the
    // claimed mark once the reward is taken. For a goal of 3, progress 2 shows go and progress 3
    // shows claim, provided the manager counts the goal as reached at 3.
    claim->setVisible(reached && !taken);
    go->setVisible(!reached);
    claimed->setVisible(reached && taken);
    if (!reached)
        go->setTouchEndCallback([this, task](UIBase*) {
            forms::postWhileOpen<FormDailyTask>(this, [task](FormDailyTask*) { goTo(task); });
        });
    // Set even on rows whose goal is still open, because onWatchAdReward can reveal this button
    // later without filling the row again.
    claim->setTouchEndCallback([this, task](UIBase*) {
        forms::postWhileOpen<FormDailyTask>(this, [task](FormDailyTask* self) { self->claimTask(task); });
    });
}

void FormDailyTask::claimTask(int task) {
    // Two taps before the next tick post two claims; the second finds the task claimed.
    if (!claimable(task)) return;
    // Only the two controls that change are switched, so the list keeps its rows and their
    // callbacks.
    if (static_cast<size_t>(task) < rows_.size()) {
        show(rows_[static_cast<size_t>(task)]->findChildByName("bt4"), false);
        show(rows_[static_cast<size_t>(task)]->findChildByName("or14"), true);
    }
    DailyTaskManager* manager = tasks();
    const int code = static_cast<int>(manager->getTaskRewardType(task));
    const int amount = manager->getRewardNumber(task);
    GameData* data = gameData();
    {
        // The claim, its experience and its reward are saved as one.
        eng::UserDefault::Batch batch;
        data->setDailyTaskComplete(task);
        data->setDailyTaskExp(manager->getExpNumber(task));
        SingletonT<ECOManager>::getInstance()->plusEcoManager(code, amount);
    }
    // The claim has just changed the day's experience, which may bring a box within reach, so this
    // must follow the batch.
    refreshBoxes();
    // The goods are already paid; this list is for display. It must be complete before "dailybox"
    // opens, because that pop-up reads and empties it while it is built.
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(code, amount);
    ui()->popUpFormByName("dailybox");
    ui()->callUIRefreshFunctionsWithName(quest::kRedPointEvent);
    // The claimed task no longer counts as claimable, so the list moves on to the next one that
    // does, or to the top.
    scrollToClaimable();
    forms::trackLater("DailyReward");
}

void FormDailyTask::goTo(int kind) {
    // Task 0 and numbers past the last task lead nowhere; the cast below sees only numbers from 1
    // to kTaskCount - 1.
    if (kind <= 0 || kind >= DailyTaskManager::kTaskCount) return;
    switch (static_cast<DailyTaskType>(kind)) {
        // The store opens over the quest host, which stays; the two buying tasks further down
        // remove the host first.
        case DailyTaskType::WatchAds:
            openStore(kItemTab);
            break;
        case DailyTaskType::SubscribeDiamond:
            quest::closeAndOpen("yueka");
            break;
        case DailyTaskType::PlayNormal:
        case DailyTaskType::PlayHard:
        case DailyTaskType::PlayEpic:
            quest::goToStoryMap();
            break;
        case DailyTaskType::BeatBoss: {
            GameData* data = gameData();
            if (data->normalStarCount < kBossStars) {
                // tipId is set before the tip is created, and its text is then replaced by one
                // with the missing stars: with 11 normal stars the number passed is 18 - 11 = 7.
                data->tipId = kBossLockTip;
                UIBase* tip = ui()->popUpFormByName("poptips1");
                if (auto* label = tip ? tip->findChildByName<UIRichTextSimple>("", "tb3") : nullptr)
                    label->setString(screens::formattedTipText(kBossLockTip, kBossStars - data->normalStarCount));
            } else {
                // The mode is set before the state change, so that it is in place when the boss
                // map starts.
                data->battleMode = static_cast<int>(BattleMode::Boss);
                SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
                    NewGameStateManager::GameState::BossMap, NewGameStateManager::TransSenceState::None, false,
                    nullptr);
            }
            break;
        }
        // For these modes closing the quest host is the whole step; the player goes on from the
        // screen beneath.
        case DailyTaskType::PlayEndless:
        case DailyTaskType::PlayArena:
        case DailyTaskType::PlayChallenge:
            ui()->removePopUpFormByName(quest::kHost);
            break;
        case DailyTaskType::UpgradePlane:
        case DailyTaskType::CostDiamond:
        case DailyTaskType::CostCoin:
            quest::openHangar(1);
            break;
        case DailyTaskType::UpgradeWingman:
            quest::openHangar(0);
            break;
        case DailyTaskType::PlayLottery:
            quest::closeAndOpen("wheel");
            break;
        case DailyTaskType::OpenBox:
            quest::closeAndOpen("box");
            break;
        case DailyTaskType::BuyCoin:
            ui()->removePopUpFormByName(quest::kHost);
            openStore(kCoinTab);
            break;
        case DailyTaskType::BuyDiamond:
            ui()->removePopUpFormByName(quest::kHost);
            openStore(kJewelTab);
            break;
        case DailyTaskType::CompleteOnlineGift:
            quest::closeAndOpen("online");
            break;
        default:
            break;
    }
}

void FormDailyTask::refreshBoxes() {
    const int exp = gameData()->dailyExp;
    auto* label = findChildByName<UILabelBase>("", "tb2");
    auto* bar = findChildByName<UIProgressBar>("", "or5");
    if (label && bar) {
        label->setString(exp);
        // The cast keeps the division in floating point: 19 experience gives 19 / 38 * 100 = 50
        // percent.
        bar->setPercent(static_cast<float>(exp) / kFullBarExp * 100.0f, false);
    }
    for (int box = 0; box < DailyTaskManager::kBoxCount; ++box) {
        // Names follow the box index: box 0 is "bt1" with marker "or11", box 2 is "bt3" with
        // "or13". A box missing either control is skipped and the others are still handled.
        auto* button = findChildByName<UIAniBox>("", "bt" + std::to_string(box + 1));
        UIBase* marker = findChildByName("or" + std::to_string(box + 11));
        if (!button || !marker) continue;
        const int need = boxTable()->getNeedExp(box);
        // The marker shows only on a box that can be taken now. Too little experience hides it,
        // and so does a box already taken, which also switches to animation 1.
        if (exp < need) {
            marker->setVisible(false);
        } else if (gameData()->isGetAccDailyTaskReward(box)) {
            marker->setVisible(false);
            button->setAnimationIDByEditorAniID(1, 0);
        } else {
            marker->setVisible(true);
        }
        // Every state gets the callback, since claimBox answers a tap on an early or taken box
        // with a tip.
        button->setTouchEndCallback([this, box](UIBase*) {
            forms::postWhileOpen<FormDailyTask>(this, [box](FormDailyTask* self) { self->claimBox(box); });
        });
    }
}

void FormDailyTask::claimBox(int box) {
    GameData* data = gameData();
    // Judged when the claim runs, so that a second tap of the same tick finds the box taken.
    if (data->dailyExp < boxTable()->getNeedExp(box)) {
        data->tipId = kEarlyBoxTip;
        ui()->popUpFormByName("poptips1");
        return;
    }
    if (data->isGetAccDailyTaskReward(box)) {
        data->tipId = kTakenBoxTip;
        ui()->popUpFormByName("poptips1");
        return;
    }
    data->pendingRewards.clear();
    // Entry 0 is coins and entry 1 jewels; a missing entry counts as 0, so a table row of {500}
    // pays 500 coins and no jewels.
    const std::vector<int> amounts = boxTable()->getRewardTypeAndNum(box);
    const int coins = amounts.size() > 0 ? amounts[0] : 0;
    const int jewels = amounts.size() > 1 ? amounts[1] : 0;
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), coins);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), jewels);
    // Puts the box itself on the list, with its index in place of an amount; it has no counterpart
    // among the payments below.
    data->setRewardTypeAndNum(static_cast<int>(RewardType::DailyExpBox), box);
    {
        // Coins, jewels and the taken mark are saved together, so a stop in between cannot leave a
        // paid box unmarked or a marked box unpaid.
        eng::UserDefault::Batch batch;
        ECOManager* eco = SingletonT<ECOManager>::getInstance();
        eco->plusCoin(coins);
        eco->plusJewel(jewels);
        data->setAccDailyTaskReward(box);
    }
    // Runs after the mark is set, so the box is drawn as taken.
    refreshBoxes();
    ui()->popUpFormByName("dailybox");
    ui()->callUIRefreshFunctionsWithName(quest::kRedPointEvent);
}

void FormDailyTask::scrollToClaimable() {
    if (!list_) return;
    // Stays 0 when nothing can be claimed, which brings the list back to its first row.
    int first = 0;
    for (int task = 0; task < DailyTaskManager::kTaskCount; ++task)
        if (claimable(task)) {
            first = task;
            break;
        }
    list_->jumpToItem(first, eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f));
}

void FormDailyTask::onWatchAdReward() {
    const auto watch = static_cast<size_t>(DailyTaskType::WatchAds);
    if (watch < rows_.size()) {
        // Switches the row from go to claim in place. A tap on it still passes through claimable,
        // which asks the task manager and GameData and not the button.
        show(rows_[watch]->findChildByName("bt4"), true);
        show(rows_[watch]->findChildByName("bt6"), false);
    }
    gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
    forms::trackLater("showVideoAwardAD");
    forms::trackLater("ShowVideoAD");
}

}  // namespace zelmo
