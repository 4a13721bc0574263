// The hit pass, 1,500 bullets against 30 targets (and the plane): the pass with its cheap reject and grid
// against the plain all-pairs loop on the same scene. Both report allocs_per_pass; BM_HitPass
// also checks that the first pass of both finds the same hits (same_hits = 1).
#include <benchmark/benchmark.h>

#include "common/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/weapons/support/HitScene.h"
#include "weapons/AttackManager.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether a pass allocates.
#include "tests/engine/support/CountingNew.h"

namespace {

constexpr int kBullets = 1500;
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

hitscene::HitLog firstPass(eng::Scene* scene, bool reject) {
    hitscene::HitLog log;
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    registry->reset();
    registry->setCheapReject(reject);
    {
        hitscene::Scene hits(kSeed, kBullets, kTargets, scene, &log, false);
        registry->update(0.f);
    }
    registry->reset();
    return log;
}

void runPasses(benchmark::State& state, bool reject) {
    eng::Scene* scene = setUp();
    double same = 1.0;
    size_t hits = 0;
    if (reject) {
        const hitscene::HitLog fast = firstPass(scene, true);
        same = fast == firstPass(scene, false) ? 1.0 : 0.0;
        hits = fast.size();
    }
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    registry->setCheapReject(reject);
    {
        hitscene::Scene hits(kSeed, kBullets, kTargets, scene, nullptr, false);
        registry->update(0.f);  // the hits of the scene are dealt; later passes are steady
        registry->update(0.f);
        const long before = counting_new::allocations.load();
        for (auto _ : state) registry->update(0.f);
        state.counters["allocs_per_pass"] =
            benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) /
                               static_cast<double>(state.iterations()));
    }
    if (reject) {
        state.counters["same_hits"] = same;
        state.counters["hits"] = static_cast<double>(hits);
    }
    tearDown();
}

void BM_HitPass(benchmark::State& state) {
    runPasses(state, true);
}
BENCHMARK(BM_HitPass)->Unit(benchmark::kMicrosecond);

void BM_HitPassAllPairs(benchmark::State& state) {
    runPasses(state, false);
}
BENCHMARK(BM_HitPassAllPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
