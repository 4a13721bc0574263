// Packs the readable design tables content/gamedata/*.json into "gamedata.bin".
#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/lib/EditorDataWriter.h"
#include "tools/pack/Pack.h"

namespace {
// A missing folder leaves the list empty, and gamedata.bin is still written.
bool packGameData(const pack::Context& ctx) {
    namespace fs = std::filesystem;
    const fs::path dir = ctx.content / "gamedata";
    std::vector<fs::path> sources;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    // One writer collects the tables of all files. They are added in sorted order, and the first
    // bad file ends the step before anything is written.
    tools::EditorDataWriter writer;
    for (const auto& path : sources) {
        std::string text, error;
        if (!pack::readText(path, text)) return false;
        if (!writer.addJson(text, error)) {
            std::fprintf(stderr, "pack: %s: %s\n", path.c_str(), error.c_str());
            return false;
        }
    }
    std::string error;
    // The writer opens the file itself instead of going through pack::writeText, so a failed write
    // has to be reported here.
    if (!writer.writeFile((ctx.out / "gamedata.bin").string(), error)) {
        std::fprintf(stderr, "pack: gamedata.bin: %s\n", error.c_str());
        return false;
    }
    return true;
}
}  // namespace

PACK_STEP("10-gamedata", packGameData);
