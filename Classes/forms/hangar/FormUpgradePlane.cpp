// The hangar's buttons and its plane panel: unlock with jewels or coins, the real-money planes,
// power upgrades, the plane in use, the video plane, and the purchase listener.
//
// Every button's work is posted and reads the state again when it runs, so a second tap of the
// same tick finds the plane owned, the level raised or the coins spent and does no more.
#include <algorithm>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/hangar/HangarSupport.h"
#include "forms/hub/HubEvents.h"
#include "forms/store/Purchases.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

using namespace hangar;

namespace {

// The eight controls that setButtonVisible hides together. It and bindButtons both want the full
// set, so one missing name turns off the hiding and leaves part of the binding undone.
constexpr const char* kActionButtons[] = {"bt17", "bt18", "bt14", "bt11", "bt12", "bt19", "bt7", "bt20"};
constexpr int kCoinsShortTip = 0;
constexpr int kJewelsShortTip = 1;
constexpr int kStarsShortTip = 6;
constexpr int kPlaneTopTip = 32;
constexpr int kStarsFormatRow = 38;
constexpr int kPackLabelRow = 35;
constexpr int kSevenDayPlaneRow = 47;
// Compared with the planes table's unlock type; the plane of this type can be earned by watching
// videos.
constexpr int kVideoPlaneType = 1;

RDAirGrowUpData* planeLevels() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDAirGrowUpData>();
}
// The percentage is looked up by the current level, the one being left, not the one being reached.
// A base of 200 at 150 percent costs 200 * 150 / 100 = 300.
int coinUpgradeCost(int row, int level) {
    return planes()->getUpgrateGold(row) * planeLevels()->getGoldNeedPer(level) / 100;
}
// A jewel cost that computes to 0 is charged 1.
int jewelUpgradeCost(int row, int level) {
    // Multiplying before dividing keeps small bases from vanishing: 5 at 30 percent is 150 / 100 =
    // 1, and 3 at 20 percent is 60 / 100 = 0, which the floor lifts to 1.
    return std::max(1, planes()->getUpgrateDiamond(row) * planeLevels()->getDiamondNeedPer(level) / 100);
}
// Takes the real id, not the row or slot. A negative id would become a huge index through the
// cast, so callers test for -1 first.
bool owns(int id) {
    return gameData()->planeunclockstatus.test(static_cast<size_t>(id));
}
std::string localized(const std::string& key) {
    return MultiLanguageManager::getInstance()->getString(key, 0, true);
}

}  // namespace

// Both panels start hidden, to be shown by the tab that needs them. The pointers stored here are
// what the tab code works with, so this has to run before a tab is filled.
void FormUpgrade::initUIStatus() {
    wingmanPanel_ = findChildByName("or11");
    planePanel_ = findChildByName("or8");
    if (wingmanPanel_ && planePanel_) {
        wingmanPanel_->setVisible(false);
        planePanel_->setVisible(false);
    }
    listView_ = findChildByName<UIListView>("", "tb37");
    bindButtons();
    bindBack();
}

