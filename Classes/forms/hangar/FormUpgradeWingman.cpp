// The hangar's wingman panel, for both sides: details, unlock with jewels or coins, the two
// wingmen sold for real money, the chip level-up, equip and unequip.
//
// As on the plane panel, every step reads the state again when its posted work runs.
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/hangar/HangarSupport.h"
#include "forms/store/Purchases.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace zelmo {

using namespace hangar;

namespace {

constexpr int kChipsShortTip = 5;
constexpr int kStarsShortTip = 14;
constexpr int kWingmanTopTip = 52;
constexpr int kSevenDayWingmanRow = 53;
// A wingman whose table link has this value gets the chip counter and bars filled; for the others
// showWingmanChips is skipped.
constexpr int kChipLink = 5;
constexpr int kUniversalChipGoods = 7;

// The panel methods pass selectedSlot_ through here before it indexes the unlock bits and level
// arrays. A slot outside the range is logged and the caller stops.
bool validWingman(int index) {
    if (index >= 0 && index < WingmanManager::kWingmanCount) return true;
    ENG_LOGE("upgrade: wingman %d is outside 0-%d", index, WingmanManager::kWingmanCount - 1);
    return false;
}
// The chip counter of a wingman's chip kind, or -1 (logged) for a kind outside counters 1-8.
int chipCounter(int index) {
    // Goods kind 8 gives counter 1 and kind 15 gives counter 8. Kind 7, the universal chip, would
    // give 0 and is refused, because counter 0 is the shared pool that levelUpWingman spends
    // separately.
    const int kind = wingmanTable()->getUpgrateChipType(index) - 7;
    if (kind >= 1 && kind < WingmanManager::kChipCounterCount) return kind;
    ENG_LOGE("upgrade: wingman %d upgrades with chip kind %d, which no counter holds", index, kind);
    return -1;
}
// The base count is scaled by a percentage for the level. Multiplying before dividing loses only
// the last fraction: 5 chips at 130 percent give 650 / 100 = 6, where dividing first would give 5.
int chipNeed(int index, int level) {
    return wingmanTable()->getUpgrateChipCount(index) *
           SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanGrowUpData>()->getChipNeedPer(level) /
           100;
}
// Only wingmen 6 and 7 have bills.
int billOf(int index) {
    if (index == 6) return static_cast<int>(BillId::Wingman6);
    if (index == 7) return static_cast<int>(BillId::Wingman7);
    // Zero means no bill. The refresh tests it before showing the buy button and buyWingman before
    // sending a request.
    return 0;
}

}  // namespace

