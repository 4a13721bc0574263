#pragma once
// Particle systems by effect name, reused by the battle's particle effects.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "weapons/ObjectPool.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class ParticleSystem;
}

namespace zelmo {

class ParticlePoolManager {
public:
    // Answers an auto-released system for the effect name, or null; the pool takes its reference.
    using Factory = std::function<eng::ParticleSystem*(const std::string&)>;

    ParticlePoolManager();
    ~ParticlePoolManager();

    void setFactory(Factory factory) { factory_ = std::move(factory); }
    void initMap(std::string_view name);
    // Null when none is free and the factory makes none.
    eng::ParticleSystem* getParticleSystem(std::string_view name);
    // Ignored unless the system is in use under that very name.
    void recoverParticleSystem(std::string_view name, eng::ParticleSystem* system);
    // Forgets every name and system, free and in use (between battles), giving back each reference.
    void clear();

    bool hasName(std::string_view name) const { return pools_.find(name) != pools_.end(); }
    bool isEmpty() const { return pools_.empty(); }
    size_t getFreeCount(std::string_view name) const;
    size_t getInUseCount(std::string_view name) const;

private:
    using Pool = ObjectPool<eng::ParticleSystem>;
    Pool& poolOf(std::string_view name);

    Factory factory_;
    std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace zelmo