// `work` is a plain function pointer, so the actions below capture nothing and reach the form only
// through the pointer handed to them when the posted work runs.
void FormUpgrade::bindButtons() {
    auto bind = [this](const char* name, void (*work)(FormUpgrade*)) {
        if (UIBase* button = findChildByName(name))
            button->setTouchEndCallback([this, work](UIBase*) { forms::postWhileOpen(this, work); });
    };
    // The first group is all or nothing: unless the eight action buttons exist, none of them is
    // hidden here and the unlock, buy and plane upgrade buttons stay unbound.
    bool all = true;
    for (const char* name : kActionButtons) all = all && findChildByName(name);
    if (all) {
        for (const char* name : kActionButtons) findChildByName(name)->setVisible(false);
        // One button serves planes and wingmen. The tab is read when the work runs, so the action
        // follows the tab shown at that moment.
        bind("bt17", [](FormUpgrade* self) {
            self->currentTab_ == kPlaneTab ? self->unlockPlane(true) : self->unlockWingman(true);
        });
        bind("bt18", [](FormUpgrade* self) {
            self->currentTab_ == kPlaneTab ? self->unlockPlane(false) : self->unlockWingman(false);
        });
        bind("bt14", [](FormUpgrade* self) {
            self->currentTab_ == kPlaneTab ? self->buyPlane() : self->buyWingman();
        });
        bind("bt11", [](FormUpgrade* self) { self->upgradePlane(false); });
        bind("bt12", [](FormUpgrade* self) { self->upgradePlane(true); });
    }
    // A second group with its own condition. It also binds bt7, bt20 and bt19, which therefore
    // depend on bt9, bt10 and bt16 being there.
    if (findChildByName("bt9") && findChildByName("bt10") && findChildByName("bt16")) {
        bind("bt9", [](FormUpgrade* self) { self->equipWingman(); });
        bind("bt10", [](FormUpgrade* self) { self->unequipWingman(); });
        bind("bt7", [](FormUpgrade* self) { self->usePlane(); });
        bind("bt20", [](FormUpgrade* self) { self->askVideo(); });
        bind("bt16", [](FormUpgrade*) {});
        bind("bt19", [](FormUpgrade* self) { self->levelUpWingman(); });
    }
}

// Gives a panel refresh a blank start, so that the refresh has only to show what applies.
// Everything is looked up before anything is hidden: if an action button or the condition text is
// missing, the panel stays as it was.
void FormUpgrade::setButtonVisible() {
    for (const char* name : kActionButtons)
        if (!findChildByName(name)) return;
    UIBase* condition = findChildByName("tb46");
    if (!condition) return;
    for (const char* name : kActionButtons) findChildByName(name)->setVisible(false);
    setShown(findChildByName("bt9"), false);
    setShown(findChildByName("bt10"), false);
    condition->setVisible(false);
}

// ---- what both panels share ----------------------------------------------------------------

void FormUpgrade::showStarsNeeded(int missing) {
    // `missing` is already the difference, not the requirement: with 40 stars needed and 25 held
    // the caller passes 15.
    UIBase* condition = findChildByName("tb46");
    if (!condition) return;
    condition->setVisible(true);
    setText(condition, screens::formattedTipText(kStarsFormatRow, missing));
}

void FormUpgrade::showUnlockButtons(int jewels, int coins) {
    UIBase* jewelUnlock = findChildByName("bt17");
    UIBase* coinUnlock = findChildByName("bt18");
    // Both buttons appear or neither does. The price labels are a separate pair, and without them
    // the buttons still show, with their amounts untouched.
    if (!jewelUnlock || !coinUnlock) return;
    jewelUnlock->setVisible(true);
    coinUnlock->setVisible(true);
    UIBase* jewelPrice = findChildByName("tb32");
    UIBase* coinPrice = findChildByName("tb33");
    if (jewelPrice && coinPrice) {
        setText(jewelPrice, std::to_string(jewels));
        setText(coinPrice, std::to_string(coins));
    }
}

void FormUpgrade::showSevenDayOffer(bool noteOnly, int noteRow, int missing, int jewels, int coins) {
    if (!noteOnly) {
        // `missing` goes negative once the player has more stars than needed: 40 needed and 55
        // held gives -15, which leads to the unlock buttons just as 0 does.
        if (missing > 0)
            showStarsNeeded(missing);
        else
            showUnlockButtons(jewels, coins);
        return;
    }
    if (UIBase* condition = findChildByName("tb46")) {
        condition->setVisible(true);
        setText(condition, screens::localizedTipFormat(noteRow));
    }
}

void FormUpgrade::showStarsShortTip(int tip, const std::string& text) {
    // The tip is opened first because its rich text can be found only in the opened dialog. If
    // there is no dialog or no such control, the text is simply not set.
    UIBase* dialog = openTip("poptips1", tip);
    if (auto* rich = dialog ? dialog->findChildByName<UIRichTextSimple>("", "tb3") : nullptr)
        rich->setString(text);
}

