/*
 * Combines the daily video budget kept in GameData with the ad state reported by the platform
 * bridge, and shows the result on whichever controls a form has. The budget and the cool-down are
 * not part of offer(), so a caller has to check left() and coolingDown() itself.
 */
#include "forms/store/ShopVideoOffer.h"

#include "data/GameData.h"
#include "engine/platform/Clock.h"
#include "forms/FormSupport.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo {

namespace {
GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
}  // namespace

void ShopVideoControls::setButton(bool on) const {
    if (!button) return;
    button->setEnableUserTouch(on);
    // Only a UIAniBox changes its look; another kind of control just gains or loses touch.
    if (auto* look = dynamic_cast<UIAniBox*>(button)) look->setAnimationIDByEditorAniID(on ? 0 : 1, 0);
}

void ShopVideoControls::showOffer(bool countdownEnded) const {
    switch (ShopVideoOffer::offer()) {
        case ShopVideoOffer::Offer::Ready:
            // The count and the note keep their visibility here and in the next case; after an
            // offline spell it takes showNetwork(true, ...) to swap them back.
            setButton(true);
            forms::trackLater(countdownEnded ? "ShopVideo_show" : "ShowVideoShopAD");
            break;
        case ShopVideoOffer::Offer::NoVideo:
            setButton(false);
            break;
        case ShopVideoOffer::Offer::Offline:
            showNetwork(false, false);
            break;
    }
}

void ShopVideoControls::showNetwork(bool online, bool buttonOn) const {
    if (count) count->setVisible(online);
    if (offline) offline->setVisible(!online);
    setButton(buttonOn);
}

int ShopVideoOffer::left() {
    return gameData()->shopWatchAdCount;
}

int ShopVideoOffer::elapsed() {
    return gameData()->getShopWatchADRemianTime();
}

std::string ShopVideoOffer::countText() {
    return Tools::string_format("(%d/%d)", left(), kDailyVideos);
}

std::string ShopVideoOffer::countdownText() {
    // Fits only while coolingDown() holds: 100 s after a video 1700 s remain, but from 1800 s on
    // the difference is zero or negative.
    return Tools::string_format("(%d/%d)\n%s", left(), kDailyVideos, Tools::toTime(kCooldownSeconds - elapsed()));
}

ShopVideoOffer::Offer ShopVideoOffer::offer() {
    // The network is checked first, so being offline wins over a missing video and the form can
    // show its note.
    if (!bridge::isNetworkConnected()) return Offer::Offline;
    return bridge::hasRewardAd("freevideo") ? Offer::Ready : Offer::NoVideo;
}

void ShopVideoOffer::spend() {
    gameData()->setShopWatchADCount();
    gameData()->setShopStartWatchADTime(eng::Clock::now());
}

}  // namespace zelmo
