/*
 * Keeps one ObjectPool per effect name: asking for a system or initMap creates the name's pool,
 * while returns and counts only look it up.
 */
#include "weapons/ParticlePoolManager.h"

#include "engine/scene/ParticleSystem.h"

namespace zelmo {

// Defined here because destroying the pools releases their systems, which needs the complete
// ParticleSystem type; the header only declares it.
ParticlePoolManager::ParticlePoolManager() = default;
ParticlePoolManager::~ParticlePoolManager() = default;

void ParticlePoolManager::clear() {
    pools_.clear();
}

ParticlePoolManager::Pool& ParticlePoolManager::poolOf(std::string_view name) {
    const auto it = pools_.find(name);
    if (it != pools_.end()) return it->second;
    // Built in place, as a pool cannot be copied; map nodes never move, so the reference outlives
    // later insertions.
    return pools_.try_emplace(std::string(name)).first->second;
}

void ParticlePoolManager::initMap(std::string_view name) {
    poolOf(name);
}

eng::ParticleSystem* ParticlePoolManager::getParticleSystem(std::string_view name) {
    Pool& pool = poolOf(name);
    // The factory runs only when the name's free list is empty.
    return pool.take([this, name]() -> eng::ParticleSystem* {
        return factory_ ? factory_(std::string(name)) : nullptr;
    });
}

void ParticlePoolManager::recoverParticleSystem(std::string_view name, eng::ParticleSystem* system) {
    // A return after clear() finds no pool and must not create one.
    const auto it = pools_.find(name);
    if (it != pools_.end()) it->second.recover(system);
}

size_t ParticlePoolManager::getFreeCount(std::string_view name) const {
    const auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.freeCount();
}

size_t ParticlePoolManager::getInUseCount(std::string_view name) const {
    const auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.inUseCount();
}

}  // namespace zelmo