bool FormUpgrade::payUnlock(bool jewels, int price) {
    // A balance equal to the price is enough: 100 coins pay for 100, while 99 open the tip. On
    // false nothing has been spent, so the caller must stop before granting the item.
    if ((jewels ? eco()->jewels : eco()->coins) < price) {
        openTip("poptips3", jewels ? kJewelsShortTip : kCoinsShortTip);
        return false;
    }
    if (jewels)
        eco()->plusJewel(-price);
    else
        eco()->plusCoin(-price);
    return true;
}

void FormUpgrade::showUnlocked(int rewardCode, int multiple, bool plane) {
    GameData* data = gameData();
    // The reward fields are filled before "DB_AD" opens, and the old pending rewards are cleared
    // before the new one is set, so that leftovers do not appear beside it.
    data->extraRewardMultiple = multiple;
    data->extraRewardFromPlane = plane;
    data->pendingRewards.clear();
    data->setRewardTypeAndNum(rewardCode, 1);
    ui()->popUpFormByName("DB_AD");
}

// ---- the panel ------------------------------------------------------------------------------

void FormUpgrade::refreshPlaneShowUI() {
    setButtonVisible();
    const int row = rowOfSlot(selectedSlot_);
    // From here on `row` reads the planes table and `id` reads the saved data. Swapping them would
    // compile and show another plane's level or price.
    const int id = row < 0 ? -1 : realIdOf(row);
    if (id < 0) return;
    const GameData* data = gameData();
    const int level = data->planepowerlevel[static_cast<size_t>(id)];
    const int maxLevel = planes()->getUpgrateMaxLevel(row);
    UIBase* condition = findChildByName("tb46");
    UIBase* jewelUnlock = findChildByName("bt17");
    UIBase* coinUnlock = findChildByName("bt18");
    // Zero or less means the star count is reached. The value is used only by the unlock types
    // that show a star condition.
    const int missing = planes()->getUnlockValue(row) - data->normalStarCount;
    auto showPrices = [&] { showUnlockButtons(planes()->getNeedDiamond(row), planes()->getNeedGold(row)); };

    const bool owned = owns(id);
    if (owned) {
        UIBase* use = findChildByName("bt7");
        if (use && condition) {
            // The plane already in use gets no use button. This compares real ids, since inUseId_
            // is not a slot.
            use->setVisible(id != inUseId_);
            condition->setVisible(false);
        }
        UIBase* withCoins = findChildByName("bt11");
        UIBase* withJewels = findChildByName("bt12");
        if (withCoins && withJewels) {
            // At the maximum both upgrade buttons go and the cost labels are left alone, so the
            // growth table is not asked for a step beyond the last level.
            const bool below = level < maxLevel;
            withCoins->setVisible(below);
            withJewels->setVisible(below);
            UIBase* coinCost = findChildByName("tb21");
            UIBase* jewelCost = findChildByName("tb23");
            if (below && coinCost && jewelCost) {
                setText(coinCost, std::to_string(coinUpgradeCost(row, level)));
                setText(jewelCost, std::to_string(jewelUpgradeCost(row, level)));
            }
        }
    } else {
        setShown(findChildByName("bt7"), false);
        switch (planes()->getUnlockType(row)) {
            case 0:
            case 3:
                if (judgeIsCanBuy(-1) && jewelUnlock && coinUnlock)
                    showPrices();
                else
                    showStarsNeeded(missing);
                break;
            case kVideoPlaneType:
                // showVideoButton uses or42, tb48 and tb35 without checking them, so their
                // presence is established here. Dropping one of these tests could lead to a null
                // dereference there.
                if (UIBase* video = findChildByName("bt20");
                    video && jewelUnlock && findChildByName("or42") && findChildByName("tb48") &&
                    findChildByName("tb35")) {
                    showVideoButton(video);
                    // With the condition met, the plane can also be bought outright for jewels,
                    // beside the video button. There is no coin price for this type, so bt18 stays
                    // hidden.
                    if (judgeIsCanBuy(-1)) {
                        jewelUnlock->setVisible(true);
                        setText(findChildByName("tb32"), std::to_string(planes()->getNeedDiamond(row)));
                    }
                }
                break;
            case 2:
                if (UIBase* buy = findChildByName("bt14")) {
                    buy->setVisible(true);
                    if (UIBase* price = findChildByName("tb24")) {
                        // Planes 8 to 10 carry a pack label instead of a price. For 11 and 13 the
                        // unlock value is the whole-dollar part: 4 gives "$ 4.99". Another id
                        // leaves the label unchanged.
                        if (id >= 8 && id <= 10)
                            setText(price, screens::plainTipText(kPackLabelRow));
                        else if (id == 11 || id == 13)
                            setText(price, Tools::string_format("$ %d.99", planes()->getUnlockValue(row)));
                    }
                    setShown(condition, false);
                }
                break;
            case 4:
                // For an old user this shows only the note; otherwise the plane behaves like one
                // with a star condition.
                showSevenDayOffer(data->isOldUser, kSevenDayPlaneRow, missing, planes()->getNeedDiamond(row),
                                  planes()->getNeedGold(row));
                break;
            default:
                break;
        }
    }

    UIBase* name = findChildByName("tb8");
    UIBase* levelText = findChildByName("tb29");
    UIBase* description = findChildByName("tb10");
    if (name && levelText && description && findChildByName("tb9")) {
        setText(name, planes()->getPlaneName(row));
        setText(levelText, Tools::string_format("%d/%d", level, maxLevel));
        if (owned) {
            // Level 1 gives the base percent and each further level adds a hundredth of the
            // table's upgrade value. With base 10 and upgrade value 50, level 5 gives 0.5 * 4 + 10
            // = 12. Level 0 is handled apart, because the formula would yield less than the base
            // instead of nothing.
            const float bonus =
                level == 0 ? 0.f
                           : planes()->getUpgratePercent(row) / 100.f * static_cast<float>(level - 1) +
                                 static_cast<float>(planes()->getBasePercent(row));
            setText(description, Tools::string_format(localized(planeLevels()->getDescription(1)),
                                                      static_cast<double>(bonus)));
        } else {
            setText(description, localized(planes()->getPlaneDescribe(row)));
        }
    }
    // Every refresh that gets this far also rebuilds the preview, so a caller that changes a
    // single button may prefer to set that button alone.
    refreshCurRole(findChildByName("tb7"));
}

