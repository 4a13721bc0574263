#include "shell/BridgeTrack.h"

#include "engine/base/Log.h"

// Placeholder until the bridge call lands: the event is only logged.
void callBridgeTrackEvent(const std::string& name, const std::string& params) {
    ENG_LOGD("trackEvent %s [%s]", name.c_str(), params.c_str());
}
