/*
 * Offers a revive for free, coins, jewels or a video while a countdown runs, and ends the run when
 * the countdown reaches zero or the player gives up. The constructor registers the ad and tip
 * events, chooses the offers from the mode and the deaths so far, and starts the clock last. Every
 * outcome passes through reviveHero or endRun, which both set settled_ and stop the clock. The
 * handlers test settled_ first, so one death cannot be both revived and ended. Taking an offer
 * stops the clock, and after a failed payment or video an event starts it again.
 */
#include "forms/battle/FormRevive.h"

#include <string>
#include <utility>

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/PlayerM.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "shell/ADs.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "revive";
constexpr int kCoinTip = 56;
constexpr int kJewelTip = 1;
constexpr int kFirstJewelPrice = 5;
constexpr int kLaterJewelPrice = 10;
constexpr int kLevelsPerChapter = 6;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
DungeonManager* dungeon() {
    return SingletonT<DungeonManager>::getInstance();
}
// Look and touch change together: look 0 goes with a button that reacts, look 1 with one that does
// not.
void setButton(UIBase* button, bool on) {
    forms::setLook(button, on ? 0 : 1);
    if (button) button->setEnableUserTouch(on);
}

// The deaths of this run so far, the one just counted included.
int deathsOfRun(int mode) {
    GameData* data = gameData();
    switch (static_cast<BattleMode>(mode)) {
        case BattleMode::Normal: {
            const int level = dungeon()->normalLevelIndex;
            // Story levels count from 1 and sit one slot lower, so level 3 reads
            // normalLevelDeaths[2]. An index out of range gives 0, which initUIStatus treats like
            // a repeated death, not a first one.
            return level >= 1 && level <= GameData::kNormalLevelCount ? data->normalLevelDeaths[level - 1]
                                                                      : 0;
        }
        case BattleMode::Boss: {
            const int level = dungeon()->bossLevelIndex;
            // Unlike the story levels, the boss index is used as the slot itself, so 0 is valid
            // here.
            return level >= 0 && level <= GameData::kBossLevelCount ? data->bossLevelDeaths[level] : 0;
        }
        case BattleMode::Endless:
            return data->endlessDeathCount;
        case BattleMode::Challenge:
        case BattleMode::Arena:
            return data->competitiveDeathCount;
    }
    return 0;
}

}  // namespace

using forms::setShown;
using forms::setText;

FormRevive::FormRevive(CustomControlCreateFuncParameters&& params) {
    // Mode and countdown are set before initUIStatus, which reads both to choose the offers and to
    // fill the bar.
    mode_ = gameData()->battleMode;
    countdown_ = kCountdownStart;
    initWith(std::move(params));
    // Wraps a method so that an event arriving after the outcome is ignored; a second reward
    // event, for example, does not revive the hero twice.
    auto whileUnsettled = [this](void (FormRevive::*work)()) {
        return [this, work] {
            if (!settled_) (this->*work)();
        };
    };
    ui()->registerUIRefreshFunctionWithName("RewardAD_revive", this,
                                            whileUnsettled(&FormRevive::onVideoReward));
    ui()->registerUIRefreshFunctionWithName("FullAD_revive", this,
                                            whileUnsettled(&FormRevive::onVideoReward));
    ui()->registerUIRefreshFunctionWithName("RewardAD_reviveFail", this,
                                            whileUnsettled(&FormRevive::resumeCountdown));
    ui()->registerUIRefreshFunctionWithName("refreshReviveDownTime", this,
                                            whileUnsettled(&FormRevive::resumeCountdown));
    initUIStatus();
    fillHeader();
    startCountdown();
}

FormRevive::~FormRevive() = default;

