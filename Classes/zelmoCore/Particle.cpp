/*
 * Builds an engine particle system from a property map of named settings. Creation looks the
 * definition up by name through the data manager, refuses an empty one, and then copies its values
 * into the engine's setters, with a default for each absent key. The emission rate is not read but
 * derived from the particle count and the lifespan, so both must be set before it.
 */
#include "zelmoCore/Particle.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "zelmoCore/ParticleDataManager.h"

namespace {
float number(const eng::ValueMap& dict, const char* key, float fallback) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

// Joins the prefix and the channel name, as in "startColorRed"; each channel falls back
// separately, so a definition may give just the alpha.
eng::Color4F color(const eng::ValueMap& dict, const char* prefix, const eng::Color4F& fallback) {
    const std::string p(prefix);
    return eng::Color4F(
        number(dict, (p + "Red").c_str(), fallback.r), number(dict, (p + "Green").c_str(), fallback.g),
        number(dict, (p + "Blue").c_str(), fallback.b), number(dict, (p + "Alpha").c_str(), fallback.a));
}
}  // namespace

Particle* Particle::create(const std::string& name) {
    auto* p = new (std::nothrow) Particle();
    if (!p) return nullptr;
    if (p->initWithName(name)) {
        p->autorelease();
        return p;
    }
    // The object was not handed to the autorelease pool yet, so it is deleted directly.
    delete p;
    return nullptr;
}

bool Particle::initWithName(const std::string& name) {
    const eng::ValueMap& dict = ParticleDataManager::getInstance()->getParticleValueMapByName(name);
    // An unreadable definition file also arrives here as an empty map.
    if (dict.empty()) {
        ENG_LOGE("Particle: no definition for \"%s\"", name.c_str());
        return false;
    }
    name_ = name;
    return initWithDictionary(dict);
}

bool Particle::initWithDictionary(const eng::ValueMap& dict) {
    // Bounded so a damaged definition cannot ask for millions of particles.
    const int total = std::clamp(static_cast<int>(number(dict, "maxParticles", 50.f)), 1, 10000);
    if (!initWithTotalParticles(total)) return false;
    setDuration(number(dict, "duration", DURATION_INFINITY));
    setLife(std::max(0.f, number(dict, "particleLifespan", 1.f)));
    setLifeVar(std::max(0.f, number(dict, "particleLifespanVariance", 0.f)));
    setSpeed(number(dict, "speed", 0.f));
    setAngle(number(dict, "angle", 90.f));
    setGravity(eng::Vec2(number(dict, "gravityx", 0.f), number(dict, "gravityy", 0.f)));
    setPosVar(eng::Vec2(number(dict, "sourcePositionVariancex", 0.f),
                        number(dict, "sourcePositionVariancey", 0.f)));
    setStartSize(number(dict, "startParticleSize", 0.f));
    setEndSize(number(dict, "finishParticleSize", 0.f));
    setStartColor(color(dict, "startColor", eng::Color4F(1, 1, 1, 1)));
    setEndColor(color(dict, "finishColor", eng::Color4F(1, 1, 1, 0)));
    setEmitterMode(number(dict, "emitterType", 0.f) == 1.f ? Mode::RADIUS : Mode::GRAVITY);
    // Emitting total / life particles per second keeps about the full count alive: 50 particles
    // living 2 seconds give 25 per second. A zero lifespan counts as 1 here, which avoids a
    // division by zero.
    const float life = getLife() > 0.f ? getLife() : 1.f;
    setEmissionRate(static_cast<float>(total) / life);
    return true;
}
