/*
 * Sends full-screen and rewarded ad requests to the platform bridge as posted work, so callers
 * return before the bridge is asked. Both kinds stamp lastAdTime, but only showAds obeys the gap:
 * a rewarded video is not held back, yet it delays the next full-screen ad.
 */
#include "shell/ADs.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/Clock.h"
#include "common/BridgeTrack.h"
#include "common/DcUtil.h"
#include "shell/videoADManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"

double ADs::now() {
    return static_cast<double>(eng::Clock::nowMillis()) * 0.001;
}

void ADs::markRequestTime() {
    lastAdTime = now();
}

void ADs::showAds(const char* tag, float /*unused*/) {
    // A request inside the gap is dropped, not queued, and leaves the stamp alone.
    if (now() - lastAdTime < fullAdGap) return;
    callBridgeTrackEvent("ad_full", "default,default");
    DcUtil::onEvent("ad_full");
    lastAdTime = now();
    // Copied: the tag is only promised to live until the call returns.
    zelmo::later([placement = std::string(tag ? tag : "")] { bridge::showFullAd(placement); });
}

bool ADs::showReward_AD(MovieType movie) {
    lastAdTime = now();
    adPending = true;
    zelmo::later([movie] {
        const int n = ++ZelmoSDK::rewardIndex_;
        // Stored before the bridge receives the number, so even an immediate result finds its
        // listener.
        ZelmoSDK::rewardListenersWithBool_[n] = [movie](bool success) {
            ADs::getInstance()->adPending = false;
            videoADManager::getInstance()->getVideoTypeCallBack(movie, success);
        };
        bridge::showRewardAd("freevideo", n);
    });
    return true;
}
