// One frame of the hub as the game runs it: the form system, the header, the timers and the
// plane preview firing at the top fire level (19) into the hub's batch nodes, with both
// wingmen firing in their slots. allocs_per_frame counts operator new and malloc/calloc/realloc
// on the thread that runs the frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "BenchHub.h"
#include "battle/Player.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HttpClient.h"
#include "weapons/BulletPoolManager.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "bench/CountingAlloc.h"

namespace {

void BM_HubFrame(benchmark::State& state) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("hub_bench_" + std::to_string(::getpid()));
    zelmo::FormMainMenu* hub = startInTheHub(save);
    if (!hub || !hub->getPreviewPlane()) {
        state.SkipWithError("the hub or its preview plane is missing");
        zelmo::shutDownGameProcess();
        return;
    }
    // The hub's start-up requests are answered first: an answer handled in a timed frame
    // allocates (the response), and over a real network it lands at no fixed frame.
    const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (eng::HttpClient::getInstance()->getPendingCount() > 0 &&
           std::chrono::steady_clock::now() < waitUntil) {
        benchFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Level 19 lasts 5 s; the measured frames stay inside one transform. Warm-up: one whole
    // period of the level (missiles in flight grow through it, and with them the pools, the
    // batches and the action manager's room), then the level again and a second of it.
    hub->unschedule(zelmo::FormMainMenu::kFireStep);
    hub->getPreviewPlane()->setFireLevel(0, zelmo::FormMainMenu::kPreviewTopLevel, true);
    benchFrames(300);
    hub->getPreviewPlane()->setFireLevel(0, zelmo::FormMainMenu::kPreviewTopLevel, true);
    benchFrames(60);

    const long before = counting_alloc::takenHere();
    long n = 0;
    for (auto _ : state) {
        eng::Director::getInstance()->stepFrame(1.f / 60.f);
        ++n;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(counting_alloc::takenHere() - before) / static_cast<double>(n ? n : 1));
    state.counters["bullets_in_flight"] = benchmark::Counter(
        static_cast<double>(SingletonT<zelmo::BulletPoolManager>::getInstance()->getInUseCount()));
    state.counters["requests_pending"] =
        benchmark::Counter(static_cast<double>(eng::HttpClient::getInstance()->getPendingCount()));
    state.counters["fire_level"] = benchmark::Counter(hub->getPreviewPlane()->getFireLevel());
    eng::AutoreleasePool::current().clear();
    zelmo::shutDownGameProcess();
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond)->Iterations(180);

}  // namespace
