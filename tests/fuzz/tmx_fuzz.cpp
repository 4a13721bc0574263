// TMX text into a tile map's sizes, layers and object groups, each object read as the level
// maps read it. What follows a NUL byte is the text of every template the map names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/platform/TMXReader.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, '\0', size);
    const size_t mapSize = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
    const std::string templateText =
        nul ? std::string(text + mapSize + 1, size - mapSize - 1) : std::string();
    const eng::tmx::FileReader readFile = [&](const std::string&, std::string& out) {
        out = templateText;
        return nul != nullptr;
    };
    eng::TMXMapInfo info;
    if (!eng::tmx::parse(text, mapSize, info, "maps/fuzz.tmx", readFile)) return 0;
    float sum = info.pixelSize().height;
    for (const eng::TMXObjectGroupInfo& group : info.objectGroups)
        for (const eng::Value& object : group.objects)
            for (const auto& [key, value] : object.asValueMap())
                sum += value.asFloat() + static_cast<float>(key.size());
    return sum == 0.5f ? 1 : 0;
}
