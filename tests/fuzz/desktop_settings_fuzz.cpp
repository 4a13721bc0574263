// Feeds arbitrary bytes to the desktop bridge's settings reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
// The desktop bridge is part of the host program, not of a library.
#include "host/DesktopBridge.cpp"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DesktopBridge bridge;
    if (bridge.loadSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) {
        (void)bridge.getConfig(11);
        (void)bridge.getRemoteConfigInt("level_starttype");
        (void)bridge.me();
    }
    return 0;
}
