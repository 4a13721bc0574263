#include "forms/store/ShopVideoOffer.h"

#include "data/GameData.h"
#include "engine/platform/Clock.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"

namespace zelmo {

namespace {
GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
}  // namespace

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
    return Tools::string_format("(%d/%d)\n%s", left(), kDailyVideos, Tools::toTime(kCooldownSeconds - elapsed()));
}

ShopVideoOffer::Offer ShopVideoOffer::offer() {
    if (!bridge::isNetworkConnected()) return Offer::Offline;
    return bridge::hasRewardAd("freevideo") ? Offer::Ready : Offer::NoVideo;
}

void ShopVideoOffer::spend() {
    gameData()->setShopWatchADCount();
    gameData()->setShopStartWatchADTime(eng::Clock::now());
}

}  // namespace zelmo
