// Feeds arbitrary bytes to the sound list reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/SoundPlayer.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SoundListFile file;
    std::string why;
    (void)SoundListFile::parse(text, file, why);
    return 0;
}