void FormUpgrade::showVideoButton(UIBase* button) {
    UIBase* offer = findChildByName("tb35");
    UIBase* loading = findChildByName("or42");
    UIBase* offline = findChildByName("tb48");
    // Look and touch change together: look 0 accepts taps, look 1 does not. askVideo reads the
    // touch flag to decide whether a tap counts.
    auto ready = [button](bool on) {
        setLook(button, on ? 0 : 1);
        button->setEnableUserTouch(on);
    };
    button->setVisible(true);
    if (bridge::isNetworkConnected()) {
        offline->setVisible(false);
        offer->setVisible(true);
        // Connected but with no video ready, the button stays visible and off, and the loading
        // mark keeps its present state. Only a ready video hides that mark.
        const bool video = bridge::hasRewardAd("freevideo");
        if (video) loading->setVisible(false);
        ready(video);
    } else {
        offer->setVisible(false);
        loading->setVisible(false);
        offline->setVisible(true);
        ready(false);
    }
    // A second registration of the same owner is ignored by the event queue.
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
        // The listener looks its controls up again when it fires instead of keeping the pointers
        // found above, and does nothing when bt20 is not there.
        if (UIBase* video = findChildByName("bt20")) {
            setShown(findChildByName("tb48"), false);
            setShown(findChildByName("tb35"), true);
            const bool on = bridge::hasRewardAd("freevideo");
            setLook(video, on ? 0 : 1);
            video->setEnableUserTouch(on);
        }
    });
    // The counterpart for a lost connection leaves the same state as the offline branch above: the
    // offline text alone, with the button off.
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] {
        if (UIBase* video = findChildByName("bt20")) {
            setShown(findChildByName("tb35"), false);
            setShown(findChildByName("or42"), false);
            setShown(findChildByName("tb48"), true);
            setLook(video, 1);
            video->setEnableUserTouch(false);
        }
    });
}

