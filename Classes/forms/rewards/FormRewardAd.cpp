/*
 * Offers a fixed sum of coins and jewels for a video. initVideoOffer sets the button by connection
 * and ad state, a tap registers a request with VideoPayout and shows the ad, and the reward event
 * leads to payAirdrop if the request can be claimed. Payment closes this pop-up and opens
 * "dailybox".
 */
#include "forms/rewards/FormRewardAd.h"

#include <utility>

#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "shell/ADs.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "engine/platform/Clock.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "JYB";
constexpr const char* kVideoEvent = "RewardAD_mainRewardAd";
constexpr const char* kFullAdEvent = "FullAD_mainRewardAd";

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

}  // namespace

// Either ad event can pay, but just the rewarded video is tracked as a click. The open check comes
// first, so a form that is no longer open does not call claim.
FormRewardAd::FormRewardAd(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initVideoOffer();
    ui()->registerUIRefreshFunctionWithName(kVideoEvent, this, [this] {
        if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(kVideoEvent, this)) {
            payAirdrop();
            forms::trackLater("AirdropVideo_click");
        }
    });
    ui()->registerUIRefreshFunctionWithName(kFullAdEvent, this, [this] {
        if (forms::isOpenPopUp(this) && VideoPayout::getInstance()->claim(kFullAdEvent, this)) payAirdrop();
    });
}

// A missing control ends the set-up before the tap handler and network hooks are attached. With an
// ad ready the layout's own look is kept.
void FormRewardAd::initVideoOffer() {
    if (!findChildByName<UIAniBox>("", "bt2") || !findChildByName("or8") || !findChildByName("tb6") ||
        !findChildByName("tb4"))
        return;
    const bool online = bridge::isNetworkConnected();
    const bool ready = online && bridge::hasRewardAd("freevideo");
    if (ready)
        forms::trackLater("AirdropVideo_Show");
    else
        setOffer(online, false);
    // A returning connection enables the button without asking again whether an ad is loaded.
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] { setOffer(true, true); });
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] { setOffer(false, false); });

    findChildByName("bt2")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormRewardAd>(this, [](FormRewardAd* self) {
            VideoPayout::getInstance()->ask(kVideoEvent, self);
            ADs::getInstance()->showReward_AD(MovieType::MainRewardAd);
        });
    });
}

// Two separate facts: online chooses between the texts, ready decides look and touch. Online
// without an ad shows the offer text with a button that cannot be pressed.
void FormRewardAd::setOffer(bool online, bool ready) {
    auto* button = findChildByName<UIAniBox>("", "bt2");
    if (!button) return;
    button->setAnimationIDByEditorAniID(ready ? 0 : 1, 0);
    button->setEnableUserTouch(ready);
    if (UIBase* offline = findChildByName("tb6")) offline->setVisible(!online);
    if (UIBase* offer = findChildByName("tb4")) offer->setVisible(online);
}

// Once the pop-up is removed, the rest works through data, eco and ui() and touches no member
// state; keep it that way, as the form has been taken down by then.
void FormRewardAd::payAirdrop() {
    GameData* data = SingletonT<GameData>::getInstance();
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    // The count, the time and the goods are saved as one.
    eng::UserDefault::Batch batch;
    ui()->removePopUpFormByName(kSelf);
    data->setDailyNumManager(DailyTaskType::WatchAds, 1);
    data->setMianRewardCount();
    data->setMianRewardTime(eng::Clock::now());
    // These two calls credit the goods; the entries recorded below are what "dailybox" lists.
    eco->plusCoin(kCoins);
    eco->plusJewel(kJewels);
    // Recorded without emptying the list: an earlier coin entry keeps its amount.
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), kCoins);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), kJewels);
    ui()->popUpFormByName("dailybox");
    ui()->callUIRefreshFunctionsWithName("showMianRewardAd");
}

}  // namespace zelmo
