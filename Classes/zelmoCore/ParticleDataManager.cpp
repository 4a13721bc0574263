#include "zelmoCore/ParticleDataManager.h"

#include "engine/platform/FileUtils.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "ParticleDataManager";
}

bool ParticleListFile::parse(std::string_view text, ParticleListFile& out, std::string& why) {
    using namespace zelmo_json;
    Problem problem;
    rapidjson::Document doc;
    ParticleListFile list;
    if (zelmo_json::parse(doc, text, problem)) {
        if (const auto* items = getArray(doc, "particles", problem)) {
            for (const auto& p : items->GetArray()) {
                std::string name = getString(p, "name", problem);
                std::string file = getString(p, "file", problem);
                if (problem.any()) break;
                if (name.empty() || file.empty()) {
                    problem.set("a particle needs a name and a file");
                    break;
                }
                if (!list.particles.emplace(name, std::move(file)).second) {
                    problem.set("particle \"" + name + "\" twice");
                    break;
                }
            }
        }
    }
    if (problem.any()) {
        why = problem.what();
        return false;
    }
    out = std::move(list);
    return true;
}

void ParticleDataManager::clear() {
    list_ = {};
    cache_.clear();
}

bool ParticleDataManager::initWithFile(const std::string& path) {
    clear();
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        zelmo_json::logProblem(kWho, path, "file not found");
        return false;
    }
    return loadFromText(text, path);
}

bool ParticleDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    std::string why;
    if (!ParticleListFile::parse(text, list_, why)) {
        zelmo_json::logProblem(kWho, source, why);
        return false;
    }
    return true;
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
        if (!path.empty() && files->isFileExist(path))
            map = files->getValueMapFromFile(path);
        else
            zelmo_json::logProblem(kWho, path, "particle definition not found");
        it = cache_.emplace(path, std::move(map)).first;
    }
    return it->second;
}

const eng::ValueMap& ParticleDataManager::getParticleValueMapByName(const std::string& name) {
    return getParticleValueMapBy(getParticleFile(name));
}
