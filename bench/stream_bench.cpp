// The level-script runner walks its byte code with a buffer reader every frame, so the checked
// fixed-width reads must stay a compare and a load.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/DataInputStreamEx.h"
#include "data/String.h"

namespace {

void BM_ScriptByteCodeWalk(benchmark::State& state) {
    // Opcode byte, then a short operand, as the script runner reads them.
    std::vector<char> code(3 * 4096);
    for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<char>(i * 7);
    for (auto _ : state) {
        zelmo::DataInputStreamEx in(code.data(), static_cast<int>(code.size()));
        int sum = 0;
        while (!in.isEnd()) {
            sum += in.readByte();
            sum += in.readShort();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 2);
}
BENCHMARK(BM_ScriptByteCodeWalk);

void BM_BulletFieldSplit(benchmark::State& state) {
    const std::string field = "12;-4;\xE5\xAD\x90\xE5\xBC\xB9;300+20;0.5;name_of_emitter;7";
    for (auto _ : state) {
        const auto pieces = zelmo::String(field).split(';');
        size_t bytes = 0;
        for (const auto& p : pieces) bytes += p.toString().size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BulletFieldSplit);

}  // namespace
