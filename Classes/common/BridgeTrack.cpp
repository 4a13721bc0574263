#include "common/BridgeTrack.h"

#include "zelmoCore/PlatformBridge.h"

// One definition for every subsystem; a platform side without trackEvent makes this a no-op.
void callBridgeTrackEvent(const std::string& name, const std::string& params) {
    PlatformBridge::get()->trackEvent(name, params);
}
