// The story map's chain scrolled by a finger over its whole length and back, through the view's
// touch entry points: the time of a moved event that recycles a segment, a background or an
// effect frame, and of one that recycles nothing, and heap allocations counted by the replaced
// global operator new: `allocs_per_plain_event` around the scroll view's container-moved handling
// of the moves that recycle nothing (the chain's work), `allocs_per_move` around every whole touch
// move, recycling or not (the engine's dispatch included), after one untimed pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchScene.h"
#include "app/FormRegistry.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TMXTiledMap.h"
#include "forms/hub/FormTiledMap.h"
#include "forms/hub/MapSegmentChain.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"
// Counts heap allocations so the benchmark shows whether a plain event allocates.
#include "tests/engine/support/CountingNew.h"

namespace {

using zelmo::MapSegmentChain;

struct Fronts {
    const eng::Node* segment;
    const eng::Node* background;
    const eng::Node* frame;
    bool operator==(const Fronts&) const = default;
};

Fronts fronts(const MapSegmentChain& chain) {
    return {chain.getSegmentMaps().front(), chain.getStageBackgrounds().front(),
            chain.getEffectFrames().front()};
}

void BM_LevelMapDrag(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    eng::Scene* scene = startBenchScene();
    const std::string store = (std::filesystem::temp_directory_path() / "level_map_bench.sqlite").string();
    std::filesystem::remove(store);
    eng::UserDefault::setStorePath(store);
    SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin");
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
    SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config");
    UIManager* ui = SingletonT<UIManager>::getInstance();
    zelmo::FormRegistry::registerControlKinds(*ui);
    ui->initUIDataWithFile("UI/uiform.bin");
    ui->initUIControlDataWithFile("UI/uicontrol.bin");
    SingletonT<GameData>::getInstance()->load();

    auto* area = new UIBase();
    area->init();
    area->autorelease();
    area->setContentSize(eng::Size(1080, 1920));
    scene->addChild(area);
    MapSegmentChain chain(zelmo::MapChainNumbers::kStory, zelmo::FormTiledMap::chainItems());
    chain.initTileMap(area, 1);
    chain.initBackGround();
    chain.initBackGroundEffect();
    chain.setFirstScrollPosition();
    UIScrollView* view = chain.getScrollView();
    eng::GLView* glView = eng::Director::getInstance()->getOpenGLView();

    // The chain's handler, with the allocations it makes (outermost call only: the handler's
    // own fixes re-enter it).
    // One pointer captured, as the map's own listener: the listener is copied on every call
    // and a larger capture would allocate there.
    struct Handler {
        MapSegmentChain* chain;
        UIScrollView* view;
        long allocs = 0;
        int depth = 0;
    } handler{&chain, view};
    view->addEventListener([h = &handler](eng::Ref*, UIScrollView::EventType type) {
        if (type != UIScrollView::EventType::ContainerMoved) return;
        const long at = counting_new::allocations.load();
        ++h->depth;
        h->chain->scrollViewDidScroll(h->view);
        if (--h->depth == 0) h->allocs += counting_new::allocations.load() - at;
    });
    const long& handlerAllocs = handler.allocs;

    using Clock = std::chrono::steady_clock;
    double recycleNs = 0, plainNs = 0;
    long recycles = 0, plains = 0, plainAllocs = 0, moveAllocs = 0;
    // One moved event of the finger to design height y, timed and sorted by what it recycled.
    auto move = [&](float y) {
        const Fronts before = fronts(chain);
        const long allocs = counting_new::allocations.load();
        const long inHandler = handlerAllocs;
        const Clock::time_point t0 = Clock::now();
        glView->handleTouchMove(0, 900, 1920.f - y);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        moveAllocs += counting_new::allocations.load() - allocs;
        if (fronts(chain) == before) {
            plainNs += ns;
            ++plains;
            plainAllocs += handlerAllocs - inHandler;
        } else {
            recycleNs += ns;
            ++recycles;
        }
    };
    // Drags of 1500 in moves of 50: up the whole chain to its lowest y, then back to the bottom.
    auto drag = [&](float from, float to) {
        glView->handleTouchBegin(0, 900, 1920.f - from);
        const float step = to > from ? 50.f : -50.f;
        for (float y = from + step; step > 0 ? y <= to : y >= to; y += step) move(y);
        glView->handleTouchEnd(0, 900, 1920.f - to);
    };
    auto pass = [&] {
        while (view->getInnerContainerPosition().y > chain.lowestInnerY()) drag(1700, 200);
        while (view->getInnerContainerPosition().y < 0) drag(200, 1700);
    };
    // One pass untimed and uncounted: the frames and boss items make the picture players they
    // keep from then on.
    pass();
    recycleNs = plainNs = 0;
    recycles = plains = plainAllocs = moveAllocs = 0;
    for (auto _ : state) pass();
    state.counters["ns_per_recycling_event"] =
        benchmark::Counter(recycles ? recycleNs / static_cast<double>(recycles) : 0);
    state.counters["ns_per_plain_event"] =
        benchmark::Counter(plains ? plainNs / static_cast<double>(plains) : 0);
    state.counters["recycling_events"] =
        benchmark::Counter(static_cast<double>(recycles) / static_cast<double>(state.iterations()));
    state.counters["plain_events"] =
        benchmark::Counter(static_cast<double>(plains) / static_cast<double>(state.iterations()));
    state.counters["allocs_per_plain_event"] =
        benchmark::Counter(plains ? static_cast<double>(plainAllocs) / static_cast<double>(plains) : 0);
    const long moves = plains + recycles;
    state.counters["allocs_per_move"] =
        benchmark::Counter(moves ? static_cast<double>(moveAllocs) / static_cast<double>(moves) : 0);

    area->removeFromParent();
    eng::Director::destroyInstance();
    eng::TMXTiledMap::purgeCachedData();
    eng::UserDefault::destroyInstance();
    std::filesystem::remove(store);
}
BENCHMARK(BM_LevelMapDrag)->Unit(benchmark::kMillisecond);

}  // namespace
