// Feeds arbitrary bytes to the resource list reader: it lists paths or nothing, never crashes,
// and every kept path lands in one of the five listed kinds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "shell/FrameLoader.h"
#include "shell/ResourceManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourceManager* resources = ResourceManager::getInstance();
    resources->clear();
    resources->loadResourceConfigText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    size_t listed = 0;
    for (int kind : {FrameLoader::kParticle, FrameLoader::kMusic, FrameLoader::kPng, FrameLoader::kJpg,
                     FrameLoader::kSkeleton})
        listed += resources->getList(kind).size();
    if (listed != resources->getResourceCount()) __builtin_trap();
    return 0;
}
