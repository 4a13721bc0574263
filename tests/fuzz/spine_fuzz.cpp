// Feeds arbitrary bytes to the skeleton file reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/Spine.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SpineFile file;
    std::string why;
    if (SpineFile::parse(text, file, why))
        for (const auto& [name, d] : file.animations) (void)file.durationOf(name);
    return 0;
}
