// Packs the readable design tables content/gamedata/*.json into "gamedata.bin".
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/lib/EditorDataWriter.h"
#include "tools/pack/Pack.h"

namespace {
bool packGameData(const pack::Context& ctx) {
    namespace fs = std::filesystem;
    const fs::path dir = ctx.content / "gamedata";
    std::vector<fs::path> sources;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    tools::EditorDataWriter writer;
    for (const auto& path : sources) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in || !writer.addJson(text.str(), error)) {
            std::fprintf(stderr, "pack: %s: %s\n", path.c_str(), in ? error.c_str() : "cannot read");
            return false;
        }
    }
    std::string error;
    if (!writer.writeFile((ctx.out / "gamedata.bin").string(), error)) {
        std::fprintf(stderr, "pack: gamedata.bin: %s\n", error.c_str());
        return false;
    }
    return true;
}
}  // namespace

PACK_STEP("10-gamedata", packGameData);
