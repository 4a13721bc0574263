/*
 * Runs the title screen and takes the platform side's answers about ads and payments. The
 * constructor installs both handlers, binds the start button and then starts one of two progress
 * runs: a timed one after a language change, otherwise the real resource preload. Both runs end in
 * setReady(true), which unlocks the button. A payment result is settled first, then its goods are
 * granted, and its price goes on to the spend tracking. That path is static and works on the
 * shared game data, so it needs no living form.
 */
#include "shell/FormLogo.h"

#include <string>
#include <utility>

#include "common/BridgeTrack.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "shell/BillGrant.h"
#include "shell/LoadResourceProcessor.h"
#include "shell/NewGameStateManager.h"
#include "shell/videoADManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace zelmo {

namespace {

constexpr const char* kShortProgressKey = "shortProgress";

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

}  // namespace

FormLogo::FormLogo(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));

    later([] {
        // Captures nothing, so the callback stays valid after the form that installed it is gone.
        ZelmoSDK::adclosedCallback_ = [](int kind, const std::string& /*text*/) {
            ENG_LOGI("11111----%d", kind);
            if (kind == 1) videoADManager::getInstance()->getFullADTypeCallBack();
        };
    });

    installPaymentHandler();

    startButton_ = findChildByName("bt3");
    if (startButton_) {
        startButton_->setTouchEndCallback([](UIBase*) {
            later([] {
                SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
                    NewGameStateManager::GameState::MainMenu, NewGameStateManager::TransSenceState::None,
                    false, nullptr);
            });
        });
    }
    readyLabel_ = findChildByName("tb3");
    bar_ = findChildByName<UIProgressBar>("", "or2");

    GameData* data = gameData();
    // The flag is used up here, so the next title screen preloads the resources again.
    if (data->languageChanged) {
        data->languageChanged = false;
        runShortProgress();
    } else {
        loadReasource();
    }
}

// Uses the label and the bar without a null check; both progress runs test them before the first
// call. The start button is optional.
void FormLogo::setReady(bool ready) {
    readyLabel_->setVisible(ready);
    bar_->setVisible(!ready);
    if (startButton_) startButton_->setEnableUserTouch(ready);
}

void FormLogo::runShortProgress() {
    if (!readyLabel_ || !bar_) return;
    setReady(false);
    schedule(
        [this](float) {
            // The step count doubles as the percentage. Step 99 still returns, step 100 stops the
            // schedule and unlocks the button, so the run lasts about 100 * 0.03 = 3 seconds.
            ++stepCount_;
            bar_->setPercent(static_cast<float>(stepCount_), false);
            if (stepCount_ <= 99) return;
            unschedule(kShortProgressKey);
            setReady(true);
        },
        kShortStepSeconds, kShortProgressKey);
}

void FormLogo::loadReasource() {
    if (!readyLabel_ || !bar_) return;
    auto* processor = new LoadResourceProcessor();
    // The form may be gone before the list is done (a scene torn down): weak, then.
    const UIWeakRef weak = getWeakRef();
    processor->progress = [weak](float percent) {
        if (auto* form = static_cast<FormLogo*>(weak.get())) form->bar_->setPercent(percent, false);
    };
    processor->finished = [weak] {
        if (auto* form = static_cast<FormLogo*>(weak.get())) form->setReady(true);
    };
    // Comes before start(), so that it cannot undo a finished call made from inside start().
    setReady(false);
    processor->start();
}

void FormLogo::installPaymentHandler() {
    ZelmoSDK::paymentCallback_ = &FormLogo::onPaymentResult;
    // The waiting results move into a local list, and the clear() after it guarantees an empty
    // source, which a move alone does not promise.
    auto early = std::move(ZelmoSDK::pendingPaymentResults_);
    ZelmoSDK::pendingPaymentResults_.clear();
    // Next tick, like any payment result, so their pop-ups open over a finished screen.
    for (const auto& [result, billId] : early) {
        ENG_LOGI("payment result %d for bill %d handled now that the handler is installed", result, billId);
        // Both values are copied into the lambda, because the local list is gone when the queued
        // call runs.
        later([result = result, billId = billId] { onPaymentResult(result, billId); });
    }
}

void FormLogo::onPaymentResult(int result, int billId) {
    // The request's close and the goods it pays for are saved as one: a crash leaves the
    // request open for the platform side's next delivery, or the goods granted.
    eng::UserDefault::Batch batch;
    // A result that answers no purchase this app asked for changes nothing.
    if (!BillGrant::settle(result, billId)) return;
    // The request is already settled at this point, so a result other than 0 closes it without
    // goods or tracking.
    if (result != 0) {
        ENG_LOGI("payment for bill %d not completed (result %d)", billId, result);
        return;
    }
    // The reward pop-up lists this purchase's goods only.
    gameData()->pendingRewards.clear();
    float price = 0.f;
    if (billId >= BillGrant::kFirstBill && billId <= BillGrant::kLastBill)
        price = BillGrant::grant(billId);
    else
        ENG_LOGW("payment for unknown bill %d grants nothing", billId);
    sdkTrackEvent(price);
}

// The upper bounds are inclusive: level 10 gives "Pay1", 11 gives "Pay2", 78 gives "Pay7" and 79
// gives "Pay8".
const char* FormLogo::firstPayEventOf(int topLevel) {
    if (topLevel <= 0) return nullptr;
    if (topLevel <= 10) return "Pay1";
    if (topLevel <= 20) return "Pay2";
    if (topLevel <= 30) return "Pay3";
    if (topLevel <= 40) return "Pay4";
    if (topLevel <= 50) return "Pay5";
    if (topLevel <= 60) return "Pay6";
    if (topLevel <= 78) return "Pay7";
    return "Pay8";
}

void FormLogo::sdkTrackEvent(float priceUsd) {
    later([priceUsd] {
        GameData* data = gameData();
        if (data->isFirstPay) {
            if (const char* event = firstPayEventOf(data->normalTopLevel))
                callBridgeTrackEvent(event, "default,default");
            data->setIsFirstPay(false);
        }
        // Once the 20 dollar event is out, the spend is no longer added up either.
        if (data->userPayDot) return;
        data->setUserPayCount(priceUsd);
        if (data->userPay_count >= kPay20Dollars) {
            callBridgeTrackEvent("pay_20usd");
            data->setUserPayDot(true);
        }
    });
}

void FormLogo::saveDayAndWeek() {
    const std::tm today = eng::Clock::localTime();
    // Neither number is padded: Wednesday the 5th gives "5:3".
    gameData()->setDayAndWeek(std::to_string(today.tm_mday) + ":" + std::to_string(today.tm_wday));
}

}  // namespace zelmo
