// Feeds arbitrary bytes to the wave-scene reader: it must answer or refuse, never crash or over-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "zelmoCore/SceneDataManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneDataManager m;
    if (m.loadFromText(text, "fuzz")) {
        for (int i = -1; i <= m.getObjectCount(); ++i)
            for (int p = -1; p < 40; ++p) (void)m.getObjectBaseInfo(i, p);
        m.setObjectBaseInfo(0, 300, 1);
        m.setObjectBaseInfo(0, 12, 1);
    }
    return 0;
}
