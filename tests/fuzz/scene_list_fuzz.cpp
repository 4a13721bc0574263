// Feeds arbitrary bytes to the scene list reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneCommonDataManager m;
    if (m.loadFromText(text, "fuzz"))
        for (const auto& [id, name] : m.getData().scenes) (void)m.getObjectClassAIID(id);
    return 0;
}
