// Packs the readable level scripts content/scripts/scene*.json and their variables
// content/scripts/variables.json into "Scene/script.bin" and "Scene/questvar.bin", and reads
// every script back with the game's reader: a script the game would drop fails the pack.
#include <algorithm>
#include <cstdio>
#include <map>

#include "battle/LevelScript.h"
#include "data/DataInputStreamEx.h"
#include "tools/lib/LevelScriptWriter.h"
#include "tools/pack/Pack.h"

namespace {
namespace fs = std::filesystem;

bool fail(const std::string& why) {
    std::fprintf(stderr, "pack: scripts: %s\n", why.c_str());
    return false;
}

bool packScripts(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "scripts";
    std::string text, error;
    int count = 0;
    std::vector<tools::QuestVar> vars;
    // This file is required, so a missing scripts folder already fails here, while a folder
    // without any scripts is accepted.
    if (!pack::readText(dir / "variables.json", text)) return false;
    if (!tools::readQuestVarJson(text, count, vars, error)) return fail("variables.json: " + error);

    // Keyed by the scene id inside the file, not by the file name. The map keeps the ids sorted,
    // so directory order doesn't matter and the last key is the highest id.
    std::map<int, tools::LevelScriptSource> byScene;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir)) {
            const fs::path& path = entry.path();
            // Every .json except the variables counts as a script, whatever its name begins with.
            if (path.extension() != ".json" || path.filename() == "variables.json") continue;
            int sceneId = -1;
            tools::LevelScriptSource source;
            if (!pack::readText(path, text)) return false;
            if (!tools::readScriptJson(text, sceneId, source, error)) return fail(path.string() + ": " + error);
            // emplace leaves the first script in place and reports false for a second one with the
            // same id, which would otherwise be lost without a word.
            if (!byScene.emplace(sceneId, std::move(source)).second)
                return fail("scene " + std::to_string(sceneId) + " has two scripts");
        }
    // One script per scene id up to the last one written; the ones between run nothing.
    std::vector<tools::LevelScriptSource> scripts(byScene.empty() ? 0 : size_t(byScene.rbegin()->first) + 1);
    // The position in the list is the scene id. With scenes 1 and 4 the list has five entries, and
    // 0, 2 and 3 stay empty.
    for (auto& [id, source] : byScene) scripts[size_t(id)] = std::move(source);
    std::vector<std::uint8_t> bytes;
    if (!tools::writeLevelScriptFile(scripts, bytes, error)) return fail(error);
    // Reads every script back, the empty ones between included, and compares its row count with
    // the source.
    for (int i = 0; i < static_cast<int>(scripts.size()); ++i) {
        // A new stream for each script, because the loader gets the index and has to start from
        // the beginning of the file.
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        zelmo::Script script;
        if (!zelmo::loadLevelScript(in, i, script, "pack") ||
            script.getRowCount() != static_cast<int>(scripts[size_t(i)].rows.size()))
            return fail("script " + std::to_string(i) + " does not read back whole");
    }
    const std::vector<std::uint8_t> varFile = tools::writeQuestVarFile(count, vars);
    const auto asText = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
    // Both files are written only after every script has passed, and the variables only if the
    // script file could be written.
    return pack::writeText(ctx.out / "Scene/script.bin", asText(bytes)) &&
           pack::writeText(ctx.out / "Scene/questvar.bin", asText(varFile));
}

}  // namespace

PACK_STEP("27-scripts", packScripts);
