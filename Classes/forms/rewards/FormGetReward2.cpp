/*
 * Lists the pending rewards and offers a coin bonus for a video on top of them. A tap on the video
 * button locks it, files a request with VideoPayout and starts the video; the bonus is paid later,
 * when one of two events arrives and the claim succeeds. Payment replaces this pop-up with
 * "dailybox", while closing it without the bonus runs the shared close chain. The network events
 * switch the offer on and off while it is open.
 */
#include "forms/rewards/FormGetReward2.h"

#include <utility>

#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/rewards/FormGetReward.h"
#include "forms/rewards/RewardList.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "DB_AD";
constexpr RewardListLayout kRows{kSelf, "or3", "or4", "or6", "tb4", true};
constexpr const char* kVideoEvent = "RewardAD_extra";
constexpr const char* kFullAdEvent = "FullAD_extra";

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}


}  // namespace

FormGetReward2::FormGetReward2(CustomControlCreateFuncParameters&& params) {
    registerRowTemplate(kRows);
    initWith(std::move(params));
    initUiStatus();
}

void FormGetReward2::initUiStatus() {
    GameData* data = gameData();
    auto* bonus = findChildByName<UILabelBase>("", "tb6");
    if (bonus) bonus->setString(data->extraRewardMultiple * kCoinsPerMultiple);

    // The list and the video offer are set up only when all their controls exist. The close button
    // and the payout events below do not depend on this.
    const bool complete = findChildByName<UIFlowLayoutPanel>("", "or3") && findChildByName("bt1") &&
                          findChildByName<UIAniBox>("", "bt3") && bonus && findChildByName("tb7") &&
                          findChildByName("or12") && findChildByName("or10");
    if (complete) {
        listPendingRewards(this, kRows);
        data->pendingRewards.clear();

        // With a video ready the controls keep the look of the layout. Online without a video, the
        // button is locked but the bonus stays visible; offline, the bonus gives way to "tb7".
        const bool online = bridge::isNetworkConnected();
        const bool ready = online && bridge::hasRewardAd("freevideo");
        if (ready)
            forms::trackLater(data->extraRewardFromPlane ? "FightUnlockVideo_show" : "WingmanUnlockVideo_show");
        else
            setVideoOffered(online, false);
        ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] { setVideoOffered(true, true); });
        ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] { setVideoOffered(false, false); });

        findChildByName("bt3")->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormGetReward2>(this, [](FormGetReward2* self) {
                // A second tap of the same frame finds the button locked by the first.
                UIBase* button = self->findChildByName("bt3");
                if (!button || !button->isEnableUserTouch()) return;
                self->lockVideoButton();
                // The request is filed before the video starts, so it is in place when the reward
                // event comes. The handler below claims with the same event name and pop-up.
                VideoPayout::getInstance()->ask(kVideoEvent, self);
                ADs::getInstance()->showReward_AD(MovieType::Extra);
            });
        });
    }

    if (UIBase* close = findChildByName("bt1"))
        close->setTouchEndCallback([](UIBase*) { later([] { FormGetReward::runCloseChain(false); }); });

    ui()->registerUIRefreshFunctionWithName(kVideoEvent, this, [this] {
        // The order matters: a pop-up no longer open stops before claim is called, so it neither
        // pays nor uses up the request.
        if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(kVideoEvent, this)) payVideoBonus(false);
    });
    // The full-screen ad pays the same bonus; the flag changes only the log line and the tracked
    // event.
    ui()->registerUIRefreshFunctionWithName(kFullAdEvent, this, [this] {
        if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(kFullAdEvent, this)) payVideoBonus(true);
    });
}

void FormGetReward2::setVideoOffered(bool online, bool ready) {
    auto* button = findChildByName<UIAniBox>("", "bt3");
    if (!button) return;
    // Look and touch change together: 0 is the live button, 1 the locked one.
    button->setAnimationIDByEditorAniID(ready ? 0 : 1, 0);
    button->setEnableUserTouch(ready);
    if (UIBase* offline = findChildByName("tb7")) offline->setVisible(!online);
    for (const char* name : {"tb6", "or10"})
        if (UIBase* control = findChildByName(name)) control->setVisible(online);
}

// Locks the button alone; unlike setVideoOffered it leaves the bonus text and the offline notice
// as they are.
void FormGetReward2::lockVideoButton() {
    if (auto* button = findChildByName<UIAniBox>("", "bt3")) {
        button->setAnimationIDByEditorAniID(1, 0);
        button->setEnableUserTouch(false);
    }
}

void FormGetReward2::payVideoBonus(bool fullAd) {
    if (fullAd) ENG_LOGI("-----fullAd");
    GameData* data = gameData();
    // The count and the coins are saved as one.
    eng::UserDefault::Batch batch;
    // Closes this pop-up before "dailybox" opens in its place.
    ui()->removePopUpFormByName(kSelf);
    data->setDailyNumManager(DailyTaskType::WatchAds, 1);
    // The same product the constructor wrote into "tb6", so the player gets the amount shown: a
    // multiple of 3 pays 3 * kCoinsPerMultiple.
    const int coins = data->extraRewardMultiple * kCoinsPerMultiple;
    SingletonT<ECOManager>::getInstance()->plusCoin(coins);
    // The reward pop-up lists the bonus alone.
    data->pendingRewards.clear();
    // Must precede the opening of "dailybox", which reads the list while it is built.
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), coins);
    ui()->popUpFormByName("dailybox");
    const bool plane = data->extraRewardFromPlane;
    if (fullAd)
        forms::trackLater(plane ? "FightUnlockVideo_click" : "WingmanUnlockVideo_click");
    else
        forms::trackLater(plane ? "FihgtUnlockVideo_click" : "WingmanUnlockVideo_click");
}

}  // namespace zelmo
