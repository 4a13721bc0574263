#pragma once
// Effects made of several particle files, by id counted from 1.
#include <string>
#include <vector>

namespace zelmo {

class HeroParticles {
public:
    // Reads "particles/index.plist" as an engine dictionary; always true.
    static bool initParticlesWithFile(const char* path);
    // Empty for an id outside the table.
    static const std::vector<std::string>& getParticleFiles(int id);
    static size_t getEffectCount();

private:
    static std::vector<std::vector<std::string>>& table();
};

}  // namespace zelmo
