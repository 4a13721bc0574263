/*
 * Offers jewels for watching a rewarded video and pays them once the video is reported as watched.
 * The tap files a request with VideoPayout and then shows the ad; the answer comes back as a named
 * refresh function, in which the form claims its request and pays. The tip id is copied when the
 * form is built, because the shared one can change while the ad runs.
 */
#include "shell/FormPopTips3.h"

#include <utility>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "engine/director/Director.h"
#include "shell/ADs.h"
#include "common/BridgeTrack.h"
#include "shell/ScreenSupport.h"
#include "shell/VideoPayout.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

// The same name is used for the request, the claim and the refresh function; they only meet if it
// is identical in all three.
constexpr const char* kVideoEvent = "RewardAD_extra";

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

// Tips other than 32 and 52 have no event; the null result makes trackLater do nothing.
const char* analyticsOf(int tip, bool click) {
    if (tip == 32) return click ? "FightUpgradeVideo_click" : "FightUpgradeVideo_show";
    if (tip == 52) return click ? "WingmanUpgradeVideo_click" : "WingmanUpgradeVideo_show";
    return nullptr;
}

// Keeps only the pointer until the queued call runs, so the text must outlive it. The literals
// from analyticsOf do.
void trackLater(const char* event) {
    if (!event) return;
    later([event] { callBridgeTrackEvent(event, "default,default"); });
}

}  // namespace

FormPopTips3::FormPopTips3(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    // Must precede initUIStatus, which takes the text and the event from this copy.
    ownTipId_ = gameData()->tipId;
    initUIStatus();
}

void FormPopTips3::initUIStatus() {
    // With a multiple of 3 the offer is 6 jewels; onVideoPaid uses the same formula for the
    // payment.
    const int amount = 2 * gameData()->extraRewardMultiple;
    if (auto* text = findChildByName<UIRichTextSimple>("", "tb2"))
        text->setString(screens::plainTipText(ownTipId_));
    auto* amountLabel = findChildByName<UILabelTTF>("", "tb5");
    if (amountLabel) amountLabel->setString(amount);

    auto* button = findChildByName<UIAniBox>("", "bt3");
    UIBase* mark = findChildByName("or6");
    UIBase* offline = findChildByName("tb6");
    if (!button || !mark || !offline) return;

    // The show event is sent only when a video is ready. Without one the button is disabled but
    // the amount stays visible; offline, the amount and its icon are hidden as well.
    if (bridge::isNetworkConnected()) {
        if (bridge::hasRewardAd("freevideo"))
            trackLater(analyticsOf(ownTipId_, false));
        else
            disableVideoButton();
    } else {
        offline->setVisible(true);
        disableVideoButton();
        if (amountLabel) amountLabel->setVisible(false);
        if (UIBase* coin = findChildByName("or5")) coin->setVisible(false);
    }

    button->setTouchEndCallback([this](UIBase*) {
        later<FormPopTips3>(this, [](FormPopTips3* self) {
            // Disabled first, so a second tap cannot file another request while the ad is on its
            // way.
            self->disableVideoButton();
            // The request is filed before the ad is shown, so it is already there when the answer
            // arrives.
            VideoPayout::getInstance()->ask(kVideoEvent, self);
            ADs::getInstance()->showReward_AD(MovieType::Extra);
        });
    });

    SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName(kVideoEvent, this, [this] {
        // The refresh is called by name, not by form, so the claim decides whether the video was
        // this form's; if it fails, nothing is paid.
        if (VideoPayout::getInstance()->claim(kVideoEvent, this)) onVideoPaid();
    });
}

void FormPopTips3::disableVideoButton() {
    if (auto* button = findChildByName<UIAniBox>("", "bt3")) {
        button->setAnimationIDByEditorAniID(1, 0);
        button->setEnableUserTouch(false);
    }
}

void FormPopTips3::onVideoPaid() {
    disableVideoButton();
    GameData* data = gameData();
    data->setDailyNumManager(DailyTaskType::WatchAds, 1);
    const int amount = 2 * data->extraRewardMultiple;
    SingletonT<ECOManager>::getInstance()->plusJewel(amount);
    // The reward is recorded before "dailybox" opens, so that pop-up can find it.
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), amount);
    SingletonT<UIManager>::getInstance()->popUpFormByName("dailybox");
    trackLater(analyticsOf(ownTipId_, true));
}

}  // namespace zelmo
