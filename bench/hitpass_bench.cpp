// The hit pass, 1,500 or 10,000 bullets against 30 targets (and the plane): the pass with its cheap
// reject and grid against the plain all-pairs loop on the same scene, and the scene with laser
// beams. In the first two, each timed pass is the first over a fresh scene (made outside the
// timer), so it deals the scene's hits: the bullets that hit die and leave their layer, as in
// battle. They report hits_per_pass and allocs_per_pass; BM_HitPass also checks that both find
// the same hits in the same order (same_hits = 1).
#include <benchmark/benchmark.h>

#include "common/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/weapons/support/HitScene.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/Laser.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether a pass allocates.
#include "tests/engine/support/CountingNew.h"

namespace {

constexpr int kBullets = 1500;  // the beams' scene
constexpr int kTargets = 30;
constexpr unsigned kSeed = 11;

eng::Scene* setUp() {
    destroyAllSingletons();
    eng::Director::destroyInstance();
    auto* view = eng::GLView::create("bench");
    view->setFrameSize(1080.f, 1920.f);
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    SingletonT<zelmo::GameManager>::getInstance()->init();
    return scene;
}

void tearDown() {
    destroyAllSingletons();
    eng::AutoreleasePool::current().clear();
    eng::Director::destroyInstance();
}

hitscene::HitLog firstPass(eng::Scene* scene, int bullets, bool reject) {
    hitscene::HitLog log;
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    registry->reset();
    registry->setCheapReject(reject);
    {
        hitscene::Scene hits(kSeed, bullets, kTargets, scene, &log, false);
        registry->update(0.f);
    }
    registry->reset();
    return log;
}

// Times steady passes: the first two deal the scene's hits, the later ones are steady.
void timePasses(benchmark::State& state, zelmo::AttackManager* registry) {
    registry->update(0.f);
    registry->update(0.f);
    const long before = counting_new::allocations.load();
    for (auto _ : state) registry->update(0.f);
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) /
                           static_cast<double>(state.iterations()));
}

// Times the first pass over a fresh scene each iteration, counting the hits it deals.
void runPasses(benchmark::State& state, bool reject) {
    eng::Scene* scene = setUp();
    const auto bullets = static_cast<int>(state.range(0));
    double same = 1.0;
    if (reject) same = firstPass(scene, bullets, true) == firstPass(scene, bullets, false) ? 1.0 : 0.0;
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    registry->setCheapReject(reject);
    hitscene::HitLog log;
    log.reserve(4096);
    size_t hits = 0;
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        registry->reset();
        log.clear();
        {
            hitscene::Scene fresh(kSeed, bullets, kTargets, scene, &log, false);
            const long before = counting_new::allocations.load();
            state.ResumeTiming();
            registry->update(0.f);
            state.PauseTiming();
            allocs += counting_new::allocations.load() - before;
        }
        hits += log.size();
        eng::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["hits_per_pass"] = static_cast<double>(hits) / n;
    state.counters["allocs_per_pass"] = static_cast<double>(allocs) / n;
    if (reject) state.counters["same_hits"] = same;
    tearDown();
}

void BM_HitPass(benchmark::State& state) {
    runPasses(state, true);
}
BENCHMARK(BM_HitPass)->Arg(1500)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitPass)->Arg(10000)->Iterations(60)->Unit(benchmark::kMicrosecond);

void BM_HitPassAllPairs(benchmark::State& state) {
    runPasses(state, false);
}
BENCHMARK(BM_HitPassAllPairs)->Arg(1500)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitPassAllPairs)->Arg(10000)->Iterations(20)->Unit(benchmark::kMicrosecond);

// The same scene with six player beams across the screen: each beam sorts the targets in its
// way and walks them from the lowest up; allocs_per_pass shows that a warm beam allocates nothing.
void BM_HitPassWithBeams(benchmark::State& state) {
    eng::Scene* scene = setUp();
    eng::Director::getInstance()->getTextureCache()->addTexture(eng::Texture2D::create(24, 64), "beam.png");
    zelmo::BulletEmitterM beam;
    beam.bulletKind = zelmo::BulletKind::Laser;
    beam.bulletImage = "beam.png";
    beam.attack = 1;
    beam.bulletLife = zelmo::RangeText("-1");
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    {
        hitscene::Scene hits(kSeed, kBullets, kTargets, scene, nullptr, false);
        for (int i = 0; i < 6; ++i) {
            zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&beam, nullptr, false, true, 0, false);
            e->setIsPlayerGroup(true);
            e->setRotation(270.f);
            e->setPosition(eng::Vec2(90.f + 180.f * static_cast<float>(i), 200.f));
            zelmo::Laser* laser = zelmo::Laser::create(e, false, false);
            laser->setRotation(90.f);
            e->addChild(laser, -2, zelmo::BulletEmitter::kLaserTag);
            scene->addChild(e);
        }
        timePasses(state, registry);
    }
    tearDown();
}
BENCHMARK(BM_HitPassWithBeams)->Unit(benchmark::kMicrosecond);

}  // namespace
