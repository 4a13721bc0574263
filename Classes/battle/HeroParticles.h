#pragma once
// Effects made of several particle files, by id counted from 1.
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace zelmo {

class HeroParticles {
public:
    // Reads "particles/index.plist" as an engine dictionary; always true. A second read replaces
    // the first.
    static bool initParticlesWithFile(const char* path);
    // The same from a loaded dictionary.
    static void initParticlesWithDictionary(const eng::ValueMap& root);
    // The files of effect id (1 is the first entry); empty for an id outside 1 to the count.
    static const std::vector<std::string>& getParticles(int id);
    static size_t getEffectCount();

private:
    static std::vector<std::vector<std::string>>& table();
};

}  // namespace zelmo
