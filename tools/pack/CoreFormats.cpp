// Pack steps of the framework's data files: each readable source under content/ is checked
// with the run-time reader's own parser, then written by the format's writer.
#include <cstdio>

#include "tools/lib/CoreFormatWriters.h"
#include "tools/lib/WaveSceneSource.h"
#include "tools/pack/Pack.h"
#include "zelmoCore/MultiLanguageManager.h"

namespace {
namespace fs = std::filesystem;

using pack::readText;
using pack::writeText;

// Returns false for use in a return statement. It is for parse errors; readText prints its own
// message, so callers don't report a failed read again.
bool bad(const fs::path& source, const std::string& why) {
    std::fprintf(stderr, "pack: %s: %s\n", source.c_str(), why.c_str());
    return false;
}

// Reads `source`, parses it into Model with Parse, writes Write(model) to `target`.
template <typename Model, typename Parse, typename Write>
bool convert(const fs::path& source, const fs::path& target, Parse parse, Write write) {
    std::string text, why;
    if (!readText(source, text)) return false;
    // Model appears in no parameter, so it can't be deduced and each call has to name it, as in
    // convert<SoundListFile>(...). It also has to be default-constructible.
    Model model;
    // The parser fills `why`. The target is not opened before parsing succeeds, so a malformed
    // source leaves an earlier output untouched.
    if (!parse(text, model, why)) return bad(source, why);
    return writeText(target, write(model));
}

// Every *.json of `dir`, converted to `outDir`/<stem><ext>.
template <typename Model, typename Parse, typename Write>
bool convertAll(const fs::path& dir, const fs::path& outDir, const std::string& ext, Parse parse,
                Write write) {
    // A folder that doesn't exist counts as nothing to do, not as a failure.
    if (!fs::exists(dir)) return true;
    bool ok = true;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // convert stands before `&& ok` on purpose: the other way round, the first failure would
        // short-circuit the rest. As it is, if one file of three is bad, the other two are still
        // written, and the result is false. The files need no sorting, since each has its own
        // target.
        ok = convert<Model>(e.path(), outDir / (e.path().stem().string() + ext), parse, write) && ok;
    }
    return ok;
}

// The index names the languages, and its tags drive the loop: tag "en" reads i18n/en.json and
// writes i18n/en/data.bin. A language file whose tag the index doesn't list is not packed.
bool packTexts(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "i18n";
    // Without an index the whole step is skipped with success, even if language files are there.
    if (!fs::exists(dir / "index.json")) return true;
    std::string text;
    if (!readText(dir / "index.json", text)) return false;
    MultiLanguageManager texts;
    // Ends the step at once, because without the index there are no tags to go through.
    if (!texts.loadIndex(text, (dir / "index.json").string())) return bad(dir / "index.json", "bad index");
    bool ok =
        writeText(ctx.out / "i18n/i18n.bin", writers::textIndex(texts.getTags(), texts.getDefaultTag()));
    for (const auto& tag : texts.getTags()) {
        const fs::path source = dir / (tag + ".json");
        std::string body;
        // A listed language that can't be read or parsed fails the step, but the loop goes on so
        // that the remaining ones are checked too.
        if (!readText(source, body) || !texts.loadTexts(tag, body, source.string())) {
            ok = false;
            continue;
        }
        // Written straight after its own load, because the same manager takes the next tag's texts
        // on the next pass.
        ok = writeText(ctx.out / "i18n" / tag / "data.bin", writers::texts(texts.getAllStrings())) && ok;
    }
    return ok;
}

// The source is optional: without it the step succeeds and writes no music.bin.
bool packSounds(const pack::Context& ctx) {
    const fs::path source = ctx.content / "sound/music.json";
    if (!fs::exists(source)) return true;
    return convert<SoundListFile>(source, ctx.out / "Scene/music.bin", SoundListFile::parse,
                                  writers::soundList);
}

// The stem is kept and the extension replaced, so clips/run.json becomes ANIMATION/run.actor.
bool packClips(const pack::Context& ctx) {
    return convertAll<AniClipFile>(ctx.content / "clips", ctx.out / "ANIMATION", ".actor", AniClipFile::parse,
                                   writers::clipFile);
}

// Source and target share the .json extension, but the output is not a copy: it is written anew
// from the parsed model.
bool packSkeletons(const pack::Context& ctx) {
    return convertAll<SpineFile>(ctx.content / "skeletons", ctx.out / "EFFECT", ".json", SpineFile::parse,
                                 writers::spineFile);
}

bool packParticles(const pack::Context& ctx) {
    const fs::path source = ctx.content / "particles/flyer.json";
    if (!fs::exists(source)) return true;
    return convert<ParticleListFile>(source, ctx.out / "Scene/flyer.bin", ParticleListFile::parse,
                                     writers::particleList);
}

// Unlike the sound and particle lists, this output goes to the top of the data folder, not into
// Scene.
bool packActions(const pack::Context& ctx) {
    const fs::path source = ctx.content / "actions/gameaction.json";
    if (!fs::exists(source)) return true;
    return convert<ActionDataFile>(source, ctx.out / "gameaction.bin", ActionDataManager::parse,
                                   writers::actionData);
}

bool packScenes(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "scenes";
    if (!fs::exists(dir)) return true;
    bool ok = true;
    // The shared configuration is optional, and a failure in it is only remembered, so the wave
    // scenes are still checked in the same run.
    if (fs::exists(dir / "scene.config.json"))
        ok = convert<SceneCommonData>(dir / "scene.config.json", ctx.out / "Scene/scene.config",
                                      SceneCommonDataManager::parse, writers::sceneCommon);
    // Named properties become the reader's form, which the reader must then take back as it is.
    const auto parseWave = [](std::string_view text, SceneDataFile& model, std::string& why) {
        SceneDataFile back;
        if (!tools::readWaveSceneJson(std::string(text), model, why)) return false;
        // A round trip: the model is written to bytes, the run-time parser reads them into `back`,
        // and the two must be equal. This catches a scene that parses without complaint but comes
        // back with different properties.
        if (SceneDataManager::parse(writers::sceneData(model), back, why) && back == model) return true;
        // The parser leaves no reason when it succeeds and only the comparison fails, so one is
        // supplied here.
        if (why.empty()) why = "the reader takes the scene otherwise";
        return false;
    };
    // convertAll comes first so that the waves are converted even when `ok` is already false.
    return convertAll<SceneDataFile>(dir / "waves", ctx.out / "Scene", ".sc", parseWave, writers::sceneData) &&
           ok;
}

// The model here is a plain map keyed by integer, which works because convert asks only for a
// default-constructible type that the parser can fill.
bool packAI(const pack::Context& ctx) {
    const fs::path source = ctx.content / "ai/AIData.json";
    if (!fs::exists(source)) return true;
    return convert<std::map<int, AIData>>(source, ctx.out / "AIData.bin", AIDataManager::parse,
                                          writers::aiData);
}
}  // namespace

// Names sort as text, so the number sets the order and the rest breaks ties: "20-bullets" runs
// before "20-texts".
PACK_STEP("20-texts", packTexts);
PACK_STEP("21-sounds", packSounds);
PACK_STEP("22-clips", packClips);
PACK_STEP("23-skeletons", packSkeletons);
PACK_STEP("24-particles", packParticles);
PACK_STEP("25-actions", packActions);
PACK_STEP("26-scenes", packScenes);
PACK_STEP("27-ai", packAI);