// Repaints the details for the selected slot. Unlocking and levelling up end here too, so
// everything is worked out from the stored state and nothing is passed in about what changed.
void FormUpgrade::refreshLeftWingmanShowUI() {
    setButtonVisible();
    const int index = selectedSlot_;
    if (!validWingman(index)) return;
    const size_t at = static_cast<size_t>(index);
    // Any tab but the left one counts as the right side here, while the step methods below accept
    // just the two wingman tabs.
    const bool right = currentTab_ != kLeftTab;
    const GameData* data = gameData();
    const bool unlocked = (right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(at);
    const int level = right ? wingmen_->rightLevels[at] : wingmen_->leftLevels[at];
    const int maxLevel = wingmanTable()->getUpgrateMaxLevel(index);
    // A star count for unlock types 0, 3 and 4, but the whole-dollar part of the price for type 2:
    // a value of 4 is shown as "$ 4.99". The difference `missing` therefore has no meaning for
    // type 2.
    const int need = wingmanTable()->getUnlockNeedCount(index);
    UIBase* equip = findChildByName("bt9");
    UIBase* unequip = findChildByName("bt10");
    UIBase* condition = findChildByName("tb46");
    const int missing = need - data->normalStarCount;
    auto showPrices = [&] {
        showUnlockButtons(wingmanTable()->getBuyNeedDiamond(index), wingmanTable()->getBuyNeedGold(index));
    };

    if (unlocked) {
        // The two buttons exclude each other: unequip shows for the wingman in use, equip for
        // another. If either control is absent, neither is touched.
        if (equip && unequip) {
            equip->setVisible(index != inUseId_);
            unequip->setVisible(index == inUseId_);
        }
        UIBase* levelUp = findChildByName("bt19");
        if (levelUp && condition) {
            // Hidden at the table's maximum, where levelUpWingman would return without doing
            // anything.
            levelUp->setVisible(level < maxLevel);
            condition->setVisible(false);
        }
    } else {
        setShown(equip, false);
        setShown(unequip, false);
        // The unlock type decides how a locked wingman is offered: 0 and 3 by stars and then a
        // price, 2 for real money, 4 through the seven-day offer. Another type adds no offer.
        switch (wingmanTable()->getUnlockType(index)) {
            case 0:
            case 3:
                // Prices appear once the wingman may be bought and both buy buttons exist;
                // otherwise the text tells how many stars are lacking.
                if (judgeIsCanBuy(-1) && findChildByName("bt17") && findChildByName("bt18"))
                    showPrices();
                else
                    showStarsNeeded(missing);
                break;
            case 2:
                if (billOf(index) == 0) {
                    ENG_LOGE("upgrade: wingman %d is sold for money but has no bill; no buy button", index);
                } else if (UIBase* buy = findChildByName("bt14")) {
                    buy->setVisible(true);
                    setText(findChildByName("tb24"), Tools::string_format("$ %d.99", need));
                }
                setShown(condition, false);
                break;
            case 4:
                // The first argument is true just on the left side, for a player not marked as an
                // old user.
                showSevenDayOffer(!right && !data->isOldUser, kSevenDayWingmanRow, missing,
                                  wingmanTable()->getBuyNeedDiamond(index),
                                  wingmanTable()->getBuyNeedGold(index));
                break;
            default:
                break;
        }
    }

    UIBase* name = findChildByName("tb12");
    UIBase* levelText = findChildByName("tb30");
    UIBase* attack = findChildByName("tb14");
    UIBase* speed = findChildByName("tb15");
    UIBase* range = findChildByName("tb16");
    // All five labels must be present, or none of them is filled.
    if (name && levelText && attack && speed && range) {
        const int base = wingmanTable()->getBaseAttack(index);
        const int up = wingmanTable()->getAttackUp(index);
        setText(name, wingmanTable()->getWingmanName(index));
        setText(levelText, Tools::string_format("+%d", level));
        // Attack grows by a fixed step per level. Base 100 and step 20 at level 3 give "160 >>
        // 180"; at the maximum there is no next value, so the current one stands alone.
        setText(attack, level < maxLevel
                            ? Tools::string_format("%d >> %d", base + level * up, base + (level + 1) * up)
                            : std::to_string(base + level * up));
        setText(speed, wingmanTable()->getSpeedText(index));
        setText(range, wingmanTable()->getRangeText(index));
    }
    if (wingmanTable()->getUpgrateLink(index) == kChipLink) showWingmanChips(index, level, maxLevel);
    showChipIcon("or21", ownChipIcon_, wingmanTable()->getUpgrateChipType(index));
    showChipIcon("or22", universalChipIcon_, kUniversalChipGoods);
    refreshCurRole(findChildByName("tb13"));
}

// Shows the stock of chips against the cost of the next level, which levelUpWingman computes with
// the same chipNeed.
void FormUpgrade::showWingmanChips(int index, int level, int maxLevel) {
    auto* own = findChildByName<UIProgressBar>("", "tb28");
    auto* universal = findChildByName<UIProgressBar>("", "tb27");
    UIBase* count = findChildByName("tb31");
    // The top level has no next cost, so the method returns before a chip kind or need is looked
    // up.
    if (level >= maxLevel) {
        setText(count, "MAX");
        if (own && universal) {
            own->setPercent(100, false);
            universal->setPercent(100, false);
        }
        return;
    }
    const int kind = chipCounter(index);
    if (kind < 0) return;
    const int mine = wingmen_->chipCounts[static_cast<size_t>(kind)];
    const int shared = wingmen_->chipCounts[0];
    const int need = chipNeed(index, level);
    // The text adds both pools, while each bar shows its own share. With 6 own chips, 3 universal
    // ones and a need of 12 it reads "9/12" and the bars stand at 50 and 25 percent.
    setText(count, Tools::string_format("%d/%d", shared + mine, need));
    // A need of zero would divide by zero, so the bar is set to 0 instead.
    if (own) own->setPercent(need == 0 ? 0.f : static_cast<float>(mine * 100 / need), false);
    if (universal) universal->setPercent(need == 0 ? 0.f : static_cast<float>(shared * 100 / need), false);
}

// `icon` refers to the caller's member, so the new picture is remembered and the next call can
// remove it. Without that, each refresh would stack another picture in the holder.
void FormUpgrade::showChipIcon(const char* holderName, AniPlayer*& icon, int goods) {
    UIBase* holder = findChildByName(holderName);
    if (!holder) return;
    if (icon) icon->removeFromParent();
    icon = forms::fitPicture(
        holder, SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(goods));
}

// ---- wingman steps ----------------------------------------------------------------------------

void FormUpgrade::unlockWingman(bool jewels) {
    if (currentTab_ != kLeftTab && currentTab_ != kRightTab) return;
    const int index = selectedSlot_;
    if (!validWingman(index)) return;
    const bool right = currentTab_ == kRightTab;
    // A second posted tap finds the bit already set and ends here, before payUnlock could charge
    // again.
    if ((right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(static_cast<size_t>(index))) return;
    if (!judgeIsCanBuy(-1)) {
        // The tip names the stars still lacking: a need of 30 with 22 collected gives 8.
        showStarsShortTip(kStarsShortTip, screens::formattedTipText(
                                              kStarsShortTip, wingmanTable()->getUnlockNeedCount(index) -
                                                                  gameData()->normalStarCount));
        return;
    }
    {
        // Spans the payment and the unlock together, and its scope closes before the panel is
        // repainted.
        eng::UserDefault::Batch batch;
        // Payment comes before the unlock bit. When payUnlock returns false the method ends with
        // nothing unlocked and no repaint.
        if (!payUnlock(jewels, jewels ? wingmanTable()->getBuyNeedDiamond(index)
                                      : wingmanTable()->getBuyNeedGold(index)))
            return;
        if (right)
            wingmen_->setRightWingmanUnluck(index);
        else
            wingmen_->setWingmanUnclock(index);
    }
    refreshLeftWingmanShowUI();
    refreshLuck(index);
    refreshRedPoint();
    // The reward number is an offset from ShowWingman0, so the wingman entries of RewardType must
    // stay consecutive and in wingman order.
    showUnlocked(static_cast<int>(RewardType::ShowWingman0) + index, wingmanTable()->getWingmanStar(index),
                 false);
}

// Sends the purchase request and no more: the unlock bit is not set here and the panel is not
// repainted.
void FormUpgrade::buyWingman() {
    if (currentTab_ != kLeftTab && currentTab_ != kRightTab) return;
    const int index = selectedSlot_;
    if (!validWingman(index)) return;
    if ((currentTab_ == kRightTab ? wingmen_->rightUnlocked : wingmen_->leftUnlocked)
            .test(static_cast<size_t>(index)))
        return;
    const int bill = billOf(index);
    if (bill == 0) {
        ENG_LOGE("upgrade: wingman %d has no bill; nothing bought", index);
        return;
    }
    // The request keeps the hangar tab, which names the side the wingman is bought for.
    Purchases::request(bill);
}

// Raises the selected wingman by one level on the current side. Every check stands before the
// first write, so a refused step changes neither chips nor level.
void FormUpgrade::levelUpWingman() {
    if (currentTab_ != kLeftTab && currentTab_ != kRightTab) return;
    const int index = selectedSlot_;
    if (!validWingman(index)) return;
    const size_t at = static_cast<size_t>(index);
    const bool right = currentTab_ == kRightTab;
    if (!(right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(at)) return;
    const int level = right ? wingmen_->rightLevels[at] : wingmen_->leftLevels[at];
    if (level >= wingmanTable()->getUpgrateMaxLevel(index)) return;
    const int kind = chipCounter(index);
    if (kind < 0) return;
    // Taken from the level before the raise, so the cost is the one the panel displayed.
    const int need = chipNeed(index, level);
    const int own = wingmen_->chipCounts[static_cast<size_t>(kind)];
    const int universal = wingmen_->chipCounts[0];
    if (need > own + universal) {
        openTip("poptips3", kChipsShortTip);
        return;
    }
    GameData* data = gameData();
    {
        eng::UserDefault::Batch batch;
        if (right)
            wingmen_->setRightWingmanLevelLimit(index, -1);
        else
            wingmen_->setWingmanLevelLimit(index);
        // With a need of 10 and 14 own chips, the own counter gets -10. With 6 own and 5
        // universal, it gets -6 and the universal counter 6 - 10 = -4. The check on the sum above
        // ensures the universal chips cover the rest.
        if (own >= need) {
            wingmen_->setUpgrateChipCount(kind, -need);
        } else {
            // Every own chip first, the rest from the universal ones.
            wingmen_->setUpgrateChipCount(kind, -own);
            wingmen_->setUpgrateChipCount(0, own - need);
        }
        data->setDailyNumManager(DailyTaskType::UpgradeWingman, 1);
    }
    playUpgradeEffect();
    // `level` still holds the old value, so the new one is read back for the badge and the
    // top-level test.
    const int upgraded = right ? wingmen_->rightLevels[at] : wingmen_->leftLevels[at];
    // items_ may hold fewer entries than the slot number, hence the range test. The badge then
    // serves as a condition: without it the top-level tip below stays closed.
    UIBase* badge = at < items_.size() ? child(items_[at], "tb25") : nullptr;
    setLevelBadge(index, upgraded);
    refreshLeftWingmanShowUI();
    refreshRedPoint();
    // One level-up counts twice towards the daily task.
    data->setDailyNumManager(DailyTaskType::UpgradeWingman, 1);
    // The test is for equality, so the tip belongs to the very step that lands on the top level.
    if (badge && upgraded == kWingmanTopLevel) {
        // Stored before the dialog opens, so the value is in place by then.
        data->extraRewardMultiple = wingmanTable()->getWingmanStar(index);
        openTip("poptips_AD", kWingmanTopTip);
    }
    sdkTrackEvent();
}

// Swaps the two buttons directly instead of repainting the panel, since level, price and chips do
// not change.
void FormUpgrade::equipWingman() {
    if (currentTab_ != kLeftTab && currentTab_ != kRightTab) return;
    const int index = selectedSlot_;
    if (!validWingman(index)) return;
    const bool right = currentTab_ == kRightTab;
    if (!(right ? wingmen_->rightUnlocked : wingmen_->leftUnlocked).test(static_cast<size_t>(index))) return;
    setShown(findChildByName("bt9"), false);
    setShown(findChildByName("bt10"), true);
    if (right)
        wingmen_->setRightWingmanID(index);
    else
        wingmen_->setLeftWingmanID(index);
    // Both fields must follow the stored choice. The next refresh compares inUseId_ with the slot
    // and would bring back the wrong button if it were stale.
    selectedWingman_ = inUseId_ = index;
    refreshCheckMark(index);
}

// Stores -1 for the side, which stands for no wingman. No unlock check is needed to clear a
// choice, and repeating the step writes the same value.
void FormUpgrade::unequipWingman() {
    if (currentTab_ != kLeftTab && currentTab_ != kRightTab) return;
    setShown(findChildByName("bt9"), true);
    setShown(findChildByName("bt10"), false);
    if (currentTab_ == kRightTab)
        wingmen_->setRightWingmanID(-1);
    else
        wingmen_->setLeftWingmanID(-1);
    selectedWingman_ = inUseId_ = -1;
    // The slot is checked against the list before its item is used; an item without the mark is
    // passed over by setShown.
    if (selectedSlot_ >= 0 && selectedSlot_ < static_cast<int>(items_.size()))
        setShown(child(items_[static_cast<size_t>(selectedSlot_)], "or29"), false);
}

}  // namespace zelmo
