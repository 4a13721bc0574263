// Property-list text read as particle links and as hero-particle effects: both readers must
// take whatever the dictionary holds without crashing, and answer every id they were given.
#include <cstddef>
#include <cstdint>

#include "battle/HeroParticles.h"
#include "battle/ParticleLinker.h"
#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ValueMap dict;
    if (!eng::plist::parseDictionary(reinterpret_cast<const char*>(data), size, dict, "fuzz")) return 0;
    zelmo::ParticleLinker links;
    links.initWithDictionary(dict);
    for (int id = -1; id < 4; ++id) {
        (void)links.getLinkedGroupParticles(id);
        (void)links.getBulletParticles(id);
    }
    zelmo::HeroParticles::initParticlesWithDictionary(dict);
    const int count = static_cast<int>(zelmo::HeroParticles::getEffectCount());
    for (int id = 0; id <= count + 1; ++id) (void)zelmo::HeroParticles::getParticles(id);
    return 0;
}