void FormRevive::initUIStatus() {
    UIBase* free = findChildByName("bt5");
    UIBase* coins = findChildByName("bt1");
    UIBase* jewels = findChildByName("bt2");
    UIBase* video = findChildByName("bt3");
    UIBase* coinPrice = findChildByName("tb2");
    UIBase* jewelPrice = findChildByName("tb3");
    countdownBar_ = findChildByName<UIProgressBar>("", "or14");
    if (countdownBar_) countdownBar_->setPercent(countdown_, false);

    // The offers are wired only when the layout has all of these controls, which is why bindOffers
    // may use bt5, bt1 and bt2 without null checks.
    if (free && coins && jewels && video && coinPrice && jewelPrice && findChildByName("or16") &&
        findChildByName("tb10")) {
        GameData* data = gameData();
        // On story level 1 at difficulty 0 the revive is free at every death, because this test
        // comes before the death count. Elsewhere the first death offers coins, 5 jewels or a
        // video; any other count offers 10 jewels, plus the video while videoReviveUsed is unset.
        if (mode_ == static_cast<int>(BattleMode::Normal) && dungeon()->normalLevelIndex == 1 &&
            data->levelDifficulty == 0) {
            setShown(free, true);
            setShown(coins, false);
            setShown(jewels, false);
            setShown(video, false);
            jewelPrice_ = 0;
        } else if (deathsOfRun(mode_) == 1) {
            setShown(free, false);
            setShown(coins, true);
            setShown(jewels, true);
            setShown(video, true);
            setText(coinPrice, std::to_string(kCoinPrice));
            setText(jewelPrice, std::to_string(kFirstJewelPrice));
            jewelPrice_ = kFirstJewelPrice;
        } else {
            setShown(free, false);
            setShown(coins, false);
            setShown(jewels, true);
            setShown(video, !data->videoReviveUsed);
            setText(jewelPrice, std::to_string(kLaterJewelPrice));
            jewelPrice_ = kLaterJewelPrice;
        }
        // Must follow the branches above, as bindOffers copies jewelPrice_ into the jewel button's
        // callback.
        bindOffers();
        if (video->isVisible()) bindVideo(video);
        video->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen(this, [](FormRevive* form) {
                if (form->settled_) return;
                // The clock stands still while the ad is up. The result comes back as an event: a
                // reward event leads to onVideoReward, "RewardAD_reviveFail" to resumeCountdown.
                form->stopCountdown();
                setButton(form->findChildByName("bt3"), false);
                ADs::getInstance()->showReward_AD(MovieType::Revive);
            });
        });
    }
    // Outside the block above, so giving up works even in a layout that lacks some of the offers.
    if (UIBase* giveUp = findChildByName("bt4")) {
        giveUp->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormRevive* form) { form->endRun(); }); });
    }
}

void FormRevive::bindOffers() {
    findChildByName("bt5")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen(this, [](FormRevive* form) {
            // Tested inside the posted work, since another tap or the countdown may have settled
            // the run after this button was touched.
            if (form->settled_) return;
            form->stopCountdown();
            ui()->removePopUpFormByName(kSelf);
            form->reviveHero();
        });
    });
    findChildByName("bt1")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen(this, [](FormRevive* form) {
            if (form->settled_) return;
            const bool enough = eco()->coins >= kCoinPrice;
            if (enough) eco()->plusCoin(-kCoinPrice);
            form->payAndRevive(enough, kCoinTip);
        });
    });
    const int price = jewelPrice_;
    findChildByName("bt2")->setTouchEndCallback([this, price](UIBase*) {
        forms::postWhileOpen(this, [price](FormRevive* form) {
            if (form->settled_) return;
            // The exact price is enough: at a price of 10, a balance of 10 pays and 9 brings up
            // the tip. The price is taken here, before payAndRevive closes the form.
            const bool enough = eco()->jewels >= price;
            if (enough) eco()->plusJewel(-price);
            form->payAndRevive(enough, kJewelTip);
        });
    });
}

void FormRevive::bindVideo(UIBase* video) {
    UIBase* online = findChildByName("tb5");
    UIBase* offline = findChildByName("tb10");
    // Three cases: offline swaps the labels and disables the button until "NetWork_change"
    // arrives; online without a loaded ad just disables it; with an ad ready the button stays as
    // it is and the showing is tracked.
    if (!bridge::isNetworkConnected()) {
        setShown(online, false);
        setShown(offline, true);
        setButton(video, false);
        ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
            setShown(findChildByName("tb10"), false);
            setButton(findChildByName("bt3"), true);
            setShown(findChildByName("tb5"), true);
        });
    } else if (!bridge::hasRewardAd("freevideo")) {
        setButton(video, false);
    } else {
        forms::trackLater("SurviveVideo_show");
    }
}

