#pragma once
// Particle effects that decorate shooters for good: by group id (the player's plane by plane
// index, enemies by group id) and by bullet id, each with its own offset and z order.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Vec2.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class Node;
}

namespace zelmo {

struct ParticleInfo {
    std::string file;  // the framework particle's name
    eng::Vec2 position;
    int zOrder = 0;
};

class ParticleLinker {
public:
    // Reads "particles/links.plist" through the engine's file utilities; always true.
    bool initWithFile(const char* path);
    // Fills both maps from a loaded dictionary; a later list of an id replaces the earlier.
    void initWithDictionary(const eng::ValueMap& root);

    // Empty for an id that has no links.
    const std::vector<ParticleInfo>& getLinkedGroupParticles(int id) const;
    const std::vector<ParticleInfo>& getBulletParticles(int id) const;

    // Adds the group links of id to owner as children tagged tagBase + i at their own z; the
    // owner keeps those tags for them.
    void addLinkedGroupParticles(eng::Node* owner, int id, int tagBase) const;
    // Removes (with clean-up) the children that add gave for the same id and tag base.
    void removeLinkedGroupParticles(eng::Node* owner, int id, int tagBase) const;

private:
    std::map<int, std::vector<ParticleInfo>> groups_;
    std::map<int, std::vector<ParticleInfo>> bullets_;
};

}  // namespace zelmo
