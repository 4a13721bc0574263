// One frame of a busy scene: 10,000 nodes running 10,000 actions and 2,000 scheduled updates.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {

class Ticker : public eng::Node {
public:
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

void BM_EngineFrame(benchmark::State& state) {
    eng::Director::destroyInstance();
    auto* director = eng::Director::getInstance();
    auto* view = eng::GLView::create("bench");
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < 10000; ++i) {
        eng::Node* n = i < 2000 ? new Ticker() : new eng::Node();
        n->autorelease();
        scene->addChild(n);
        if (i % 2 == 0)
            n->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(10.f, 0.f)),
                                      eng::MoveBy::create(0.5f, eng::Vec2(-10.f, 0.f)), nullptr)));
        else
            n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
        if (i < 2000) n->scheduleUpdate();
    }
    director->stepFrame(1.f / 60.f);  // warm up: first ticks, pool drained

    const long before = counting_new::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        director->stepFrame(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(counting_new::allocations.load() - before) /
                           static_cast<double>(frames ? frames : 1));
    eng::Director::destroyInstance();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
