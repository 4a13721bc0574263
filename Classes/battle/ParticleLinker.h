#pragma once
// Particle effects that decorate shooters for good: by group id and by bullet id.
#include <map>
#include <string>
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

struct ParticleInfo {
    std::string file;
    int x = 0;
    int y = 0;
    int zOrder = 0;
};

class ParticleLinker {
public:
    // Reads "particles/links.plist" through the engine's file utilities; always true.
    bool initWithFile(const char* path);

    // Empty for an id that has no links.
    const std::vector<ParticleInfo>& getGroupParticles(int id) const;
    const std::vector<ParticleInfo>& getBulletParticles(int id) const;

private:
    std::map<int, std::vector<ParticleInfo>> groups_;
    std::map<int, std::vector<ParticleInfo>> bullets_;
};

}  // namespace zelmo
