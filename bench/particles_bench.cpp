// Live particles over four emitters: the per-frame update (emission, ageing, death, movement,
// colour and size) plus writing the quads, as a battle frame runs them. BM_Particles1000 holds
// about 1,000; BM_Particles/N about N.
#include <benchmark/benchmark.h>

#include "bench/BenchParticles.h"
#include "bench/BenchScene.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tools/lib/EffectLibraryWriter.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {
void runParticles(benchmark::State& state, int perEmitter) {
    eng::Scene* scene = startBenchScene();
    auto* director = eng::Director::getInstance();
    const std::string bytes = tools::EffectLibraryWriter::write(benchfx::library(perEmitter));
    SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(bytes.data(), bytes.size(), "bench");
    std::vector<ParticleSystemQuadExtend*> emitters;
    for (int k = 0; k < 4; ++k) {
        ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
        e->initWithExtendParticalDataNamePath("bench\\" + std::to_string(k));
        e->setPosition(540.f, 960.f);
        scene->addChild(e);
        emitters.push_back(e);
    }
    // Warm up until the emitters are full and every buffer has its size.
    for (int i = 0; i < 240; ++i)
        for (auto* e : emitters) e->update(1.f / 60.f);
    director->stepFrame(0.f);

    const long before = counting_new::allocations.load();
    long frames = 0;
    long live = 0;
    for (auto _ : state) {
        for (auto* e : emitters) {
            e->update(1.f / 60.f);
            live += e->getParticleCount();
        }
        ++frames;
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) / n);
    state.counters["live_particles"] = benchmark::Counter(static_cast<double>(live) / n);
    eng::Director::destroyInstance();
    SingletonT<ExtendParticleDataManager>::destroyInstance();
}

void BM_Particles1000(benchmark::State& state) {
    runParticles(state, 258);
}
BENCHMARK(BM_Particles1000)->Unit(benchmark::kMicrosecond);

// The emitters' capacity in the same proportion: 258 each hold about 1,000 live in all.
void BM_Particles(benchmark::State& state) {
    runParticles(state, static_cast<int>(state.range(0) * 258 / 1000));
}
BENCHMARK(BM_Particles)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