void FormRevive::payAndRevive(bool paid, int shortTip) {
    stopCountdown();
    if (!paid) {
        // The countdown waits for the tip: its button fires "refreshReviveDownTime".
        gameData()->tipId = shortTip;
        ui()->popUpFormByName("poptips3");
        return;
    }
    ui()->removePopUpFormByName(kSelf);
    reviveHero();
}

// reviveHero comes first because it sets settled_, which blocks further reward events.
// videoReviveUsed then hides the video in the repeated-death branch of initUIStatus; the
// first-death branch shows it regardless.
void FormRevive::onVideoReward() {
    reviveHero();
    gameData()->videoReviveUsed = true;
    ui()->removePopUpFormByName(kSelf);
    gameData()->setDailyNumManager(DailyTaskType::WatchAds, 1);
    forms::trackLater("SurviveVideo_click");
}

// The step is scaled by dt, so the countdown lasts equally long at any frame rate. endRun
// unschedules this update.
void FormRevive::update(float dt) {
    countdown_ -= kCountdownPerSecond * dt;
    if (countdownBar_) countdownBar_->setPercent(countdown_, false);
    if (countdown_ <= 0.f) endRun();
}

void FormRevive::startCountdown() {
    scheduleUpdate();
    counting_ = true;
}

void FormRevive::stopCountdown() {
    unscheduleUpdate();
    counting_ = false;
}

void FormRevive::resumeCountdown() {
    // The countdown goes on from the value it stopped at; nothing here refills it.
    if (settled_) return;
    startCountdown();
}

void FormRevive::endRun() {
    if (settled_) return;
    // Set before any form opens, so a tap or event that follows finds the run already settled.
    settled_ = true;
    stopCountdown();
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Arena:
            gameData()->uploadIsArena = 1;
            ui()->popUpFormByName("upload");
            return;
        case BattleMode::Challenge:
            // A challenge run opens no form from here; it is marked as over on the battle layer,
            // if there is one, and in GameData.
            if (GameLayer* layer = GameLayer::getCurrent()) layer->timeUp = true;
            gameData()->challengeRunOver = true;
            return;
        case BattleMode::Normal:
        case BattleMode::Boss:
        case BattleMode::Endless:
            ui()->popUpFormByName("defeat");
            return;
    }
    ENG_LOGW("revive: battle mode %d has no end of run", mode_);
}

void FormRevive::reviveHero() {
    settled_ = true;
    stopCountdown();
    const PlayerM* record = SingletonT<PlayerM>::getInstance();
    // Copied into locals so that the work posted below needs neither this form nor the record.
    const int plane = record->diedPlaneId;
    const int fireLevel = record->diedFireLevel;
    bool timer = false;
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Normal: {
            const int level = dungeon()->normalLevelIndex;
            // In story mode the timer resumes just on every sixth level: 12 % 6 is 0 and resumes
            // it, 13 does not. The test for level > 0 keeps out index 0, which would also divide
            // evenly.
            timer = level > 0 && level % kLevelsPerChapter == 0;
            break;
        }
        case BattleMode::Boss:
        case BattleMode::Endless:
        case BattleMode::Challenge:
            timer = true;
            break;
        case BattleMode::Arena:
            break;
    }
    GameLayer* layer = GameLayer::getCurrent();
    if (timer && layer) layer->resumeUpdateTime();
    later([plane, fireLevel] {
        // The layer is looked up again when the work runs, because the one seen above may be gone
        // by then.
        if (GameLayer* current = GameLayer::getCurrent()) current->reviveHero(plane, fireLevel);
    });
}

// This layout contributes the control names; PlayerHeader does the filling and the wiring of the
// store buttons.
void FormRevive::fillHeader() {
    PlayerHeader::Config config;
    config.nameLabel = "tb6";
    config.avatar = "or9";
    config.coinLabel = "tb8";
    config.jewelLabel = "tb7";
    config.storeButtons = {{"bt6", 0}, {"bt7", 1}};
    PlayerHeader header(this, config);
    header.fill();
    header.bindStoreButtons();
}

}  // namespace zelmo
