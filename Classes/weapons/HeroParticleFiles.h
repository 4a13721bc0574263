#pragma once
// The particle files of a hero-particle effect by id, which a beam shows at its tip. The table
// belongs to the battle, above the weapons: it installs its lookup here when it is read.
#include <string>
#include <vector>

namespace zelmo {

class HeroParticleFiles {
public:
    using Lookup = const std::vector<std::string>& (*)(int id);

    static void install(Lookup lookup) { lookup_ = lookup; }
    // Empty until a table is installed, and for an id the table does not have.
    static const std::vector<std::string>& get(int id) {
        static const std::vector<std::string> none;
        return lookup_ ? lookup_(id) : none;
    }

private:
    static inline Lookup lookup_ = nullptr;
};

}  // namespace zelmo
