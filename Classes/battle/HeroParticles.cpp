#include "battle/HeroParticles.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "weapons/HeroParticleFiles.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {
// Held by a singleton, so it goes with the others at shutdown.
struct EffectTable {
    std::vector<std::vector<std::string>> effects;
};
}  // namespace

std::vector<std::vector<std::string>>& HeroParticles::table() {
    return SingletonT<EffectTable>::getInstance()->effects;
}

bool HeroParticles::initParticlesWithFile(const char* path) {
    initParticlesWithDictionary(eng::FileUtils::getInstance()->getValueMapFromFile(path ? path : ""));
    eng::logf(eng::LogLevel::Info, "HeroParticles: %s: %zu effects", path ? path : "", table().size());
    return true;
}

void HeroParticles::initParticlesWithDictionary(const eng::ValueMap& root) {
    HeroParticleFiles::install(&HeroParticles::getParticles);
    auto& effects = table();
    // A second read replaces the first, so ids always count from the file read last.
    effects.clear();
    const auto list = root.find("particles");
    if (list == root.end() || list->second.getType() != eng::Value::Type::VECTOR) return;
    for (const eng::Value& item : list->second.asValueVector()) {
        std::vector<std::string> files;
        if (item.getType() == eng::Value::Type::MAP) {
            const eng::ValueMap& entry = item.asValueMap();
            const auto f = entry.find("files");
            if (f != entry.end() && f->second.getType() == eng::Value::Type::VECTOR)
                for (const eng::Value& name : f->second.asValueVector()) files.push_back(name.asString());
        }
        effects.push_back(std::move(files));  // the position is the id, so bad entries stay as empty ones
    }
}

const std::vector<std::string>& HeroParticles::getParticles(int id) {
    static const std::vector<std::string> none;
    const auto& effects = table();
    if (id < 1 || static_cast<size_t>(id) > effects.size()) return none;
    return effects[static_cast<size_t>(id) - 1];
}

size_t HeroParticles::getEffectCount() {
    return table().size();
}

}  // namespace zelmo
