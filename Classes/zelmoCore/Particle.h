#pragma once
// The framework's named particle system: an engine particle system set up from a named
// definition of ParticleDataManager (or a definition file given by path).
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/ParticleSystem.h"

class Particle : public eng::ParticleSystem {
public:
    // Null (with a log line) when the definition is missing or empty.
    static Particle* create(const std::string& name);

    Particle() = default;
    bool initWithName(const std::string& name);
    // Reads the usual particle-definition keys; keys that are missing keep their defaults.
    bool initWithDictionary(const eng::ValueMap& dict);

    const std::string& getDefinitionName() const { return name_; }

private:
    std::string name_;
};
