/*
 * Resolves particle names to definition files and keeps the maps read from them. The list is
 * parsed as a whole and replaces the old one only when it is sound; both loading routes empty list
 * and cache first, so a failed load leaves nothing behind. Lookups fill the cache on demand, keyed
 * by file path, so two names for one file share a map.
 */
#include "zelmoCore/ParticleDataManager.h"

#include "engine/platform/FileUtils.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "ParticleDataManager";
}

bool ParticleListFile::parse(std::string_view text, ParticleListFile& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, ParticleListFile& list, Problem& problem) {
        const auto* items = getArray(doc, "particles", problem);
        if (!items) return;
        for (const auto& p : items->GetArray()) {
            std::string name = getString(p, "name", problem);
            std::string file = getString(p, "file", problem);
            if (problem.any()) return;
            if (name.empty() || file.empty()) {
                problem.set("a particle needs a name and a file");
                return;
            }
            // The name is copied rather than moved because the message below still needs it when
            // the insertion is refused.
            if (!list.particles.emplace(name, std::move(file)).second) {
                problem.set("particle \"" + name + "\" twice");
                return;
            }
        }
    });
}

void ParticleDataManager::clear() {
    list_ = {};
    // This ends the life of maps handed out by reference earlier, so callers must not hold one
    // across a reload.
    cache_.clear();
}

bool ParticleDataManager::initWithFile(const std::string& path) {
    clear();
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool ParticleDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    return zelmo_json::parseOrLog(kWho, source, text, list_, &ParticleListFile::parse);
}

std::string ParticleDataManager::getParticleFile(const std::string& name) const {
    auto it = list_.particles.find(name);
    return it == list_.particles.end() ? name : it->second;
}

const eng::ValueMap& ParticleDataManager::getParticleValueMapBy(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        eng::ValueMap map;
        auto* files = eng::FileUtils::getInstance();
        // A named file is read through the hooked read alone (it may ship only as a twin);
        // the plist reader logs a missing or damaged one.
        if (path.empty())
            zelmo_json::logProblem(kWho, path, "particle definition not found");
        else
            map = files->getValueMapFromFile(path);
        // A failed read is cached too, as an empty map, so the file is not tried or logged again
        // until clear(). Adding further entries to a std::map does not move this one, so the
        // returned reference stays valid until then.
        it = cache_.emplace(path, std::move(map)).first;
    }
    return it->second;
}

const eng::ValueMap& ParticleDataManager::getParticleValueMapByName(const std::string& name) {
    return getParticleValueMapBy(getParticleFile(name));
}
