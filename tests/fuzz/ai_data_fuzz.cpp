// Feeds arbitrary bytes to the AI data reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/AIDataManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AIDataManager m;
    if (m.loadFromText(text, "fuzz"))
        for (const auto& [id, r] : m.getAll()) (void)m.getAIParam(id, static_cast<int>(r.params.size()));
    return 0;
}
