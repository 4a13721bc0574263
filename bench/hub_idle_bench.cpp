// The hub left alone for 1,000,000 frames as the game runs it (the preview's fire loop and the
// wingmen firing): resident memory and the time a frame takes, block by block of 100,000
// frames, and the missiles in flight at the end. Memory and frame time must stay flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchHub.h"
#include "engine/base/AutoreleasePool.h"
#include "weapons/MissilePoolManager.h"

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr long kBlock = 100000;
constexpr int kBlocks = 10;

void BM_HubIdleForAMillionFrames(benchmark::State& state) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("hub_idle_bench_" + std::to_string(::getpid()));
    if (!startInTheHub(save)) {
        state.SkipWithError("the hub is missing");
        zelmo::shutDownGameProcess();
        return;
    }
    const auto* missiles = SingletonT<zelmo::MissilePoolManager>::getInstance();
    double rss[kBlocks] = {}, msPerFrame[kBlocks] = {};
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            const auto start = std::chrono::steady_clock::now();
            benchFrames(kBlock);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            msPerFrame[b] = took.count() / static_cast<double>(kBlock);
            rss[b] = residentMegabytes();
            std::fprintf(stderr, "frames %7ld: RSS %6.2f MB, %.4f ms a frame, %zu missiles in flight\n",
                         (b + 1) * kBlock, rss[b], msPerFrame[b], missiles->getInUseCount());
        }
    }
    state.counters["rss_100k_MB"] = rss[0];
    state.counters["rss_1M_MB"] = rss[kBlocks - 1];
    state.counters["ms_frame_first_100k"] = msPerFrame[0];
    state.counters["ms_frame_last_100k"] = msPerFrame[kBlocks - 1];
    state.counters["missiles_at_end"] = static_cast<double>(missiles->getInUseCount());
    eng::AutoreleasePool::current().clear();
    zelmo::shutDownGameProcess();
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_HubIdleForAMillionFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
