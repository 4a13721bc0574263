// A bomb over a screen full of enemy bullets: every pooled bullet in flight (in one batch node,
// each with its update on the battle clock) goes back to the pool, and every enemy takes the
// bomb's hit, then the next frame runs. The bullets are fired again outside the timer.
#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "common/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/weapons/support/HitScene.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace {

void fire(eng::SpriteBatchNode* batch, zelmo::BulletEmitter* gun, int count) {
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    for (int i = 0; i < count; ++i) {
        zelmo::Bullet* b = pool->getBullet();
        b->initWith(nullptr, gun);
        b->setPosition(eng::Vec2(static_cast<float>(i % 1000) + 40.f, static_cast<float>(i % 1700) + 100.f));
        b->setRotation(static_cast<float>(i % 360));
        batch->addChild(b, i % 3);
        b->scheduleUpdate();
    }
}

void BM_BombClear(benchmark::State& state) {
    destroyAllSingletons();
    eng::Scene* scene = startBenchScene();
    eng::Director* director = eng::Director::getInstance();
    SingletonT<zelmo::GameManager>::getInstance()->init();
    const auto count = static_cast<int>(state.range(0));
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    pool->setFactory([] { return zelmo::Bullet::create(); });
    pool->preCreate(count);
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    {
        // Thirty enemies for the bomb's hit, and a gun whose bullets hurt (so they are in the registry).
        hitscene::Scene targets(11, 0, 30, scene, nullptr, false);
        hitscene::BulletKit kit;
        kit.plain.bulletLife = zelmo::RangeText("-1");
        zelmo::BulletEmitter* gun = zelmo::BulletEmitter::create(&kit.plain, nullptr, false, true, 0, false);
        gun->retain();
        gun->setIsPlayerGroup(false);
        eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(eng::Texture2D::create(16, 16));
        batch->reserveChildren(static_cast<size_t>(count));
        scene->addChild(batch);
        size_t cleared = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fire(batch, gun, count);
            cleared += registry->getAttackerCount(zelmo::AttackSide::Enemy);
            state.ResumeTiming();
            registry->clearEnemyBullets(false);
            registry->clearAllEnemys();
            director->stepFrame(1.f / 60.f);
        }
        state.counters["bullets_cleared"] =
            static_cast<double>(cleared) / static_cast<double>(state.iterations() ? state.iterations() : 1);
        state.counters["left_in_flight"] = static_cast<double>(pool->getInUseCount());
        batch->removeFromParent();
        gun->release();
    }
    eng::AutoreleasePool::current().clear();
    eng::Director::destroyInstance();
    destroyAllSingletons();
}
BENCHMARK(BM_BombClear)
    ->Arg(500)
    ->Arg(1500)
    ->Arg(3000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