// ---- plane steps ------------------------------------------------------------------------------

void FormUpgrade::unlockPlane(bool jewels) {
    const int slot = selectedSlot_;
    const int row = rowOfSlot(slot);
    const int id = row < 0 ? -1 : realIdOf(row);
    // An owned plane ends here, before the condition and the payment, so a repeated tap cannot
    // charge twice.
    if (id < 0 || owns(id)) return;
    GameData* data = gameData();
    if (!judgeIsCanBuy(-1)) {
        showStarsShortTip(kStarsShortTip,
                          Tools::string_format(screens::plainTipText(kStarsShortTip),
                                               planes()->getUnlockValue(row) - data->normalStarCount));
        return;
    }
    {
        // The batch covers the payment, the video count and the unlock, and ends with this block,
        // also on the early return. The panel and the reward pop-up come after it and so read the
        // finished state.
        eng::UserDefault::Batch batch;
        if (!payUnlock(jewels, jewels ? planes()->getNeedDiamond(row) : planes()->getNeedGold(row))) return;
        // setWatchVideoCount takes the number to subtract, as its use with 1 after a watched video
        // shows. Passing the whole remainder, say 3 of 3, brings the count to 0.
        if (jewels && planes()->getUnlockType(row) == kVideoPlaneType) {
            // Bought outright: no videos left to watch.
            data->setWatchVideoCount(data->watchVideoCount);
            if (slot < static_cast<int>(items_.size()))
                setShown(child(items_[static_cast<size_t>(slot)], "or31"), false);
        }
        data->setPlaneUnclock(id);
    }
    refreshPlaneShowUI();
    refreshLuck(slot);
    refreshRedPoint();
    // The reward code is offset by the table row, not the real id: row 4 gives ShowPlane0 + 4.
    showUnlocked(static_cast<int>(RewardType::ShowPlane0) + row, planes()->getStarsNum(row), true);
}

void FormUpgrade::upgradePlane(bool jewels) {
    // bt11 and bt12 are bound straight to this method, so it checks the tab itself. On a wingman
    // tab selectedSlot_ would not mean a plane slot.
    if (currentTab_ != kPlaneTab) return;
    const int slot = selectedSlot_;
    const int row = rowOfSlot(slot);
    const int id = row < 0 ? -1 : realIdOf(row);
    if (id < 0 || !owns(id)) return;
    GameData* data = gameData();
    const int level = data->planepowerlevel[static_cast<size_t>(id)];
    if (level >= planes()->getUpgrateMaxLevel(row)) return;
    // Fixed before the level is raised. Computed after setPowerLevel, it would be the price of the
    // following step.
    const int cost = jewels ? jewelUpgradeCost(row, level) : coinUpgradeCost(row, level);
    if ((jewels ? eco()->jewels : eco()->coins) < cost) {
        openTip("poptips3", jewels ? kJewelsShortTip : kCoinsShortTip);
        return;
    }
    {
        eng::UserDefault::Batch batch;
        data->setPowerLevel(id);
        data->setDailyNumManager(DailyTaskType::UpgradePlane, 1);
        if (jewels)
            eco()->plusJewel(-cost);
        else
            eco()->plusCoin(-cost);
    }
    playUpgradeEffect();
    // The level is read back from the saved data, so the badge and the top-level test use what was
    // really stored.
    const int upgraded = data->planepowerlevel[static_cast<size_t>(id)];
    setLevelBadge(slot, upgraded);
    refreshPlaneShowUI();
    refreshRedPoint();
    ui()->callUIRefreshFunctionsWithName(hub_events::kRedPoints, true);
    // A coin upgrade counts twice towards the daily task.
    if (!jewels) data->setDailyNumManager(DailyTaskType::UpgradePlane, 1);
    // Equality is enough because an upgrade is refused at the table's maximum: the tip comes on
    // the step that lands on 25 and does not return on later visits.
    if (upgraded == kPlaneTopLevel) {
        data->extraRewardMultiple = planes()->getStarsNum(row);
        openTip("poptips_AD", kPlaneTopTip);
    }
    sdkTrackEvent();
}

