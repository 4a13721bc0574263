// Checks the level-map segment sources content/background/1.tmx to 8.tmx with the engine's own
// TMX reader and copies them to "background/<n>.tmx". The maps number their items by the order
// of each group, so every segment must hold exactly its map's counts, each object every
// property its group is read for, the groups in chain order (upward) and a height of 1920.
// Object templates a segment uses are copied with it, to the same place under the data folder.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/TMXReader.h"
#include "tools/lib/TileMapWriter.h"
#include "tools/pack/Pack.h"

namespace {

namespace fs = std::filesystem;

bool bad(const fs::path& source, const std::string& why) {
    std::fprintf(stderr, "pack: %s: %s\n", source.c_str(), why.c_str());
    return false;
}

bool packLevelMaps(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "background";
    bool ok = true;
    for (int number = 1; number <= 8; ++number) {
        const fs::path source = dir / (std::to_string(number) + ".tmx");
        std::string text;
        if (!pack::readText(source, text)) {
            ok = false;
            continue;
        }
        // Templates the segment uses ship beside it, from inside content/ only.
        std::vector<std::pair<fs::path, std::string>> templates;
        const eng::tmx::FileReader readFile = [&](const std::string& path, std::string& out) {
            const fs::path inside =
                fs::path(path).lexically_normal().lexically_relative(ctx.content.lexically_normal());
            if (inside.empty() || *inside.begin() == "..") return false;
            if (!pack::readText(path, out)) return false;
            templates.emplace_back(inside, out);
            return true;
        };
        eng::TMXMapInfo info;
        if (!eng::tmx::parse(text.data(), text.size(), info, source.string(), readFile)) {
            ok = bad(source, "not a TMX map the game can read") && ok;
            continue;
        }
        std::string why;
        if (!tools::checkLevelSegment(info, number <= 4, why)) {
            ok = bad(source, why) && ok;
            continue;
        }
        for (const auto& [path, body] : templates) ok = pack::writeText(ctx.out / path, body) && ok;
        ok = pack::writeText(ctx.out / "background" / source.filename(), text) && ok;
    }
    return ok;
}

}  // namespace

PACK_STEP("22-levelmaps", packLevelMaps);
