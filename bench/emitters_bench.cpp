// Sixteen guns firing fans of pooled bullets on the battle clock: the firing cycle, the shots and
// the bullets' frames, as a busy battle frame runs them.
#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "common/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {

zelmo::BulletEmitterM fanGun() {
    zelmo::BulletEmitterM d;
    d.life = 0;
    d.firstDelay = 1;
    d.attack = 0;  // no collision registration: this measures firing and flight
    d.bulletImage = "bullet_round.png";
    d.bulletCount = zelmo::RangeText("5");
    d.angle = zelmo::RangeText("90+20");
    d.spread = zelmo::RangeText("60");
    d.waveCount = -1;
    d.waveInterval = zelmo::RangeText("6+2");
    d.shotsPerWave = zelmo::RangeText("2");
    d.shotInterval = zelmo::RangeText("2");
    d.bulletLife = zelmo::RangeText("45");
    d.bulletSpeed = zelmo::RangeText("60");
    return d;
}

void BM_SixteenGuns(benchmark::State& state) {
    destroyAllSingletons();
    eng::Scene* scene = startBenchScene();
    auto* director = eng::Director::getInstance();
    SingletonT<zelmo::GameManager>::getInstance()->init();
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    pool->setFactory([] { return zelmo::Bullet::create(); });
    pool->preCreate(1000);
    const zelmo::BulletEmitterM gun = fanGun();
    eng::Node* bullets = eng::Node::create();
    scene->addChild(bullets);
    for (int k = 0; k < 16; ++k) {
        zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&gun, nullptr, false, false, 0, false);
        e->setIsPlayerGroup(false);
        e->setBulletEnv(bullets, 8);
        e->setPosition(eng::Vec2(100.f + 55.f * static_cast<float>(k), 1700.f));
        scene->addChild(e);
    }
    // Warm up until the bullets live and die at a steady rate and every buffer has its size.
    for (int i = 0; i < 300; ++i) director->stepFrame(1.f / 60.f);

    const long before = counting_new::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        director->stepFrame(1.f / 60.f);
        ++frames;
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) / n);
    state.counters["bullets_in_flight"] = benchmark::Counter(static_cast<double>(pool->getInUseCount()));
    eng::AutoreleasePool::current().clear();
    eng::Director::destroyInstance();
    destroyAllSingletons();
}
BENCHMARK(BM_SixteenGuns)->Unit(benchmark::kMicrosecond);

}  // namespace
