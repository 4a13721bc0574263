// The shell's per-frame hot paths in battle: taking and returning pooled bullets, and one frame
// of the battle clock with 2,000 battle nodes running actions and updates under it.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/GameManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "weapons/BulletPoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace {

// Drops the singletons and the director first, so that nothing from an earlier benchmark in the
// same process carries over. It runs no scene; BM_BattleClockFrame adds its own.
void setUpDirector() {
    destroyAllSingletons();
    eng::Director::destroyInstance();
    auto* view = eng::GLView::create("bench");
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    eng::Director::getInstance()->setOpenGLView(view);
}

void tearDown() {
    destroyAllSingletons();
    eng::Director::destroyInstance();
}

// 64 bullets fired and recovered per iteration, as a dense volley would.
void BM_BulletPoolVolley(benchmark::State& state) {
    setUpDirector();
    SingletonT<zelmo::GameManager>::getInstance()->init();
    auto* pool = SingletonT<zelmo::BulletPoolManager>::getInstance();
    // The factory is set before preCreate, which needs a way to make its bullets.
    pool->setFactory([] { return zelmo::Bullet::create(); });
    // At most 64 bullets are out at once, so 300 made up front leave 236 to spare.
    pool->preCreate(300);
    std::vector<zelmo::Bullet*> volley;
    // clear() keeps the capacity, so after this reserve the vector itself allocates nothing in the
    // timed loop.
    volley.reserve(64);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) volley.push_back(pool->getBullet());
        // The whole volley goes back before the next one is taken, so each iteration starts with
        // no bullet out.
        for (zelmo::Bullet* b : volley) pool->recoverBullet(b);
        volley.clear();
    }
    // An item is one bullet taken and returned, 64 per iteration.
    state.SetItemsProcessed(state.iterations() * 64);
    tearDown();
}
BENCHMARK(BM_BulletPoolVolley);

void BM_BattleClockFrame(benchmark::State& state) {
    setUpDirector();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    auto* clock = SingletonT<zelmo::GameManager>::getInstance();
    clock->init();
    const auto nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        eng::Node* n = eng::Node::create();
        // The node is registered before it gets its action and its callback, so that both start
        // under the battle clock.
        clock->registerNodeUseCustomSchedulerAndActionManager(n);
        scene->addChild(n);
        // The one-second move repeats without end, so the number of running actions stays the same
        // however many frames are timed.
        n->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.f, eng::Vec2(1.f, 1.f))));
        // The raw pointer stays valid because the scene holds the node as a child throughout the
        // loop.
        n->schedule([n](float dt) { n->setRotation(n->getRotation() + dt); }, "spin");
    }
    for (auto _ : state) director->stepFrame(1.f / 60.f);
    // An item is one node in one frame, so a frame with Arg(2000) counts 2000.
    state.SetItemsProcessed(state.iterations() * nodes);
    tearDown();
}
BENCHMARK(BM_BattleClockFrame)->Arg(2000);

}  // namespace
