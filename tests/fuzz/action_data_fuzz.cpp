// Feeds arbitrary bytes to the action data reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/ActionDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ActionDataFile file;
    std::string why;
    if (ActionDataManager::parse(text, file, why)) {
        for (const auto& [k, v] : file.ints) (void)v;
        (void)file.actions.size();
    }
    return 0;
}
