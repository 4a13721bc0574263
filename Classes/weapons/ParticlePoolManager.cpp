#include "weapons/ParticlePoolManager.h"

#include "engine/scene/ParticleSystem.h"

namespace zelmo {

ParticlePoolManager::~ParticlePoolManager() {
    clear();
}

void ParticlePoolManager::initMap(const std::string& name) {
    freeSystems[name];
    usedSystems[name];
}

eng::ParticleSystem* ParticlePoolManager::getParticleSystem(const std::string& name) {
    initMap(name);
    std::vector<eng::ParticleSystem*>& free = freeSystems[name];
    eng::ParticleSystem* system = nullptr;
    if (!free.empty()) {
        system = free.back();
        free.pop_back();
    } else if (factory_) {
        system = factory_(name);
        if (system) system->retain();  // the pool's reference
    }
    if (system) usedSystems[name].insert(system);
    return system;
}

void ParticlePoolManager::recoverParticleSystem(const std::string& name, eng::ParticleSystem* system) {
    const auto used = usedSystems.find(name);
    if (used == usedSystems.end() || used->second.erase(system) == 0) return;
    freeSystems[name].push_back(system);
}

void ParticlePoolManager::clear() {
    for (auto& [name, systems] : freeSystems)
        for (eng::ParticleSystem* s : systems) s->release();
    for (auto& [name, systems] : usedSystems)
        for (eng::ParticleSystem* s : systems) s->release();
    freeSystems.clear();
    usedSystems.clear();
}

}  // namespace zelmo
