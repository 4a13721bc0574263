// Property-list text into values, and those values read as a sprite sheet.
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ValueMap dict;
    if (eng::plist::parseDictionary(reinterpret_cast<const char*>(data), size, dict, "fuzz")) {
        (void)eng::plist::writeDictionary(dict);
        auto* frames = eng::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithDictionary(dict, nullptr, "fuzz.plist");
        frames->removeSpriteFrames();
        // No director runs frames here, so the pool is drained by hand.
        eng::AutoreleasePool::current().clear();
    }
    eng::ValueVector list;
    eng::plist::parseArray(reinterpret_cast<const char*>(data), size, list, "fuzz");
    return 0;
}
