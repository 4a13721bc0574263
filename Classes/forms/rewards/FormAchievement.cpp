/*
 * Builds one list row per achievement kind and pays out the reward when a reached level is
 * claimed. The constructor reads the totals once, then fillRow fills each row and binds its claim
 * or go button to the values it has just shown. A claim tap comes back through postWhileOpen to
 * claim, which marks the level, books the reward, refills the same row and scrolls to the next
 * claimable kind. A go tap ends in goTo, which works from the kind number alone.
 */
#include "forms/rewards/FormAchievement.h"

#include <utility>

#include "data/AchievementManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/rewards/QuestSupport.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "achieve";
constexpr const char* kRowTemplate = "or1";

using Kind = AchievementManager::Kind;

AchievementManager* achievements() {
    return SingletonT<AchievementManager>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

}  // namespace

FormAchievement::FormAchievement(CustomControlCreateFuncParameters&& params) {
    ui()->registUICustomControlCreateFunc(kSelf, kRowTemplate, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    list_ = findChildByName<UIListView>("", "tb1");
    if (!list_) return;
    // Read once per page: a refill after a claim sets the same total against the next level's
    // need. With a total of 50, a row claimed at need 20 comes back as 50 against, say, 100.
    totals_ = achievements()->getCurAchievementNumber();
    for (int kind = 0; kind < kKindCount; ++kind) {
        UIBase* row = ui()->createUIControlByName(kSelf, kRowTemplate, true);
        if (!row) continue;
        fillRow(row, kind);
        // Rows are pushed in kind order, which lets scrollToClaimable use a kind number as the
        // list index.
        list_->pushBackCustomItem(row);
    }
    list_->forceDoLayout();
    scrollToClaimable();
}

// Runs when the page is built and again on the same row after a claim, so it has to overwrite
// whatever the last level left there. If one of the first six controls is missing, the row stays
// as it was; if a button is missing, texts and pictures are filled but no tap is bound.
void FormAchievement::fillRow(UIBase* row, int kind) {
    UIBase* icon = row->findChildByName("or2");
    auto* text = row->findChildByName<UILabelBase>("", "tb2");
    auto* progress = row->findChildByName<UILabelBase>("", "tb3");
    UIBase* picture = row->findChildByName("or4");
    auto* amountLabel = row->findChildByName<UILabelBase>("", "tb6");
    auto* bar = row->findChildByName<UIProgressBar>("", "or3");
    if (!icon || !text || !progress || !picture || !amountLabel || !bar) return;

    AchievementManager* manager = achievements();
    const auto k = static_cast<Kind>(kind);
    const int amount = manager->getRewardNumber(k);
    text->setString(manager->getAchievementDescribtion(k));
    amountLabel->setString(amount);
    const int need = manager->getNumberByThisTaskNeed(k);
    // A kind beyond the end of the totals counts as 0: with 8 totals, kinds 8 and 9 show no
    // progress.
    const int total = static_cast<size_t>(kind) < totals_.size() ? totals_[static_cast<size_t>(kind)] : 0;
    progress->setString(quest::progressText(total, need));
    bar->setPercent(quest::progressPercent(total, need), false);
    // Without this, a refill would stack the new level's pictures on the old ones.
    icon->removeAllChildren();
    picture->removeAllChildren();
    quest::addIcon(icon, manager->getAchievementShowIcon(k));
    forms::fitPicture(picture, manager->getRewardImage(k));

    UIBase* claimButton = row->findChildByName("bt1");
    UIBase* go = row->findChildByName("bt2");
    if (!claimButton || !go) return;
    const bool due = manager->isCompleteWithType(k);
    // Exactly one of the two buttons shows. Only that one is bound below, so a row still due after
    // a claim gets a fresh callback holding the new level and amount.
    claimButton->setVisible(due);
    go->setVisible(!due);
    if (due)
        claimButton->setTouchEndCallback([this, row, kind, amount, level = manager->getLevel(k)](UIBase*) {
            forms::postWhileOpen<FormAchievement>(this, [row, kind, amount, level](FormAchievement* self) {
                self->claim(row, kind, amount, level);
            });
        });
    else
        go->setTouchEndCallback([this, kind](UIBase*) {
            forms::postWhileOpen<FormAchievement>(this, [kind](FormAchievement*) { goTo(kind); });
        });
}

// Amount and level are those the row showed when its button was bound, so the player is paid what
// was on screen.
void FormAchievement::claim(UIBase* row, int kind, int amount, int level) {
    AchievementManager* manager = achievements();
    const auto k = static_cast<Kind>(kind);
    // A second tap of the same tick finds the level it was shown for collected: the kind has
    // moved on (perhaps to a level also reached) or stays collected on its last.
    if (manager->getLevel(k) != level || !manager->isCompleteWithType(k)) return;
    // Has to be read before setComplete, which may move the kind on to a level with another reward
    // type.
    const RewardType code = manager->getAchievementRewardType(k);
    GameData* data = SingletonT<GameData>::getInstance();
    {
        // The completed mark and the reward belong to one batch, which ends with this block,
        // before the popup opens.
        eng::UserDefault::Batch batch;
        manager->setComplete(k);
        // Drops rewards left from an earlier payout, so that they are not mixed with this one.
        data->pendingRewards.clear();
        switch (code) {
            case RewardType::Medal:
                data->addMadelCount(amount);
                break;
            case RewardType::Jewel:
                SingletonT<ECOManager>::getInstance()->plusJewel(amount);
                break;
            case RewardType::Coin:
                SingletonT<ECOManager>::getInstance()->plusCoin(amount);
                break;
            default:
                break;
        }
        if (code == RewardType::Coin || code == RewardType::Jewel || code == RewardType::Medal)
            data->setRewardTypeAndNum(static_cast<int>(code), amount);
    }
    ui()->popUpFormByName("dailybox");
    fillRow(row, kind);
    scrollToClaimable();
    ui()->callUIRefreshFunctionsWithName(quest::kRedPointEvent);
}

void FormAchievement::goTo(int kind) {
    switch (kind) {
        case static_cast<int>(Kind::BeatEnemy): {
            auto* states = SingletonT<NewGameStateManager>::getInstance();
            // The target state goes in through this field because the runGameState call below does
            // not name it.
            states->requestedState = NewGameStateManager::GameState::Map;
            states->runGameState(NewGameStateManager::TransSenceState::Fade, false, nullptr);
            break;
        }
        case static_cast<int>(Kind::WheelSpins):
            quest::closeAndOpen("wheel");
            break;
        case static_cast<int>(Kind::OpenBoxes):
            quest::closeAndOpen("box");
            break;
        case static_cast<int>(Kind::UseFireX3):
        case static_cast<int>(Kind::UseFireX5):
        case static_cast<int>(Kind::UseFireX10):
        case static_cast<int>(Kind::UseBomb):
        case static_cast<int>(Kind::ChangePlane):
            quest::goToStoryMap();
            break;
        case static_cast<int>(Kind::UnlockPlanes):
            quest::openHangar(1);
            break;
        case static_cast<int>(Kind::UnlockWingmen):
            quest::openHangar(0);
            break;
        default:
            break;
    }
}

// Jumps to the lowest kind that can be claimed, or to the first row when none can. With kinds 3
// and 7 due it goes to 3; once 3 is claimed it goes to 7, unless the next level of 3 is already
// reached.
void FormAchievement::scrollToClaimable() {
    if (!list_) return;
    int first = 0;
    for (int kind = 0; kind < kKindCount; ++kind)
        if (achievements()->isCompleteWithType(static_cast<Kind>(kind))) {
            first = kind;
            break;
        }
    list_->jumpToItem(first, eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f));
}

}  // namespace zelmo
