// Packs the readable map source content/maps/maps.json into "res/maps.bin" and reads it back
// with the game's own reader: a source the game would read otherwise fails the pack.
#include <cstdio>
#include <set>

#include "battle/MapManager.h"
#include "data/DataInputStreamEx.h"
#include "tools/lib/MapLayerWriter.h"
#include "tools/pack/Pack.h"

namespace {

bool fail(const std::string& why) {
    std::fprintf(stderr, "pack: maps: %s\n", why.c_str());
    return false;
}

bool packMaps(const pack::Context& ctx) {
    const std::filesystem::path source = ctx.content / "maps/maps.json";
    std::string text, error;
    if (!pack::readText(source, text)) return false;
    std::vector<tools::MapRecord> maps;
    if (!tools::addMapJson(text, maps, error)) return fail(source.string() + ": " + error);
    std::set<int> ids;
    for (const tools::MapRecord& map : maps)
        if (!ids.insert(map.id).second) return fail("map id " + std::to_string(map.id) + " appears twice");
    std::vector<std::uint8_t> bytes = tools::writeMapFile(maps);
    zelmo::MapManager reader;
    zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    reader.load(in);
    if (in.getCurPos() != in.getSize() || reader.getMapCount() != static_cast<int>(maps.size()))
        return fail("the map file does not read back whole");
    return pack::writeText(ctx.out / "res/maps.bin", std::string(bytes.begin(), bytes.end()));
}

}  // namespace

PACK_STEP("21-maps", packMaps);
