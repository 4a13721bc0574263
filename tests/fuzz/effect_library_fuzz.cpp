// Feeds arbitrary bytes to the effect library reader: it must read them whole or refuse them,
// never crash, hang or read past the data.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "effects/ExtendParticleDataManager.h"
#include "engine/base/Log.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ExtendParticleDataManager m;
    if (m.initWithData(data, size, "fuzz"))
        for (const auto& [path, set] : m.getLibrary().particleDatas)
            for (int type = 0; type < ExtendParticleData::TIMELINE_TYPE_COUNT; ++type) {
                ExtendParticleData::TimeLineChecker c;
                c.bind(set.getTimeLineByType(static_cast<ExtendParticleData::TimeLineType>(type)));
                (void)c.getTimeLineValue(0.5f, set.duration);
            }
    return 0;
}