void FormUpgrade::setLevelBadge(int slot, int level) {
    if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
    // On the plane tab level 7 reads "7/25", on the wingman tabs "+7". The 25 is the fixed top
    // level, while the panel's own text uses the table's maximum.
    const std::string text = currentTab_ == kPlaneTab ? Tools::string_format("%d/%d", level, kPlaneTopLevel)
                                                      : Tools::string_format("+%d", level);
    setText(child(items_[static_cast<size_t>(slot)], "tb25"), text);
}

void FormUpgrade::playUpgradeEffect() {
    UIBase* holder = findChildByName("or32");
    if (!holder) return;
    AniPlayer* effect = AniPlayer::create("warning", 8, 0, true, 1, 0);
    if (!effect) return;
    holder->addChild(effect);
    holder->runEnterAction();
    // This callback is run by the effect itself, so the effect is passed to removeLater instead of
    // being removed on the spot, and the extra reference is taken before that.
    effect->setPlayOverFunction([effect] {
        effect->retain();
        removeLater(effect);
    });
}

void FormUpgrade::buyPlane() {
    const int row = rowOfSlot(selectedSlot_);
    const int id = row < 0 ? -1 : realIdOf(row);
    // Nothing is granted in this method. It only starts a purchase or opens the offer, and the
    // panel catches up in onPaid.
    if (id < 0 || owns(id)) return;
    // By real id, whichever slot shows the plane.
    if (id == 13) {
        Purchases::request(BillId::Plane13);
    } else if (id == 11) {
        Purchases::request(BillId::Plane11);
    } else if (id >= 8 && id <= 10) {
        // The id is stored before the form opens, so the form can tell which of the planes 8 to 10
        // was chosen.
        gameData()->offerPlane = id;
        ui()->popUpFormByName("bao");
    }
}

void FormUpgrade::usePlane() {
    if (currentTab_ != kPlaneTab) return;
    const int row = rowOfSlot(selectedSlot_);
    const int id = row < 0 ? -1 : realIdOf(row);
    if (id < 0 || !owns(id)) return;
    // Only this button changes, so it is hidden directly; refreshPlaneShowUI would also rebuild
    // the preview.
    setShown(findChildByName("bt7"), false);
    gameData()->setCurPlaneIndex(id);
    // Both fields hold real ids, while the check mark below is placed by slot.
    inUseId_ = selectedPlane_ = id;
    refreshCheckMark(selectedSlot_);
}

void FormUpgrade::askVideo() {
    UIBase* video = findChildByName("bt20");
    // Taken from the button itself: a second tap finds it off.
    if (currentTab_ != kPlaneTab || !video || !video->isEnableUserTouch()) return;
    // Switched off before the video is requested. showVideoButton or the "NetWork_change" listener
    // can turn it on again when a video is ready.
    video->setEnableUserTouch(false);
    setLook(video, 1);
    ADs::getInstance()->showReward_AD(MovieType::UnPlane);
}

void FormUpgrade::onVideoWatched() {
    refreshCurWatchAdCount();
    gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
    forms::trackLater("FihgtUnlockVideo_click");
}

