// One heavy battle frame: 1,500 bullets in flight against 30 targets and the plane (the hit pass),
// 40 enemy guns firing pooled bullets that live and return to the pool, 1,000 live particles, and
// the plane with its two wingmen firing from the packaged bullet data, all on the battle clock.
// Steady state, so no kills and no damage numbers: a hit on an enemy allocates its number and a
// death its effects and pick-ups, as the game asks. Reports allocs_per_frame and the shares of
// the hit pass and of the particles in the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "battle/GameLayer.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/Wingman.h"
#include "bench/BenchParticles.h"
#include "bench/BenchScene.h"
#include "common/GameManager.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "tests/weapons/support/HitScene.h"
#include "tools/lib/EffectLibraryWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/ShapeManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBullets = 1500;
constexpr int kTargets = 30;
constexpr int kGuns = 40;
constexpr unsigned kSeed = 11;
constexpr float kFrame = 1.f / 60.f;

// An enemy gun: a fan of three bullets every 20 frames that live half a second.
zelmo::BulletEmitterM enemyGun() {
    zelmo::BulletEmitterM d;
    d.life = 0;
    d.firstDelay = 1;
    d.attack = 0;  // its bullets fly and return; the hit pass has its own 1,500
    d.bulletImage = "bullet_round.png";
    d.bulletCount = zelmo::RangeText("3");
    d.angle = zelmo::RangeText("270+20");
    d.spread = zelmo::RangeText("40");
    d.waveCount = -1;
    d.waveInterval = zelmo::RangeText("20+4");
    d.shotsPerWave = zelmo::RangeText("1");
    d.shotInterval = zelmo::RangeText("0");
    d.bulletLife = zelmo::RangeText("30");
    d.bulletSpeed = zelmo::RangeText("60");
    return d;
}

// The packaged design tables, bullet data, shapes and bullet sprites, as the loader reads them.
void loadBattleData() {
    SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin");
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
    SingletonT<zelmo::ShapeManager>::getInstance()->initWithFile("shapes.plist");
    SingletonT<zelmo::ShapeManager>::getInstance()->initBulletImageInfo();
    SingletonT<zelmo::BulletManager>::getInstance()->initWithBin("Scene/bulletParticals.bin",
                                                                 "Scene/bulletGroups.bin");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullets.plist");
    SingletonT<zelmo::GameManager>::getInstance()->init();
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    pool->setFactory([] { return zelmo::Bullet::create(); });
    pool->preCreate(2000);
}

void tearDown() {
    eng::AutoreleasePool::current().clear();
    eng::Director::destroyInstance();
    destroyAllSingletons();
}

// The plane (plane 0 at fire level 6) and its two wingmen, firing into the node. The hit
// scene's plane hull is the body the pass tests, so these three take no hits.
void addPlaneAndWingmen(eng::Node* node) {
    zelmo::Player* plane = zelmo::Player::create(0, true, 6, false, false);
    if (!plane) return;
    plane->setBulletEnv(node, 4);
    plane->setPosition(540.f, 300.f);
    node->addChild(plane, 5);
    zelmo::AttackManager::tryRemoveAttackable(plane);
    const zelmo::BulletEmitterGroupM* def = plane->getDefinition();
    const int group = def ? def->index : 0;
    for (int side = 0; side < 2; ++side) {
        zelmo::Wingman* wingman = zelmo::Wingman::create(group, side, true);
        if (!wingman) continue;
        wingman->setBulletEnv(node, 4);
        wingman->setPosition(side ? 690.f : 390.f, 280.f);
        node->addChild(wingman, 5);
        zelmo::AttackManager::tryRemoveAttackable(wingman);
    }
}

void BM_HeavyBattleFrame(benchmark::State& state) {
    destroyAllSingletons();
    eng::Scene* scene = startBenchScene();
    eng::Director* director = eng::Director::getInstance();
    loadBattleData();
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    const std::string bytes = tools::EffectLibraryWriter::write(benchfx::library());
    SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(bytes.data(), bytes.size(), "bench");
    {
        hitscene::Scene hits(kSeed, kBullets, kTargets, scene, nullptr, false);
        eng::Node* battle = eng::Node::create();
        scene->addChild(battle);
        const zelmo::BulletEmitterM gun = enemyGun();
        for (int k = 0; k < kGuns; ++k) {
            zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&gun, nullptr, false, false, 0, false);
            e->setIsPlayerGroup(false);
            e->setBulletEnv(battle, 8);
            e->setPosition(
                eng::Vec2(30.f + 26.f * static_cast<float>(k), 1600.f + 40.f * static_cast<float>(k % 5)));
            battle->addChild(e);
        }
        addPlaneAndWingmen(battle);
        // The particles are in the tree but stepped apart, so that their share can be timed.
        std::vector<ParticleSystemQuadExtend*> particles;
        for (int k = 0; k < 4; ++k) {
            ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
            e->initWithExtendParticalDataNamePath("bench\\" + std::to_string(k));
            e->setPosition(270.f * static_cast<float>(k) + 135.f, 960.f);
            battle->addChild(e, 7);
            e->unscheduleUpdate();
            particles.push_back(e);
        }
        const auto frame = [&](double* pass, double* fx) {
            const auto t0 = Clock::now();
            director->stepFrame(kFrame);
            const auto t1 = Clock::now();
            registry->update(0.f);
            const auto t2 = Clock::now();
            for (ParticleSystemQuadExtend* e : particles) e->update(kFrame);
            const auto t3 = Clock::now();
            if (pass) *pass += std::chrono::duration<double>(t2 - t1).count();
            if (fx) *fx += std::chrono::duration<double>(t3 - t2).count();
            return std::chrono::duration<double>(t3 - t0).count();
        };
        // Warm up: the first passes deal the scene's hits, the guns reach a steady rate, the
        // particles fill up and every buffer has its size.
        for (int i = 0; i < 300; ++i) frame(nullptr, nullptr);

        double total = 0.0, pass = 0.0, fx = 0.0;
        long live = 0;
        const long before = counting_new::allocations.load();
        for (auto _ : state) {
            total += frame(&pass, &fx);
            for (ParticleSystemQuadExtend* e : particles) live += e->getParticleCount();
        }
        const double n = static_cast<double>(state.iterations() ? state.iterations() : 1);
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) / n);
        state.counters["hit_pass_share"] = benchmark::Counter(total > 0.0 ? pass / total : 0.0);
        state.counters["particles_share"] = benchmark::Counter(total > 0.0 ? fx / total : 0.0);
        state.counters["live_particles"] = benchmark::Counter(static_cast<double>(live) / n);
        state.counters["attackers"] =
            benchmark::Counter(static_cast<double>(registry->getAttackerCount(zelmo::AttackSide::Player) +
                                                   registry->getAttackerCount(zelmo::AttackSide::Enemy)));
        state.counters["pooled_in_flight"] = benchmark::Counter(
            static_cast<double>(SingletonT<zelmo::BulletPoolManager>::getInstance()->getInUseCount()));
        battle->removeFromParent();
    }
    tearDown();
}
BENCHMARK(BM_HeavyBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
