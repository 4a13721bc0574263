// Packs content/UI/*.json (one layout a file; "aniFiles.json" is the animation file table)
// into UI/uiform.bin and UI/uicontrol.bin, and content/teach/tutorials.json into teachData.bin.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

#include "tools/lib/TeachDataWriter.h"
#include "tools/lib/UILayoutWriter.h"
#include "tools/pack/Pack.h"
#include "zelmoCore/JsonData.h"

namespace {
namespace fs = std::filesystem;

using pack::readText;
using pack::writeText;

// Appends the names to `out`. On false the list may already hold the names before the bad entry,
// so the caller must drop it.
bool readAniFiles(const fs::path& path, std::vector<std::string>& out) {
    std::string text;
    if (!readText(path, text)) return false;
    rapidjson::Document doc;
    std::string why;
    // The order of the tests matters: rapidjson allows a member lookup only on an object, so
    // IsObject has to come before HasMember and the subscript.
    if (!zelmo_json::parseText(doc, text, why) || !doc.IsObject() || !doc.HasMember("aniFiles") ||
        !doc["aniFiles"].IsArray()) {
        return false;
    }
    for (const auto& v : doc["aniFiles"].GetArray()) {
        if (!v.IsString()) return false;
        out.emplace_back(v.GetString());
    }
    return true;
}

bool packLayouts(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "UI";
    if (!fs::exists(dir)) return true;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Sorted so that the builder gets the layouts in the same order whatever order the directory
    // lists them in.
    std::sort(files.begin(), files.end());
    std::vector<std::string> sources, aniFiles;
    for (const fs::path& f : files) {
        // Kept out of `sources`, or the animation table would be built as a layout. If the file is
        // absent, `aniFiles` stays empty and the step goes on.
        if (f.filename() == "aniFiles.json") {
            if (!readAniFiles(f, aniFiles)) {
                std::fprintf(stderr, "pack: %s: expected {\"aniFiles\":[names]}\n", f.c_str());
                return false;
            }
            continue;
        }
        std::string text;
        if (!readText(f, text)) return false;
        // Only the text is handed on, without its path, so an error from the builder is reported
        // under "UI" as a whole.
        sources.push_back(std::move(text));
    }
    tools::LayoutFiles out;
    std::string error;
    // One call builds both outputs from the same layouts, and neither is written unless it
    // succeeds, so a bad layout can't leave a new form file beside an old control file.
    if (!tools::buildLayoutFiles(sources, aniFiles, out, error)) {
        std::fprintf(stderr, "pack: UI: %s\n", error.c_str());
        return false;
    }
    return writeText(ctx.out / "UI" / "uiform.bin", out.form) &&
           writeText(ctx.out / "UI" / "uicontrol.bin", out.control);
}

// The tutorials are optional: without the source the step succeeds and leaves teachData.bin alone.
bool packTeach(const pack::Context& ctx) {
    const fs::path src = ctx.content / "teach" / "tutorials.json";
    if (!fs::exists(src)) return true;
    std::string text, out, error;
    if (!readText(src, text)) return false;
    if (!tools::buildTeachFile(text, out, error)) {
        std::fprintf(stderr, "pack: %s: %s\n", src.c_str(), error.c_str());
        return false;
    }
    return writeText(ctx.out / "teachData.bin", out);
}
}  // namespace

PACK_STEP("30-layouts", packLayouts);
PACK_STEP("31-teach", packTeach);
