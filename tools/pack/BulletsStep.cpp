// Packs the readable bullet sources content/bullets/*.json (in name order) into
// "Scene/bulletParticals.bin" and "Scene/bulletGroups.bin", and reads both back with the game's
// own reader: a source the game would reject or drop fails the pack.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/DataInputStreamEx.h"
#include "tools/lib/BulletDataWriter.h"
#include "tools/pack/Pack.h"
#include "weapons/BulletManager.h"

namespace {
namespace fs = std::filesystem;

// Returns false so that a caller can print and give up in one return statement.
bool fail(const std::string& why) {
    std::fprintf(stderr, "pack: bullets: %s\n", why.c_str());
    return false;
}

// Loads both files into one store, emitters first, and asks three things of each: the loader
// accepts it, the stream ends exactly at the last byte, and the store holds as many entries as the
// source. With 12 emitters in the source, a store that ends up with 11 fails even if the load
// itself reported success.
bool checkWithReader(const tools::BulletDataSource& source, std::vector<std::uint8_t>& emitterFile,
                     std::vector<std::uint8_t>& groupFile) {
    zelmo::BulletManager store;
    zelmo::DataInputStreamEx emitters(reinterpret_cast<char*>(emitterFile.data()), static_cast<int>(emitterFile.size()));
    if (!store.loadEmitters(emitters) || emitters.getCurPos() != emitters.getSize() ||
        store.getEmitterCount() != static_cast<int>(source.emitters.size()))
        return fail("the emitter file does not read back whole");
    zelmo::DataInputStreamEx groups(reinterpret_cast<char*>(groupFile.data()), static_cast<int>(groupFile.size()));
    if (!store.loadGroups(groups) || groups.getCurPos() != groups.getSize() ||
        store.getGroupCount() != static_cast<int>(source.groups.size()))
        return fail("the group file does not read back whole");
    bool ok = true;
    // Goes on after a bad group so that one run names them all. The index also fits source.groups,
    // because the counts were compared above.
    for (int i = 0; i < store.getGroupCount(); ++i)
        if (!store.getGroupM(i)) ok = fail("group " + std::to_string(i) + " (\"" + source.groups[i].name +
                                           "\") needs exactly one main entry and known emitter names");
    return ok;
}

// A missing folder is not an error here: the step goes on with no sources and still writes both
// files.
bool packBullets(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "bullets";
    std::vector<fs::path> sources;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") sources.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the merge order the same on every machine.
    // Paths compare as text: "10.json" comes before "2.json".
    std::sort(sources.begin(), sources.end());
    tools::BulletDataSource source;
    // Every file adds to the same `source`, so emitters and groups from different files end up in
    // one pair of outputs.
    for (const auto& path : sources) {
        std::string text, error;
        if (!pack::readText(path, text)) return false;
        if (!tools::addBulletJson(text, source, error)) return fail(path.string() + ": " + error);
    }
    std::vector<std::uint8_t> emitterFile = tools::writeEmitterFile(source.emitters);
    std::vector<std::uint8_t> groupFile = tools::writeGroupFile(source.groups);
    // Nothing reaches the output folder until both files have passed, so a refused source leaves
    // the earlier output as it was.
    if (!checkWithReader(source, emitterFile, groupFile)) return false;
    // Building the string from a range keeps zero bytes, which a C string would stop at.
    const auto asText = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    return pack::writeText(ctx.out / "Scene/bulletParticals.bin", asText(emitterFile)) &&
           pack::writeText(ctx.out / "Scene/bulletGroups.bin", asText(groupFile));
}

}  // namespace

PACK_STEP("20-bullets", packBullets);
