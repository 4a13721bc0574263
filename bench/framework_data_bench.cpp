// Load times of the framework's JSON data files at sizes well above the sample content, and
// the per-frame cost of the clip players (hundreds run in a battle).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "tools/lib/CoreFormatWriters.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/SceneDataManager.h"

namespace {

// The table is written out to text once, before the loop, so only the parsing is timed. One
// manager is reused, so from the second iteration on the load meets the data left by the one
// before.
void BM_WaveSceneLoad(benchmark::State& state) {
    SceneDataFile file;
    for (int i = 0; i < state.range(0); ++i) {
        std::vector<int> row(34, 0);
        // Values step by 7 from row to row and by 1 within a row: row 1 holds 7 to 40, row 2 holds
        // 14 to 47.
        for (int p = 0; p < 34; ++p) row[static_cast<size_t>(p)] = i * 7 + p;
        file.objects.push_back(std::move(row));
    }
    const std::string text = writers::sceneData(file);
    SceneDataManager m;
    for (auto _ : state) benchmark::DoNotOptimize(m.loadFromText(text, "bench"));
    // Iterations times text size lets the library report bytes per second, so the runs with 200
    // and 2000 rows can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WaveSceneLoad)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_TextsLoad(benchmark::State& state) {
    // The map keeps its keys in text order, not number order: "key number 10" comes before "key
    // number 2".
    std::map<std::string, std::string, std::less<>> texts;
    for (int i = 0; i < state.range(0); ++i)
        texts["key number " + std::to_string(i)] =
            "A localized text of moderate length, number " + std::to_string(i);
    const std::string text = writers::texts(texts);
    MultiLanguageManager m;
    for (auto _ : state) benchmark::DoNotOptimize(m.loadTexts("EN", text, "bench"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextsLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ActionDataLoad(benchmark::State& state) {
    ActionDataFile file;
    for (int i = 0; i < state.range(0); ++i) {
        ActionRecord r;
        // A root with three childless children, whose numbers depend on i: for i = 5 they carry
        // {5}, {5, 6, 7} and {5}.
        r.root = {0, {}, {{22, {i}, {}}, {6, {i, i + 1, i + 2}, {}}, {17, {i}, {}}}};
        file.actions.push_back(r);
        file.floats[i] = 0.5f;
    }
    const std::string text = writers::actionData(file);
    ActionDataManager m;
    for (auto _ : state) benchmark::DoNotOptimize(m.loadFromText(text, "bench"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ActionDataLoad)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ClipPlayersFrame(benchmark::State& state) {
    // Every player is built from this one shared clip file, so adding players does not add copies
    // of the animations.
    auto file = std::make_shared<AniClipFile>();
    for (int id = 0; id < 8; ++id) file->animations[id] = {12, eng::Rect(-50, -50, 100, 100), eng::Rect()};
    std::vector<BaseAniPlayer> players;
    for (int i = 0; i < state.range(0); ++i) {
        players.emplace_back(file);
        // Ids cycle through 0 to 7, the ones filled in above. With 500 players, ids 0 to 3 get 63
        // players each and ids 4 to 7 get 62.
        players.back().setActionID(i % 8, true, 0);
    }
    for (auto _ : state)
        for (auto& p : players) p.advance(1.f / 60.f);
    // An iteration advances all players once, so counting players as items gives a rate per player
    // while the reported time is that of a whole frame.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClipPlayersFrame)->Arg(500);

}  // namespace
