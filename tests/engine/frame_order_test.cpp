// One frame, end to end: input between frames; the director's scheduler (its action manager,
// updates by priority with the nested battle clock at -100, timers, the post queue); then the
// scene replacement; then the auto-release pool.
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

// Noted's destructor and EnteringScene::onEnter take no arguments from the test, so they find the
// running test's log through this pointer. It is valid from SetUp to the end of TearDown and null
// outside that span.
std::vector<std::string>* g_log = nullptr;

class Noted : public Ref {
public:
    ~Noted() override { g_log->push_back("pool drained"); }
};

class EnteringScene : public Scene {
public:
    void onEnter() override {
        Scene::onEnter();
        g_log->push_back("new scene enters");
    }
};

class FrameOrder : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The base fixture is torn down while g_log still points at the log, so a Noted destroyed
        // during that step could still write its line. Nulling the pointer first would turn such a
        // push into a null dereference.
        DirectorTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(FrameOrder, OneFrameRunsItsPartsInTheDocumentedOrder) {
    Scene* scene = runScene();
    Scheduler* main = director->getScheduler();

    auto* battle = new Scheduler();
    auto* battleActions = new ActionManager();
    // The battle's actions are themselves an update of the nested scheduler, at system priority.
    // That puts "battle action" ahead of "battle update", which runs at priority 0 in the same
    // scheduler.
    battle->scheduleUpdate(battleActions, Scheduler::PRIORITY_SYSTEM, false,
                           [battleActions](float dt) { battleActions->update(dt); });
    // At -100 the whole nested clock runs before the main scheduler's priority 0 update, and after
    // the director's own action manager.
    main->scheduleUpdate(battle, -100, false, [battle](float dt) { battle->update(dt); });

    Node* battleNode = Node::create();
    battleNode->setScheduler(battle);
    battleNode->setActionManager(battleActions);
    scene->addChild(battleNode);
    Node* uiNode = Node::create();
    scene->addChild(uiNode);

    // Only the addresses matter: they serve as three distinct scheduling targets, and the values
    // are never read.
    int keys[3];
    // Registered in an order unlike the expected one.
    main->schedule([&](float) { log.push_back("timer"); }, &keys[0], 0.f, 0, 0.f, false, "timer");
    // This callback starts three things that must not take effect inside it: the posted function,
    // the scene replacement and the pool's release. The expected log has all three after "timer".
    main->scheduleUpdate(&keys[1], 0, false, [&](float) {
        log.push_back("update 0");
        main->performFunctionInMainThread([&] { log.push_back("posted"); });
        auto* next = new EnteringScene();
        next->init();
        next->autorelease();
        director->replaceScene(next);
        auto* n = new Noted();
        n->autorelease();
    });
    battle->scheduleUpdate(&keys[2], 0, false, [&](float) { log.push_back("battle update"); });
    battleNode->runAction(CallFunc::create([&] { log.push_back("battle action"); }));
    uiNode->runAction(CallFunc::create([&] { log.push_back("director action"); }));

    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("input");
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, uiNode);
    // The touch is handled inside this call, before any frame is stepped, so "input" leads the
    // log.
    view->handleTouchBegin(0, 10.f, 10.f);  // between frames
    view->handleTouchEnd(0, 10.f, 10.f);

    const auto before = director->getFrameNumber();
    director->stepFrame(1.f / 60.f);
    EXPECT_EQ(director->getFrameNumber(), before + 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"input", "director action", "battle action", "battle update",
                                        "update 0", "timer", "posted", "new scene enters", "pool drained"}));

    // The callbacks hold raw pointers to both battle objects and references to locals, so they are
    // unscheduled before the two releases below.
    main->unscheduleUpdate(&keys[1]);
    main->unscheduleUpdate(battle);
    battle->unscheduleAllForTarget(&keys[2]);
    battle->unscheduleUpdate(battleActions);
    battleActions->release();
    battle->release();
}

}  // namespace
