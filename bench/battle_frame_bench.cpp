// One battle frame under heavy load, as the game runs it: the launched game in an endless battle
// of the packaged content (its battle layer, stage, scripts, display and the plane with two
// wingmen firing), plus 40 enemy guns whose 1,500 bullets fly down the screen past the plane,
// 30 monsters of the packaged groups in ten columns, each column under fire from a gun of the
// plane's side (ten hits a frame, a monster dies on its fifth: two kills a frame; each killed
// one is replaced outside the timer, its death effects and pick-ups run inside it) and 1,000
// particles besides those of the deaths. The 4x variant has four times the bullets, monsters,
// columns and particles. The counters say what the frames really did: bullets_moving,
// enemy_attackers (enemy shots in the hit pass), bullets_at_plane (enemy bullets over the
// plane's hit box, which the pass offers to it), hits_per_frame (attackers a hit used up in
// the pass), kills_per_frame (monsters killed, not those that flew off), allocs_per_frame
// (operator new and malloc/calloc/realloc on the thread that runs the frames), explosions_kept
// (the explosion groups the layer keeps to play again), and the median, p99 and longest frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "bench/BenchGame.h"
#include "bench/BenchParticles.h"
#include "common/GameManager.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tools/lib/EffectLibraryWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether battle frames allocate.
#include "bench/CountingAlloc.h"