void FormUpgrade::refreshCurWatchAdCount() {
    ENG_LOGI("-----video2");
    GameData* data = gameData();
    data->setWatchVideoCount(1);
    // The videos count for the plane of the video unlock, whichever item or tab is shown, and
    // its last video unlocks it even where the list does not show its badge.
    int row = -1;
    // Keeps the first match in show order; the `row < 0` test makes later rows of the same type
    // irrelevant.
    for (int r : planeShowOrder())
        if (row < 0 && planes()->getUnlockType(r) == kVideoPlaneType) row = r;
    const int id = row < 0 ? -1 : realIdOf(row);
    if (id < 0) return;
    // On the wingman tabs items_ holds wingmen, so a plane slot would point at the wrong item. The
    // -1 leaves `item` null and the counting goes on without a badge.
    const int slot = currentTab_ == kPlaneTab ? slotOfPlane(id) : -1;
    UIBase* item =
        slot >= 0 && slot < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(slot)] : nullptr;
    UIBase* count = child(item, "tb36");
    UIBase* badge = child(item, "or31");
    if (data->watchVideoCount <= 0) {
        setShown(badge, false);
        // With 1 video left, this one brings the count to 0 and unlocks the plane. The ownership
        // test keeps further videos from unlocking it and announcing the reward again.
        if (!owns(id)) {
            data->setPlaneUnclock(id);
            data->extraRewardMultiple = planes()->getStarsNum(row);
            data->extraRewardFromPlane = true;
            data->setRewardTypeAndNum(static_cast<int>(RewardType::ShowPlane0) + row, 1);
            ui()->popUpFormByName("DB_AD");
        }
    } else if (count && badge) {
        setText(count, std::to_string(data->watchVideoCount));
    }
    // refreshPlaneShowUI reads selectedSlot_ as a plane slot, which holds only on the plane tab.
    if (currentTab_ == kPlaneTab) refreshPlaneShowUI();
    ENG_LOGI("-----video3");
}

// ---- the purchase listener --------------------------------------------------------------------

void FormUpgrade::onPaid(int bill) {
    const bool wingmanTab = currentTab_ != kPlaneTab;
    // Bills are sorted by what has to be redrawn. This group changes nothing in the list or the
    // panel beyond the red dots.
    if (bill == 0 || (bill >= 3 && bill <= 7)) {
        refreshRedPoint();
    } else if (bill >= 9 && bill <= 11) {
        refreshRedPoint();
        if (wingmanTab) refreshLeftWingmanShowUI();
    } else if ((bill >= 12 && bill <= 14) || bill == 21 || bill == 22) {
        if (wingmanTab) {
            refreshLeftWingmanShowUI();
            // Only a wingman now owned on this side loses its lock.
            const size_t at = static_cast<size_t>(selectedSlot_);
            // The range test must stay ahead of test(at): a negative slot has already become a
            // huge index in `at`, and short-circuiting keeps it from being used.
            if (selectedSlot_ >= 0 && selectedSlot_ < WingmanManager::kWingmanCount &&
                (currentTab_ == kLeftTab ? wingmen_->leftUnlocked : wingmen_->rightUnlocked).test(at))
                refreshLuck(selectedSlot_);
        }
        refreshRedPoint();
    } else if ((bill >= 17 && bill <= 20) || bill == 28) {
        if (wingmanTab) return;
        // Maps the bill to a real plane id: 17, 18 and 19 give 8, 9 and 10, while 20 gives 11 and
        // 28 gives 13.
        const int plane = bill == 28 ? 13 : bill == 20 ? 11 : bill - 9;
        const int slot = slotOfPlane(plane);
        if (slot < 0) return;
        // The selection moves to the bought plane before the refresh, which takes its plane from
        // selectedSlot_. The lock and the selected look then follow the same slot.
        selectedSlot_ = slot;
        refreshPlaneShowUI();
        refreshLuck(slot);
        refreshLeftWingmanBtn(slot);
        refreshRedPoint();
    }
}

}  // namespace zelmo
