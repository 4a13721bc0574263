#pragma once
// Particle systems by effect name, reused by the battle's particle effects.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace eng {
class ParticleSystem;
}

namespace zelmo {

class ParticlePoolManager {
public:
    using Factory = std::function<eng::ParticleSystem*(const std::string&)>;

    ~ParticlePoolManager();

    void setFactory(Factory factory) { factory_ = std::move(factory); }
    void initMap(const std::string& name);
    // Null when none is free and the factory makes none.
    eng::ParticleSystem* getParticleSystem(const std::string& name);
    void recoverParticleSystem(const std::string& name, eng::ParticleSystem* system);
    // Forgets every system, free and in use (between battles), and gives back its reference.
    void clear();

    std::map<std::string, std::vector<eng::ParticleSystem*>> freeSystems;
    std::map<std::string, std::set<eng::ParticleSystem*>> usedSystems;

private:
    Factory factory_;
};

}  // namespace zelmo
