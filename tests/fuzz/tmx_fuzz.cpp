// TMX text into a tile map's sizes, layers and object groups, each object read as the level
// maps read it.
#include <cstddef>
#include <cstdint>

#include "engine/platform/TMXReader.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::TMXMapInfo info;
    if (!eng::tmx::parse(reinterpret_cast<const char*>(data), size, info, "fuzz")) return 0;
    float sum = info.pixelSize().height;
    for (const eng::TMXObjectGroupInfo& group : info.objectGroups)
        for (const eng::Value& object : group.objects)
            for (const auto& [key, value] : object.asValueMap())
                sum += value.asFloat() + static_cast<float>(key.size());
    return sum == 0.5f ? 1 : 0;
}
