// Set + flush on the key-value store, the way the game saves: one key written and committed
// per call (an enemy killed, a second of play). Report the median of the repetitions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/UserDefault.h"

namespace {

struct Store {
    std::string dir;
    Store() {
        char tmpl[] = "/tmp/mordavel-kvbench-XXXXXX";
        dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath(dir + "/UserDefault.sqlite");
        auto* s = eng::UserDefault::getInstance();
        // A store the size of a played game's: about a thousand keys.
        for (int i = 0; i < 1000; ++i) s->setIntegerForKey("LevelBestScore" + std::to_string(i), i);
        s->flush();
    }
    ~Store() {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setStorePath("");
        for (const char* f : {"/UserDefault.sqlite", "/UserDefault.sqlite-wal", "/UserDefault.sqlite-shm"})
            std::remove((dir + f).c_str());
        ::rmdir(dir.c_str());
    }
};

void BM_SetIntegerAndFlush(benchmark::State& state) {
    Store store;
    auto* s = eng::UserDefault::getInstance();
    int i = 0;
    for (auto _ : state) {
        s->setIntegerForKey("allKillCount", ++i);
        s->flush();
    }
}
BENCHMARK(BM_SetIntegerAndFlush)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetStringAndFlush(benchmark::State& state) {
    Store store;
    auto* s = eng::UserDefault::getInstance();
    int i = 0;
    for (auto _ : state) {
        s->setStringForKey("saveOnlineTime", std::to_string(1700000000 + ++i));
        s->flush();
    }
}
BENCHMARK(BM_SetStringAndFlush)->Repetitions(5)->ReportAggregatesOnly(true);

// Several keys then one flush, as a day rollover resets its counters.
void BM_TwentySetsAndFlush(benchmark::State& state) {
    Store store;
    auto* s = eng::UserDefault::getInstance();
    static const std::string keys[20] = {"d0",  "d1",  "d2",  "d3",  "d4",  "d5",  "d6",
                                         "d7",  "d8",  "d9",  "d10", "d11", "d12", "d13",
                                         "d14", "d15", "d16", "d17", "d18", "d19"};
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (const auto& k : keys) s->setIntegerForKey(k, i);
        s->flush();
    }
}
BENCHMARK(BM_TwentySetsAndFlush)->Repetitions(5)->ReportAggregatesOnly(true);

// The median, the 99th and 99.9th percentiles and the maximum of single set + flush calls over
// 100,000 calls, timed one by one (the means above would hide one slow flush; the journal
// checkpoints, which sync the file, must never land in one). Flushes come as a battle makes
// them, in bursts (a frame of kills) with a pause between, which is when the worker's
// checkpoint catches up and the journal starts over; back-to-back flushes for ever would starve
// it and grow the journal without end.
constexpr int kLatencyFlushes = 100000;
constexpr int kBurst = 100;

void BM_SetAndFlushLatency(benchmark::State& state) {
    Store store;
    auto* s = eng::UserDefault::getInstance();
    std::vector<double> micros;
    micros.reserve(kLatencyFlushes);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s->setIntegerForKey("killCount", ++i);
        s->flush();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        if (i % kBurst == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
        state.counters["max_us"] = micros.back();
    }
}
BENCHMARK(BM_SetAndFlushLatency)->Iterations(kLatencyFlushes);

void BM_GetInteger(benchmark::State& state) {
    Store store;
    auto* s = eng::UserDefault::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(s->getIntegerForKey("LevelBestScore500"));
}
BENCHMARK(BM_GetInteger);

}  // namespace
