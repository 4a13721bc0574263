#pragma once
// Named particle definitions ("Scene/flyer.bin"): each name points at an engine particle
// definition file (a property list). Definition files are read once and cached by path.
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "zelmoCore/SingletonT.h"

// The definition list; also what the writer in tools/ takes.
struct ParticleListFile {
    std::map<std::string, std::string> particles;  // name -> definition file
    bool operator==(const ParticleListFile&) const = default;

    static bool parse(std::string_view text, ParticleListFile& out, std::string& why);
};

class ParticleDataManager {
public:
    static ParticleDataManager* getInstance() { return SingletonT<ParticleDataManager>::getInstance(); }

    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    void clear();

    // The definition file of a listed name; a name that is not listed is taken as a file
    // path itself (effects are also named by their plist).
    std::string getParticleFile(const std::string& name) const;
    bool hasParticle(const std::string& name) const { return list_.particles.count(name) != 0; }
    // The definition read from `path` (cached); an empty map when it cannot be read.
    const eng::ValueMap& getParticleValueMapBy(const std::string& path);
    // getParticleValueMapBy(getParticleFile(name)).
    const eng::ValueMap& getParticleValueMapByName(const std::string& name);

    const ParticleListFile& getList() const { return list_; }

private:
    ParticleListFile list_;
    std::map<std::string, eng::ValueMap> cache_;
};
