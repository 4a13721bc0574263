/*
 * Counts seconds on from the total kept in GameData, writes the count back at intervals, and stops
 * its own timer once the half hour is reached and reported.
 */
#include "shell/TimeObject.h"

#include "common/BridgeTrack.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/Later.h"

namespace zelmo {

namespace {
constexpr const char* kTickKey = "playTime";
}

TimeObject::~TimeObject() {
    ENG_LOGD("---------------");
}

bool TimeObject::init() {
    if (!Node::init()) return false;
    playedSeconds_ = SingletonT<GameData>::getInstance()->userGameTime;
    schedule([this](float dt) { tick(dt); }, 1.0f, kTickKey);
    return true;
}

void TimeObject::tick(float /*dt*/) {
    const int before = playedSeconds_;
    const int ticksBefore = ticks_;
    ++playedSeconds_;
    ++ticks_;
    GameData* data = SingletonT<GameData>::getInstance();
    // Tests the count from before the increment: a stored 1799 ends on the first tick, which makes
    // it 1800. Any higher stored value ends there too.
    if (before >= kHalfHourSeconds - 1) {
        unschedule(kTickKey);
        data->setHalfHourDot(true);
        // Straight to the bridge: without trackEvent the report is dropped, the flag stays set.
        zelmo::later([] { callBridgeTrackEvent("played_half_hour"); });
        return;
    }
    // The fifth tick sees 4 here, saves and starts again from 0.
    if (ticksBefore >= kSaveEveryTicks - 1) {
        ticks_ = 0;
        data->setUserGameTime(playedSeconds_);
    }
}

}  // namespace zelmo
