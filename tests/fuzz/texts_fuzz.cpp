// Feeds arbitrary bytes to the text table and language index reader: it must answer or refuse, never crash or
// over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MultiLanguageManager m;
    m.loadIndex(text, "fuzz");
    for (const auto& tag : m.getTags()) (void)m.textFileForTag(tag);
    if (m.loadTexts("EN", text, "fuzz"))
        for (const auto& [k, v] : m.getAllStrings()) (void)m.getString(k);
    return 0;
}
