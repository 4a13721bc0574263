// 1,000 live particles over several emitters: the per-frame update (emission, ageing, death,
// movement, colour and size) plus writing the quads, as a battle frame runs them.
#include <benchmark/benchmark.h>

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
using TL = ExtendParticleData::TimeLineType;

void line(ExtendParticleData& d, TL type, std::initializer_list<std::pair<float, float>> points) {
    auto& l = d.timeLines[static_cast<int>(type)];
    for (const auto& [p, v] : points) l.points.push_back({p, v});
}

// Four kinds of emitter with about 250 live particles each in steady state: gravity with a heading
// turn, radius mode, an outline zone, and an animated grid texture.
tools::EffectLibrarySource library() {
    tools::EffectLibrarySource s;
    s.clipTextures.push_back({"grid", "ParticleEx/smoke.png", 4, 2});
    s.dynamicTextures.push_back({"anim", 0, true, "grid", {{0, 3}, {1, 3}, {2, 3}, {3, 3}}});
    for (int k = 0; k < 4; ++k) {
        ExtendParticleData d;
        d.namePath = "bench\\" + std::to_string(k);
        d.blendFunc = {770, 1};
        d.textureFile = "ParticleEx/spark.png";
        d.totalParticles = 258;
        d.duration = 2.f;
        d.emitterMode = k == 1 ? 1 : 0;
        d.zoneShape = k == 2 ? 1 : 0;
        d.zoneOutlineOnly = k == 2;
        if (k == 3) d.dynamicTextureName = "anim";
        line(d, TL::ParticleCount, {{0, 258}, {100, 258}});
        line(d, TL::Life, {{0, 1.f}, {100, 1.5f}});
        line(d, TL::LifeVar, {{0, 0.3f}, {100, 0.3f}});
        line(d, TL::Angle, {{0, 90}, {100, 90}});
        line(d, TL::AngleVar, {{0, 180}, {100, 180}});
        line(d, TL::Speed, {{0, 200}, {50, 300}, {100, 150}});
        line(d, TL::GravityY, {{0, -100}, {100, -100}});
        line(d, TL::ZoneWidth, {{0, 100}, {100, 100}});
        line(d, TL::ZoneHeight, {{0, 60}, {100, 60}});
        line(d, TL::StartRadius, {{0, 20}, {100, 20}});
        line(d, TL::EndRadius, {{0, 200}, {100, 200}});
        line(d, TL::RotatePerSecond, {{0, 90}, {100, 90}});
        line(d, TL::StartSize, {{0, 24}, {100, 24}});
        line(d, TL::EndSize, {{0, 4}, {100, 4}});
        line(d, TL::SizeScale, {{0, 100}, {50, 150}, {100, 80}});
        line(d, TL::MoveScale, {{0, 100}, {100, 60}});
        line(d, TL::StartColorR, {{0, 255}, {100, 255}});
        line(d, TL::StartColorA, {{0, 255}, {100, 255}});
        line(d, TL::EndColorA, {{0, 0}, {100, 0}});
        line(d, TL::AlphaOverLife, {{0, 255}, {80, 200}, {100, 0}});
        if (k == 0) line(d, TL::HeadingTurn, {{0, 1}, {100, 3}});
        s.particleDatas.push_back(d);
    }
    return s;
}

void BM_Particles1000(benchmark::State& state) {
    eng::Scene* scene = startBenchScene();
    auto* director = eng::Director::getInstance();
    const std::string bytes = tools::EffectLibraryWriter::write(library());
    SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(bytes.data(), bytes.size(), "bench");
    std::vector<ParticleSystemQuadExtend*> emitters;
    for (int k = 0; k < 4; ++k) {
        ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
        e->initWithExtendParticalDataNamePath("bench\\" + std::to_string(k));
        e->setPosition(540.f, 960.f);
        scene->addChild(e);
        emitters.push_back(e);
    }
    // Warm up until the emitters are full (1,000 live particles) and every buffer has its size.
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
BENCHMARK(BM_Particles1000)->Unit(benchmark::kMicrosecond);

}  // namespace
