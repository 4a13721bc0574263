// The hub's one-second timers (online gift, wheel, box, store video, the super-gift window and
// pause, the airdrop), the offer buttons they show and hide, and the red dots.
#include <bitset>

#include "data/AchievementManager.h"
#include "data/DailyTaskManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/VipBuff.h"
#include "data/WingmanManager.h"
#include "data/tables/RDPlaneTables.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "forms/hub/FormMainMenu.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"

namespace zelmo {

namespace {

// The plane pack "bt24" moves up by this when the super-gift entry "bt23" goes and down by it when
// the entry returns. The moves are relative, so they have to stay paired.
constexpr float kPackShift = 200.f;
constexpr int kTopUpgradeLevel = 9;  // a wingman at a higher level has nothing left to upgrade
constexpr int kUnlockByStars = 3;

void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

void setText(UIBase* control, const std::string& text) {
    if (auto* label = dynamic_cast<UILabelBase*>(control)) label->setString(text);
}

}  // namespace

bool FormMainMenu::playerStateExists() {
    return SingletonT<GameData>::hasInstance();
}

// The player state is tested when the work runs, not when it is posted. Work should go through the
// `self` it is handed and capture plain values only.
void FormMainMenu::post(std::function<void(FormMainMenu*)> work) {
    later<FormMainMenu>(this, [work = std::move(work)](FormMainMenu* self) {
        if (playerStateExists()) work(self);
    });
}

// A tick that returns true ends its timer; one skipped for lack of player state leaves it running.
// `key` is kept as a bare pointer, so pass only strings that outlive the timer, like the constants
// of the class. Callers that need a result at once run their check before starting the timer.
void FormMainMenu::startTimer(const char* key, const std::function<bool()>& tick) {
    // Scheduling a running key would only change its interval and keep the old tick.
    if (isScheduled(key)) unschedule(key);
    schedule(
        [this, key, tick](float) {
            if (playerStateExists() && tick()) unschedule(key);
        },
        1.0f, key);
}

void FormMainMenu::startCountdowns() {
    startOnlineGiftCountdown();
    startLotteryCountdown();
    startBoxCountdown();
    startSuperGift();
    initRewardAd();
    startShopVideoCountdown();
}

// ---- Online gift, wheel, box, store video -------------------------------------------------

void FormMainMenu::restoreOnlineTime() {
    // Works once per raised flag: the saved time is put back and the flag cleared, so later calls
    // don't rewind the online time. Both the countdown and the red dot call this, since either may
    // read the time first.
    if (!data_->onlineTimeRestore) return;
    data_->setOnlineTime(data_->saveOnlineTime);
    data_->onlineTimeRestore = false;
}

// True means the gift is due and the countdown over. Without the label it returns false, so the
// timer keeps running.
bool FormMainMenu::onlineGiftTick() {
    UIBase* label = findChildByName("tb18");
    if (!label) return false;
    restoreOnlineTime();
    // With a gift time of 300 and 240 passed, 60 is shown; at 300 the label goes blank and the
    // dots are re-evaluated.
    const int remaining = data_->onlineGiftTime - data_->getPassedTime();
    if (remaining <= 0) {
        setText(label, "");
        showRedPoint();
        return true;
    }
    setText(label, Tools::toTime(remaining));
    return false;
}

void FormMainMenu::startOnlineGiftCountdown() {
    if (data_->onlineGiftIndex > 5) return;
    if (isScheduled(kOnlineTimer)) unschedule(kOnlineTimer);
    // A gift that is already due is handled here and needs no timer.
    if (onlineGiftTick()) return;
    startTimer(kOnlineTimer, [this] { return onlineGiftTick(); });
}

void FormMainMenu::refreshLotteryCoolDown() {
    // A buff value of 600 leaves 3600 - 600 = 3000. The running timer reads the field on each
    // tick, so a changed buff takes effect as soon as showRedPoint refreshes it.
    lotteryCoolDown_ = kCoolDown - data_->getVipBuffAddValue(VipBuff::WheelCooldown);
}

void FormMainMenu::refreshBoxCoolDown() {
    boxCoolDown_ = kCoolDown - data_->getVipBuffAddValue(VipBuff::BoxCooldown);
}

void FormMainMenu::startLotteryCountdown() {
    // With either flag set the wheel's dot "or19" is decided without the cool-down, so there is
    // nothing to wait for.
    if (data_->lotteryfreespin || data_->lotterywatchvideo) return;
    refreshLotteryCoolDown();
    startTimer(kLotteryTimer, [this] {
        if (data_->getLotteyTime() < lotteryCoolDown_) return false;
        showRedPoint();
        return true;
    });
}

void FormMainMenu::startBoxCountdown() {
    // A positive count already lights "or18", whatever the cool-down says.
    if (data_->debriscount > 0) return;
    refreshBoxCoolDown();
    startTimer(kBoxTimer, [this] {
        // The value is used as time gone by, not time left: with a cool-down of 3000, 2999 keeps
        // waiting and 3000 ends the timer.
        if (data_->getNormalBoxRemianTime() < boxCoolDown_) return false;
        showRedPoint();
        return true;
    });
}

void FormMainMenu::startShopVideoCountdown() {
    if (data_->shopWatchAdCount == kShopVideos) return;
    if (data_->getShopWatchADRemianTime() >= kShopVideoPause) {
        showRedPoint();
        return;
    }
    startTimer(kShopVideoTimer, [this] {
        if (data_->getShopWatchADRemianTime() < kShopVideoPause) return false;
        showRedPoint();
        return true;
    });
}

// ---- Super-gift pack and plane pack ---------------------------------------------------------

bool FormMainMenu::planePackPlanesOwned() const {
    const auto& owned = data_->planeunclockstatus;
    return owned.test(8) && owned.test(9) && owned.test(10);
}

// The visibility is tested now, the move happens on the next tick. The button is looked up again
// by then, as the pointer found here may no longer hold. A hidden pack is not moved.
void FormMainMenu::movePlanePack(float dy) {
    UIBase* pack = findChildByName("bt24");
    if (!pack || !pack->isVisible()) return;
    post([dy](FormMainMenu* self) {
        if (UIBase* button = self->findChildByName("bt24")) button->setPositionY(button->getPositionY() + dy);
    });
}

void FormMainMenu::startSuperGift() {
    UIBase* superPack = findChildByName("bt23");
    // Until every part is bought the pack alternates between window and pause. The first tick runs
    // at once: true means the window was over and the pause timer has been started.
    if (!data_->superGift.all()) {
        if (planePackPlanesOwned()) show(findChildByName("bt24"), false);
        if (superGiftWindowTick()) return;
        // False from the tick can also mean that "tb24" is missing, so the window is tested again
        // before its timer starts.
        if (saved::elapsed32(eng::Clock::now(), data_->superGiftTime) < kSuperGiftWindow)
            startTimer(kSuperGiftTimer, [this] { return superGiftWindowTick(); });
        return;
    }
    if (!superPack) return;
    show(superPack, false);
    if (planePackPlanesOwned())
        show(findChildByName("bt24"), false);
    else
        movePlanePack(kPackShift);
}

// Shows the time left, or closes the window and hands over to the pause timer. True tells the
// caller that the window has ended.
bool FormMainMenu::superGiftWindowTick() {
    UIBase* label = findChildByName("tb24");
    if (!label) return false;
    const int64_t now = eng::Clock::now();
    // Saved times keep only their low 32 bits: differences go through the wrap-safe one.
    const int64_t remaining = kSuperGiftWindow - saved::elapsed32(now, data_->superGiftTime);
    bool ended = false;
    // After 172000 seconds 800 remain; at 172800 the window closes.
    if (remaining <= 0) {
        show(findChildByName("bt23"), false);
        movePlanePack(kPackShift);
        if (isScheduled(kSuperGiftTimer)) unschedule(kSuperGiftTimer);
        // 0 means no pause is on record. A stamp already there is kept, so opening the hub during
        // a pause doesn't begin it anew.
        if (data_->superGiftShowNeedDay == 0) data_->setSuperGiftShowTime(now);
        startSuperGiftPause();
        ended = true;
    }
    setText(label, Tools::toTime(static_cast<int>(remaining)));
    return ended;
}

void FormMainMenu::startSuperGiftPause() {
    // The tick never asks to be stopped: superGiftPauseTick removes this timer itself when it
    // reopens the window.
    startTimer(kSuperGiftPauseTimer, [this] {
        superGiftPauseTick();
        return false;
    });
}

void FormMainMenu::superGiftPauseTick() {
    const int64_t now = eng::Clock::now();
    // The pause lasts as long as the window. A pack bought completely in the meantime stays
    // hidden.
    if (saved::elapsed32(now, data_->superGiftShowNeedDay) >= kSuperGiftWindow && !data_->superGift.all()) {
        show(findChildByName("bt23"), true);
        movePlanePack(-kPackShift);
        // Clearing the pause stamp lets the next window end write a new one. The window's start
        // must be renewed before its timer runs, or the first tick would find the old window
        // expired and close it again.
        data_->setSuperGiftShowTime(0);
        data_->setSuperGiftTime(now);
        unschedule(kSuperGiftPauseTimer);
        startTimer(kSuperGiftTimer, [this] { return superGiftWindowTick(); });
    }
    setText(findChildByName("tb24"), "");
}

void FormMainMenu::stopSuperGiftTimers() {
    // Either phase may be running at the time of purchase. A window timer left alive would shift
    // the plane pack a second time when it ran out.
    for (const char* key : {kSuperGiftTimer, kSuperGiftPauseTimer})
        if (isScheduled(key)) unschedule(key);
}

void FormMainMenu::onSuperGiftBought() {
    UIBase* superPack = findChildByName("bt23");
    if (!superPack || !data_->superGift.all()) return;
    show(superPack, false);
    movePlanePack(kPackShift);
    stopSuperGiftTimers();
}

void FormMainMenu::onPlanePackBought() {
    UIBase* pack = findChildByName("bt24");
    if (!pack || !planePackPlanesOwned()) return;
    pack->setVisible(false);
    showRedPoint();
}

void FormMainMenu::onHalloweenGiftBought() {
    UIBase* seasonal = findChildByName("bt28");
    if (!seasonal || !data_->halloweenGift.all()) return;
    seasonal->setVisible(false);
    if (!planePackPlanesOwned()) show(findChildByName("bt24"), true);
}

// ---- Airdrop ----------------------------------------------------------------------------------

bool FormMainMenu::rewardAdCheck() {
    // 0 is a stamp never written: long ago, also once the 32-bit difference from it has wrapped.
    if (data_->mainRewardTime != 0 &&
        saved::elapsed32(eng::Clock::now(), data_->mainRewardTime) < kAirdropPause)
        return false;
    show(findChildByName("bt27"), true);
    show(findChildByName("or40"), true);
    return true;
}

void FormMainMenu::initRewardAd() {
    show(findChildByName("bt27"), false);
    show(findChildByName("or40"), false);
    // Done here because the returns below skip startTimer, which would otherwise replace an old
    // timer.
    if (isScheduled(kRewardAdTimer)) unschedule(kRewardAdTimer);
    // Once the day's airdrops are used up, the entry stays hidden and nothing polls for it.
    if (data_->mainRewardCount >= kAirdropsPerDay) return;
    if (rewardAdCheck()) return;
    startTimer(kRewardAdTimer, [this] { return rewardAdCheck(); });
}

// ---- Red dots -------------------------------------------------------------------------------

bool FormMainMenu::canUpgradeWingman(bool right) {
    const WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    // A negative id is an empty slot, which has its own dots, "or21" and "or22".
    if ((right ? wingmen->rightWingmanId : wingmen->leftWingmanId) < 0) return false;
    const auto& unlocked = right ? wingmen->rightUnlocked : wingmen->leftUnlocked;
    const auto& levels = right ? wingmen->rightLevels : wingmen->leftLevels;
    RunDataManager* tables = SingletonT<RunDataManager>::getInstance();
    RDWingmanIDData* table = tables->getTable<RDWingmanIDData>();
    const int stars = SingletonT<GameData>::getInstance()->normalStarCount;
    // Looks at every wingman of this side, not just the equipped one; the first that can be
    // unlocked or upgraded settles the answer.
    for (int i = 0; i < WingmanManager::kWingmanCount; ++i) {
        if (!unlocked.test(static_cast<std::size_t>(i))) {
            if (table->getUnlockType(i) == kUnlockByStars && stars >= table->getUnlockNeedCount(i))
                return true;
            continue;
        }
        const int level = levels[static_cast<std::size_t>(i)];
        if (level > kTopUpgradeLevel) continue;
        // Chip types map to counters from 7 on: type 9 uses counter 2, type 6 gives -1 and is
        // skipped below, before it can index the counts.
        const int counter = table->getUpgrateChipType(i) - 7;
        if (counter < 0 || counter >= WingmanManager::kChipCounterCount) {
            // Shared by both sides and kept between calls, so a bad table row is logged once per
            // wingman and not on every refresh of the dots.
            static std::bitset<WingmanManager::kWingmanCount> logged;
            if (!logged.test(static_cast<std::size_t>(i))) {
                logged.set(static_cast<std::size_t>(i));
                ENG_LOGW("Mainmenu: wingman %d names chip type %d, which has no counter", i, counter + 7);
            }
            continue;
        }
        // The growth value is a percentage, multiplied in before the integer division: 15 chips at
        // 150 give 2250 / 100 = 22, rounded down.
        const int need = table->getUpgrateChipCount(i) *
                         tables->getTable<RDWingmanGrowUpData>()->getChipNeedPer(level) / 100;
        // Counter 0 tops up the wingman's own chips: 12 of its type and 10 in counter 0 meet a
        // need of 22.
        const int have = wingmen->chipCounts[static_cast<std::size_t>(counter)] + wingmen->chipCounts[0];
        if (have >= need) return true;
    }
    return false;
}

void FormMainMenu::showRedPoint() {
    // The condition is a callable so that it runs only when the dot exists; a missing control also
    // skips the refreshes some conditions make.
    auto dot = [this](const char* name, auto&& condition) {
        if (UIBase* control = findChildByName(name)) control->setVisible(condition());
    };
    dot("or23", [this] { return data_->isCanShowPoint(); });
    // The empty-slot flags come from fillWingmanSlot, so onFlyInEnd sets the slots before it
    // refreshes the dots.
    dot("or21", [this] { return leftSlotEmpty_; });
    dot("or31", [] { return canUpgradeWingman(false); });
    dot("or22", [this] { return rightSlotEmpty_; });
    dot("or32", [] { return canUpgradeWingman(true); });
    dot("or16", [this] { return !data_->hassignintoday; });
    dot("or34", [this] { return !data_->sevenDaySign || data_->showSevenDayRed; });
    dot("or17", [] {
        DailyTaskManager* tasks = SingletonT<DailyTaskManager>::getInstance();
        return tasks->checkShowRedPoint() ||
               SingletonT<AchievementManager>::getInstance()->checkShowRedPoint() ||
               tasks->canShowAccButton();
    });
    dot("or39", [this] { return data_->showCommunityRed; });
    dot("or20", [this] {
        // The dots can be evaluated before the countdown's first tick, so the saved time is
        // restored here too.
        restoreOnlineTime();
        return data_->onlineGiftIndex != 6 && data_->getPassedTime() >= data_->onlineGiftTime;
    });
    dot("or19", [this] {
        // The order matters: a free spin lights the dot, a pending video keeps it dark, and only
        // then does the cool-down count.
        if (data_->lotteryfreespin) return true;
        if (data_->lotterywatchvideo) return false;
        refreshLotteryCoolDown();
        return data_->getLotteyTime() >= lotteryCoolDown_;
    });
    dot("or18", [this] {
        // The box cool-down is refreshed first because the test below compares against it, also
        // when no box timer was started.
        refreshBoxCoolDown();
        return data_->debriscount > 0 || data_->epicboxcount > 0 || data_->shopWatchAdCount == kShopVideos ||
               data_->getNormalBoxRemianTime() >= boxCoolDown_ ||
               data_->getShopWatchADRemianTime() >= kShopVideoPause;
    });
}

}  // namespace zelmo
