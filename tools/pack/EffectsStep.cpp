// Packs the readable effect sources content/effects/*.json into "ParticleEx/particle.bin".
// Each source is written alone and read back with the game's own reader first, so a source the
// game would drop is refused here with its name.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "effects/ExtendParticleDataManager.h"
#include "tools/lib/EffectLibraryWriter.h"
#include "tools/pack/Pack.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* HEADER_TEXT = "mordavel effects";

// Writes the source to memory and loads it with a fresh reader, so nothing from an earlier check
// can affect the result.
bool readsBack(const tools::EffectLibrarySource& source, const fs::path& path) {
    const std::string bytes = tools::EffectLibraryWriter::write(source);
    ExtendParticleDataManager reader;
    if (!reader.initWithData(bytes.data(), bytes.size(), path.string())) {
        std::fprintf(stderr, "pack: %s: the effect reader refuses it\n", path.c_str());
        return false;
    }
    const ExtendParticleLibrary& lib = reader.getLibrary();
    // A repeated name shows up as a smaller count: five groups in the source and four in the
    // reader mean that two share a name.
    if (lib.groups.size() != source.groups.size() || lib.particleDatas.size() != source.particleDatas.size() ||
        lib.paths.size() != source.paths.size()) {
        std::fprintf(stderr, "pack: %s: a group, parameter set or path name is used twice\n", path.c_str());
        return false;
    }
    return true;
}

bool packEffects(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "effects";
    // Without the folder no particle.bin is written. A folder with no JSON in it still gives a
    // file, built from an empty library.
    if (!fs::exists(dir)) return true;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") sources.push_back(entry.path());
    // The sorted order is the order in which sources are appended, so it must not depend on the
    // file system.
    std::sort(sources.begin(), sources.end());
    tools::EffectLibrarySource library;
    library.version = ExtendParticleDataManager::NEWEST_VERSION;
    library.headerText = HEADER_TEXT;
    for (const auto& path : sources) {
        std::string text, why;
        if (!pack::readText(path, text)) return false;
        tools::EffectLibrarySource source;
        // The trial file gets the same version and header as the final one, so both checks test
        // the same form.
        source.version = library.version;
        source.headerText = library.headerText;
        if (!tools::parseEffectSource(text, source, why)) {
            std::fprintf(stderr, "pack: %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
        // Checked before it is appended, while the path of the file at fault is still known.
        if (!readsBack(source, path)) return false;
        library.append(source);
    }
    // Two sources may each pass alone and still use the same group name, which only the merged
    // library can show. No single file is to blame then, so the folder is reported.
    if (!readsBack(library, dir)) return false;
    return pack::writeText(ctx.out / "ParticleEx/particle.bin", tools::EffectLibraryWriter::write(library));
}
}  // namespace

PACK_STEP("40-effects", packEffects);