namespace {

using Clock = std::chrono::steady_clock;

// An enemy gun: a fan of five bullets down the screen every 20 frames that live 150 frames and
// hurt; from the top of the screen the middle ones reach the plane's height as they end.
zelmo::BulletEmitterM enemyGun() {
    zelmo::BulletEmitterM d;
    d.life = 0;
    d.firstDelay = 1;
    d.attack = 1;
    d.bulletImage = "bullet_round.png";
    d.bulletCount = zelmo::RangeText("5");
    d.angle = zelmo::RangeText("90+20");
    d.spread = zelmo::RangeText("60");
    d.waveCount = -1;
    d.waveInterval = zelmo::RangeText("20");
    d.shotsPerWave = zelmo::RangeText("1");
    d.shotInterval = zelmo::RangeText("0");
    d.bulletLife = zelmo::RangeText("150");
    d.bulletSpeed = zelmo::RangeText("120");
    return d;
}

// A gun of the plane's side under a column of monsters: two bullets straight up every other
// frame, one point of damage each.
zelmo::BulletEmitterM columnGun() {
    zelmo::BulletEmitterM d = enemyGun();
    d.bulletCount = zelmo::RangeText("2");
    d.angle = zelmo::RangeText("270");
    d.spread = zelmo::RangeText("0");
    d.waveInterval = zelmo::RangeText("1");
    d.bulletLife = zelmo::RangeText("60");
    d.bulletSpeed = zelmo::RangeText("120");
    return d;
}

// Enemy bullets over the plane's hit box now: those the pass offers to the plane.
long bulletsAtPlane(zelmo::GameLayer* layer) {
    b2AABB box{};
    if (!layer->getPlayer()->getHitBounds(box)) return 0;
    long n = 0;
    for (eng::Node* batch : layer->getChildren()) {
        if (!dynamic_cast<eng::SpriteBatchNode*>(batch)) continue;
        for (eng::Node* c : batch->getChildren()) {
            const auto* b = dynamic_cast<zelmo::Bullet*>(c);
            if (!b || b->isPlayerGroup() || b->getAttack() <= 0) continue;
            const eng::Vec2 at = c->convertToWorldSpace(eng::Vec2());
            n += at.x >= box.lowerBound.x && at.x <= box.upperBound.x && at.y >= box.lowerBound.y &&
                 at.y <= box.upperBound.y;
        }
    }
    return n;
}

constexpr int kColumns = 10;
constexpr int kHitsToKill = 5;
constexpr float kGunY = 760.f;
constexpr uint32_t kBattleSeed = 20261229;
float columnX(int column) {
    return 90.f + 100.f * static_cast<float>(column % kColumns) +
           25.f * static_cast<float>(column / kColumns);
}

// The effects of the bench emitters beside the packaged ones, which the deaths play.
std::string withBenchEffects() {
    const ExtendParticleLibrary& packaged =
        SingletonT<ExtendParticleDataManager>::getInstance()->getLibrary();
    tools::EffectLibrarySource s = benchfx::library();
    for (const auto& [name, d] : packaged.particleDatas) s.particleDatas.push_back(d);
    for (const auto& [name, g] : packaged.groups) s.groups.push_back(g);
    for (const auto& [name, z] : packaged.createZones) s.createZones.push_back(z);
    for (const auto& [name, c] : packaged.clipTextures) s.clipTextures.push_back(c);
    for (const auto& [name, t] : packaged.dynamicTextures) s.dynamicTextures.push_back(t);
    for (const auto& [name, p] : packaged.paths) s.paths.push_back(p);
    for (const auto& [name, p] : packaged.packedTextures) s.packedTextures.push_back(p);
    return tools::EffectLibraryWriter::write(s);
}

// The monsters: the packaged groups that enemies fly, in turn, in slots of `columns` columns
// and three rows over the column guns; a killed or gone one is replaced in its slot.
class Monsters {
public:
    Monsters(zelmo::GameLayer* layer, int count, int columns)
        : layer_(layer), columns_(columns), slots_(static_cast<size_t>(count), nullptr) {
        auto* groups = SingletonT<zelmo::BulletManager>::getInstance();
        for (int i = 0; i < 400 && groups_.size() < 8; ++i)
            if (const zelmo::BulletEmitterGroupM* g = groups->getGroupM(i); g && g->index != 0 && hasBody(g))
                groups_.push_back(g);
        fill();
    }
    ~Monsters() {
        for (zelmo::Monster* m : slots_)
            if (m) m->release();
    }
    // Whether the group's monster has a body to hit (some packaged clips have none).
    bool hasBody(const zelmo::BulletEmitterGroupM* g) {
        zelmo::Monster* m = zelmo::Monster::create(g, -1);
        if (!m) return false;
        m->setPosition(eng::Vec2(540.f, 1000.f));
        layer_->addChild(m, 3);
        m->setScale(1.f);
        b2AABB box{};
        if (zelmo::BulletEmitter* main = m->getMainEmitter()) main->getAABB(zelmo::ShapeKind::Body, box);
        m->removeFromParent();
        return box.upperBound.x - box.lowerBound.x > 1.f && box.upperBound.y - box.lowerBound.y > 1.f;
    }
    // Forgets the dead (their main emitter's hit points used up) and the gone.
    void reap() {
        for (zelmo::Monster*& m : slots_) {
            if (!m) continue;
            const zelmo::BulletEmitter* main = m->getMainEmitter();
            if (m->getParent() && main && main->getHp() >= 1) continue;
            m->release();
            m = nullptr;
        }
    }
    void fill() {
        for (size_t slot = 0; slot < slots_.size() && !groups_.empty(); ++slot) {
            if (slots_[slot]) continue;
            zelmo::Monster* m = zelmo::Monster::create(groups_[made_++ % groups_.size()], -1);
            if (!m) continue;
            m->retain();
            const int column = static_cast<int>(slot) % columns_;
            const int row = static_cast<int>(slot) / columns_;
            m->setPosition(eng::Vec2(columnX(column), 1000.f + 130.f * static_cast<float>(row)));
            layer_->addChild(m, 3);
            m->setScale(1.f);
            if (zelmo::BulletEmitter* main = m->getMainEmitter()) main->setMaxHp(kHitsToKill);
            slots_[slot] = m;
        }
    }

private:
    zelmo::GameLayer* layer_;
    int columns_;
    size_t made_ = 0;
    std::vector<const zelmo::BulletEmitterGroupM*> groups_;
    std::vector<zelmo::Monster*> slots_;
};

void runHeavyFrames(benchmark::State& state, int scale) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("battle_bench_" + std::to_string(::getpid()));
    if (!benchgame::launch(save)) {
        state.SkipWithError("the game did not start");
        zelmo::shutDownGameProcess();
        return;
    }
    // The battle readies bullets for the load it will carry, so the pool and the batches made
    // for it do not grow inside the timed frames.
    SingletonT<zelmo::BulletPoolManager>::getInstance()->preCreate(1800 * scale);
    // One seed for every run: the game seeds both its generators from the clock, and the
    // stage's own waves (when a monster of theirs flies off or dies, the next one loads) then
    // came at other frames in each run. Now every run plays the same battle.
    eng::RandomHelper::seed(kBattleSeed);
    std::srand(kBattleSeed);
    benchgame::startBattle(2, 1);
    for (int i = 0;
         i < 600 && !(zelmo::GameLayer::getCurrent() && zelmo::GameLayer::getCurrent()->getPlayer()); ++i)
        benchgame::frames(1);
    zelmo::GameLayer* layer = zelmo::GameLayer::getCurrent();
    if (!layer || !layer->getPlayer()) {
        state.SkipWithError("no battle");
        zelmo::shutDownGameProcess();
        return;
    }
    // One hit downs the plane; immune, it is still offered every enemy bullet near it (the pass
    // tests them), and the battle runs for as long as it is timed.
    layer->getPlayer()->setImmunity(zelmo::PlayerImmunity::FlyIn, true);
    benchgame::frames(240);  // the banner, the fly-in and the first wave
    auto* registry = SingletonT<zelmo::AttackManager>::getInstance();
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    const std::string bytes = withBenchEffects();
    SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(bytes.data(), bytes.size(), "bench");
    // Deaths come here ten times as often as in a played battle: the layer readies as many
    // explosions as the bench keeps in the air (about 48 of each kind at two kills a frame).
    zelmo::Enemy::prepareExplosions(layer->getEffects(), 64 * scale);
    {
        const zelmo::BulletEmitterM gun = enemyGun();
        for (int k = 0; k < 40 * scale; ++k) {
            zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&gun, nullptr, false, false, 0, false);
            e->setIsPlayerGroup(false);
            e->setBulletEnv(layer, 8);
            e->setPosition(
                eng::Vec2(30.f + 26.f * static_cast<float>(k % 40),
                          1700.f + 40.f * static_cast<float>(k % 5) - 8.f * static_cast<float>(k / 40)));
            layer->addChild(e, 4);
        }
        // The columns start a frame apart in turn, so their kills spread over the frames
        // instead of falling all in one.
        std::vector<zelmo::BulletEmitterM> columnShots(static_cast<size_t>(kColumns * scale), columnGun());
        for (int k = 0; k < kColumns * scale; ++k) {
            zelmo::BulletEmitterM& shot = columnShots[static_cast<size_t>(k)];
            shot.firstDelay = 1 + k % kHitsToKill;
            zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&shot, nullptr, false, false, 0, false);
            e->setIsPlayerGroup(true);
            e->setBulletEnv(layer, 8);
            e->setPosition(eng::Vec2(columnX(k), kGunY));
            layer->addChild(e, 4);
        }
        for (int k = 0; k < 4 * scale; ++k) {
            ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
            e->initWithExtendParticalDataNamePath("bench\\" + std::to_string(k % 4));
            e->setPosition(270.f * static_cast<float>(k % 4) + 135.f,
                           960.f - 60.f * static_cast<float>(k / 4));
            SingletonT<zelmo::GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(e);
            layer->addChild(e, 7);
        }
        Monsters monsters(layer, 30 * scale, kColumns * scale);
        eng::Director* director = eng::Director::getInstance();
        // Warm up: the guns reach their rate, the particles fill up, every pool and buffer grows.
        for (int i = 0; i < 600; ++i) {
            director->stepFrame(1.f / 60.f);
            monsters.reap();
            monsters.fill();
        }

        std::vector<double> times;
        times.reserve(200000);
        long allocs = 0, moving = 0, enemyAttackers = 0, atPlane = 0, frames = 0;
        const size_t hitsBefore = registry->getHitCount();
        // The game's own count of deaths (a monster that flies off is not one).
        const long killsBefore = SingletonT<GameData>::getInstance()->allKillCount;
        for (auto _ : state) {
            const long before = counting_alloc::takenHere();
            const auto t0 = Clock::now();
            director->stepFrame(1.f / 60.f);
            const auto t1 = Clock::now();
            allocs += counting_alloc::takenHere() - before;
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            state.PauseTiming();
            moving += static_cast<long>(pool->getInUseCount());
            enemyAttackers += static_cast<long>(registry->getAttackerCount(zelmo::AttackSide::Enemy));
            atPlane += bulletsAtPlane(layer);
            monsters.reap();
            monsters.fill();
            ++frames;
            state.ResumeTiming();
        }
        const double n = static_cast<double>(frames ? frames : 1);
        std::sort(times.begin(), times.end());
        const auto at = [&times](double q) {
            return times.empty() ? 0.0
                                 : times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))];
        };
        state.counters["bullets_moving"] = static_cast<double>(moving) / n;
        state.counters["enemy_attackers"] = static_cast<double>(enemyAttackers) / n;
        state.counters["bullets_at_plane"] = static_cast<double>(atPlane) / n;
        state.counters["hits_per_frame"] = static_cast<double>(registry->getHitCount() - hitsBefore) / n;
        state.counters["kills_per_frame"] =
            static_cast<double>(SingletonT<GameData>::getInstance()->allKillCount - killsBefore) / n;
        state.counters["frames"] = n;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
        size_t kept = 0;
        for (const char* name : {"explosion1", "explosion2", "explosion3"})
            kept += layer->getEffects().getKeptCount(name);
        state.counters["explosions_kept"] = static_cast<double>(kept);
        state.counters["allocs_total"] = static_cast<double>(allocs);
        state.counters["targets"] = static_cast<double>(registry->getTargetCount(zelmo::AttackSide::Enemy));
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = times.empty() ? 0.0 : times.back();
    }
    eng::AutoreleasePool::current().clear();
    zelmo::shutDownGameProcess();
    std::filesystem::remove_all(save);
}

void BM_HeavyBattleFrame(benchmark::State& state) {
    runHeavyFrames(state, 1);
}
BENCHMARK(BM_HeavyBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(100000);

void BM_HeavyBattleFrame4x(benchmark::State& state) {
    runHeavyFrames(state, 4);
}
BENCHMARK(BM_HeavyBattleFrame4x)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
