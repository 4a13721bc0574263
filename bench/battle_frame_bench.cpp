// One battle frame under heavy load, as the game runs it: the launched game in an endless battle
// of the packaged content (its battle layer, stage, scripts, display and the plane with two
// wingmen firing), plus 40 enemy guns whose 1,500 bullets fly and can hit the plane, 30
// monsters of the packaged groups kept alive (each killed one is replaced outside the timer, its
// death effects and pick-ups run inside it) and 1,000 particles. The 4x variant has four times
// the bullets, monsters and particles. The counters say what the frames really did:
// bullets_moving, hits_per_frame (attackers a hit used up in the pass), kills_per_frame, allocs_per_frame
// (operator new and malloc/calloc/realloc), and the median, p99 and longest frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/GameLayer.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "bench/BenchGame.h"
#include "bench/BenchParticles.h"
#include "common/GameManager.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/base/AutoreleasePool.h"
#include "tools/lib/EffectLibraryWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"
// Counts heap allocations so the benchmark shows whether battle frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {

using Clock = std::chrono::steady_clock;

// An enemy gun: a fan of five slow bullets every 20 frames that live 150 frames and hurt.
zelmo::BulletEmitterM enemyGun() {
    zelmo::BulletEmitterM d;
    d.life = 0;
    d.firstDelay = 1;
    d.attack = 1;
    d.bulletImage = "bullet_round.png";
    d.bulletCount = zelmo::RangeText("5");
    d.angle = zelmo::RangeText("270+20");
    d.spread = zelmo::RangeText("60");
    d.waveCount = -1;
    d.waveInterval = zelmo::RangeText("20");
    d.shotsPerWave = zelmo::RangeText("1");
    d.shotInterval = zelmo::RangeText("0");
    d.bulletLife = zelmo::RangeText("150");
    d.bulletSpeed = zelmo::RangeText("8");
    return d;
}

// The monsters: the packaged groups that enemies fly, in turn, spread over the upper screen.
class Monsters {
public:
    Monsters(zelmo::GameLayer* layer, int count) : layer_(layer), count_(count) {
        auto* groups = SingletonT<zelmo::BulletManager>::getInstance();
        for (int i = 0; i < 400 && groups_.size() < 8; ++i)
            if (const zelmo::BulletEmitterGroupM* g = groups->getGroupM(i); g && g->index != 0)
                groups_.push_back(g);
        fill();
    }
    ~Monsters() {
        for (zelmo::Monster* m : live_) m->release();
    }
    // Counts and forgets the dead or gone ones; answers how many.
    int reap() {
        int dead = 0;
        for (auto it = live_.begin(); it != live_.end();) {
            zelmo::Monster* m = *it;
            if (m->hasDie() || !m->getParent()) {
                ++dead;
                m->release();
                it = live_.erase(it);
            } else {
                ++it;
            }
        }
        return dead;
    }
    void fill() {
        while (!groups_.empty() && static_cast<int>(live_.size()) < count_) {
            const zelmo::BulletEmitterGroupM* g = groups_[made_ % groups_.size()];
            zelmo::Monster* m = zelmo::Monster::create(g, -1);
            ++made_;
            if (!m) continue;
            m->retain();
            // In the plane's and the wingmen's lines of fire.
            m->setPosition(eng::Vec2(300.f + static_cast<float>((made_ * 97) % 480),
                                     900.f + static_cast<float>((made_ * 53) % 800)));
            layer_->addChild(m, 3);
            live_.push_back(m);
        }
    }
    size_t size() const { return live_.size(); }

private:
    zelmo::GameLayer* layer_;
    int count_;
    size_t made_ = 0;
    std::vector<const zelmo::BulletEmitterGroupM*> groups_;
    std::vector<zelmo::Monster*> live_;
};

void runHeavyFrames(benchmark::State& state, int scale) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("battle_bench_" + std::to_string(::getpid()));
    if (!benchgame::launch(save)) {
        state.SkipWithError("the game did not start");
        zelmo::shutDownGameProcess();
        return;
    }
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
    const std::string bytes = tools::EffectLibraryWriter::write(benchfx::library());
    SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(bytes.data(), bytes.size(), "bench");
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
        for (int k = 0; k < 4 * scale; ++k) {
            ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
            e->initWithExtendParticalDataNamePath("bench\\" + std::to_string(k % 4));
            e->setPosition(270.f * static_cast<float>(k % 4) + 135.f,
                           960.f - 60.f * static_cast<float>(k / 4));
            SingletonT<zelmo::GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(e);
            layer->addChild(e, 7);
        }
        Monsters monsters(layer, 30 * scale);
        eng::Director* director = eng::Director::getInstance();
        // Warm up: the guns reach their rate, the particles fill up, every pool and buffer grows.
        for (int i = 0; i < 600; ++i) {
            director->stepFrame(1.f / 60.f);
            monsters.reap();
            monsters.fill();
        }

        std::vector<double> times;
        times.reserve(200000);
        long allocs = 0, kills = 0, moving = 0, frames = 0;
        const size_t hitsBefore = registry->getHitCount();
        for (auto _ : state) {
            const long before = counting_new::allocations.load();
            const auto t0 = Clock::now();
            director->stepFrame(1.f / 60.f);
            const auto t1 = Clock::now();
            allocs += counting_new::allocations.load() - before;
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            state.PauseTiming();
            moving += static_cast<long>(pool->getInUseCount());
            kills += monsters.reap();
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
        state.counters["hits_per_frame"] = static_cast<double>(registry->getHitCount() - hitsBefore) / n;
        state.counters["kills_per_frame"] = static_cast<double>(kills) / n;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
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
