// One frame of a busy scene: 10,000 nodes running 10,000 actions and 2,000 scheduled updates;
// and one frame of a battle's tree churn: 16 of 2,000 bullets leave a batch and 16 join it.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/engine/support/BulletChurn.h"
// Counts heap allocations so the benchmark shows whether steady-state frames allocate.
#include "tests/engine/support/CountingNew.h"

namespace {

class Ticker : public eng::Node {
public:
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

eng::Scene* startScene() {
    eng::Director::destroyInstance();
    auto* director = eng::Director::getInstance();
    auto* view = eng::GLView::create("bench");
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    return scene;
}

// Times frames after `warmUp` of them and reports the allocations a frame made.
void measureFrames(benchmark::State& state, int warmUp) {
    auto* director = eng::Director::getInstance();
    for (int i = 0; i < warmUp; ++i) director->stepFrame(1.f / 60.f);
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

void BM_EngineFrame(benchmark::State& state) {
    eng::Scene* scene = startScene();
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
    measureFrames(state, 1);  // first ticks, pool drained
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameTreeChurn(benchmark::State& state) {
    eng::Scene* scene = startScene();
    eng::Texture2D* sheet = eng::Texture2D::create(64, 64);
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(sheet);
    scene->addChild(batch);
    auto* gun = new churn::Gun(batch, sheet, 2000, 64);
    gun->autorelease();
    scene->addChild(gun);
    gun->scheduleUpdate();
    measureFrames(state, 200);  // every bullet has left and joined once: lists at their size
}
BENCHMARK(BM_EngineFrameTreeChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
