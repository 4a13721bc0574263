/*
 * Sends touches, keys and custom events through the view or the dispatcher and checks which
 * callbacks run, in what order and with what data. Where order matters, the callbacks append to
 * one shared log that is usually compared as a whole, so an extra, missing or misplaced call fails
 * the test. The checks follow the sending calls directly, with no frame run in between, so they
 * rely on dispatch being synchronous. The last test replays a long random sequence of adds and
 * removals against a simple model of the expected order, then covers reference counts, pausing and
 * recursive removal.
 */
#include "engine/event/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

// GoogleTest builds a new object for each test, so the log starts empty. A test that sends several
// rounds has to clear it between them itself.
class TouchTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
        dispatcher = director->getEventDispatcher();
    }
    // A scene-graph listener on `node` that logs `name` and claims the touch when `claim`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        // Swallowing and claiming are set separately, so a test can build a listener that does one
        // without the other.
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            // The name is captured by value because the callbacks run long after listen() has
            // returned.
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* child(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }
    // Begins and ends at one point with no move between, so a listener that claims the touch logs
    // "began" and "ended" only.
    void tap(int id = 0) {
        view->handleTouchBegin(id, 100.f, 100.f);
        view->handleTouchEnd(id, 100.f, 100.f);
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchTest, TopmostNodeFirstAndFixedPrioritiesAroundTheSceneGraph) {
    Node* bottom = child(0);
    Node* top = child(10);
    Node* inner = Node::create();
    bottom->addChild(inner, 1);  // drawn after bottom, still under top
    listen(bottom, "bottom", false, false);
    listen(top, "top", false, false);
    listen(inner, "inner", false, false);
    auto* early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed -5");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(early, -5);
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed 3");
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(late, 3);

    tap();
    // Every callback declines the touch, so each listener is asked once and no "ended" follows.
    // The negative priority runs before the scene graph and the positive one after it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"fixed -5", "top began", "inner began", "bottom began", "fixed 3"}));
}

TEST_F(TouchTest, ClaimingSwallowerHidesTheTouchAndGetsTheRestOfIt) {
    // This listener would claim the touch if it were asked. Its absence from the log shows that
    // "middle" stopped the touch.
    listen(child(0), "bottom", true, false);
    listen(child(1), "middle", true, true);
    listen(child(2), "top", false, true);  // swallows, but does not claim: passes it on
    view->handleTouchBegin(1, 10.f, 10.f);
    view->handleTouchMove(1, 20.f, 10.f);
    view->handleTouchEnd(1, 20.f, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "middle moved", "middle ended"}));
}

TEST_F(TouchTest, SwallowFlagIsReadAfterEachCallback) {
    // Registered without swallowing: if the flag were read before the callback, "bottom" would
    // also log "began".
    auto* top = listen(child(1), "top", true, false);
    listen(child(0), "bottom", true, false);
    top->onTouchBegan = [this, top](Touch*, Event*) {
        log.push_back("top began");
        top->setSwallowTouches(true);  // decided in the callback
        return true;
    };
    top->onTouchEnded = [this, top](Touch*, Event*) {
        log.push_back("top ended");
        top->setSwallowTouches(false);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));
}

TEST_F(TouchTest, ListenersAddedOrRemovedDuringDispatchAreHandledSafely) {
    // At z 2 this node hears before b at z 1, so its callback can remove lb while lb is still
    // waiting for its turn.
    Node* a = child(2);
    Node* b = child(1);
    auto* la = listen(a, "a", false, false);
    auto* lb = listen(b, "b", false, false);
    la->onTouchBegan = [this, lb, b](Touch*, Event*) {
        log.push_back("a began");
        dispatcher->removeEventListener(lb);  // not called again, not even now
        listen(b, "new", false, false);       // takes part from the next touch
        return false;
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    log.clear();
    // The callback is replaced before the second tap; the old one would use lb again, which is no
    // longer registered, and add one more "new" listener.
    la->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("a began");
        return false;
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "new began"}));

    // A node removed from inside its own callback: the rest of the touch goes nowhere.
    log.clear();
    Node* gone = child(5);
    auto* lg = listen(gone, "gone", true, true);
    lg->onTouchBegan = [this, gone](Touch*, Event*) {
        log.push_back("gone began");
        gone->removeFromParent();
        return true;
    };
    tap();
    // Only the first entry and the missing "gone ended" are checked; what a and b log for this
    // touch is left open.
    EXPECT_EQ(log.front(), "gone began");
    EXPECT_EQ(std::count(log.begin(), log.end(), "gone ended"), 0);
}

TEST_F(TouchTest, NodesOutsideTheRunningSceneGetNoTouches) {
    Node* loose = Node::create();
    // The node has no parent to hold it, so the test takes its own reference and gives it back at
    // the end.
    loose->retain();
    // It claims and swallows, so if it were reached it would show up in the log.
    listen(loose, "loose", true, true);
    listen(child(0), "in scene", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"in scene began", "in scene ended"}));
    loose->release();
}

TEST_F(TouchTest, LocationsAreInDesignUnitsWithOriginBottomLeft) {
    view->setFrameSize(540.f, 960.f);  // half size, show-all
    view->setDesignResolutionSize(1080.f, 1920.f, ResolutionPolicy::SHOW_ALL);
    Vec2 loc, inView, delta;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        loc = t->getLocation();
        inView = t->getLocationInView();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { delta = t->getDelta(); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, child(0));
    view->handleTouchBegin(3, 100.f, 60.f);
    view->handleTouchMove(3, 110.f, 60.f);
    view->handleTouchEnd(3, 110.f, 60.f);
    // The design is twice the frame in both directions, so x is 100 * 2 = 200. The view measures y
    // from the top: 60 * 2 = 120 down from 1920 gives 1800. The move of 10 becomes a delta of 20
    // in the same way.
    EXPECT_EQ(loc, Vec2(200.f, 1800.f));
    EXPECT_EQ(inView, Vec2(100.f, 60.f));
    EXPECT_EQ(delta, Vec2(20.f, 0.f));

    // Unknown ids and non-finite positions are ignored.
    view->handleTouchMove(42, 1.f, 1.f);
    view->handleTouchBegin(4, NAN, 1.f);
}

TEST_F(TouchTest, BackKeyAndCustomEvents) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        log.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, child(0));
    // Only onKeyReleased is set, so the press leaves no entry. The expected text also fixes the
    // numeric value of KEY_BACK at 6.
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"released 6"}));

    int payload = 7;
    int seen = 0;
    // Adding to seen, rather than assigning, exposes a repeated call: a second delivery would make
    // it 14. The cast relies on the sender passing the address of an int.
    auto* custom = dispatcher->addCustomEventListener(
        "showPlaneShip", [&](EventCustom* e) { seen += *static_cast<int*>(e->getUserData()); });
    dispatcher->dispatchCustomEvent("showPlaneShip", &payload);
    dispatcher->dispatchCustomEvent("other", &payload);
    EXPECT_EQ(seen, 7);
    dispatcher->removeEventListener(custom);
    dispatcher->dispatchCustomEvent("showPlaneShip", &payload);
    EXPECT_EQ(seen, 7);
}

TEST_F(TouchTest, ANodesListenersLeaveAloneAndTheRestKeepTheirOrder) {
    // Nodes at z 0..7 (the highest is drawn last, so it hears first); a node's own listeners in
    // the order they were added. Random churn of adds and removals, checked against that rule.
    std::vector<Node*> nodes;
    for (int z = 0; z < 8; ++z) nodes.push_back(child(z));
    // model[i] lists the names of the listeners on nodes[i], oldest first, and must be changed
    // together with the dispatcher.
    std::vector<std::vector<std::string>> model(nodes.size());
    const auto listenKey = [this](Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name](EventKeyboard::KeyCode, Event*) { log.push_back(name); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    };
    auto* first = EventListenerKeyboard::create();
    first->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log.push_back("fixed"); };
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    const auto check = [&](int step) {
        std::vector<std::string> expected{"fixed"};
        // Testing before the decrement lets the unsigned index run from 7 down to 0 and stop
        // without wrapping.
        for (size_t i = nodes.size(); i-- > 0;)
            expected.insert(expected.end(), model[i].begin(), model[i].end());
        log.clear();
        view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
        ASSERT_EQ(log, expected) << "step " << step;
    };
    // A constant seed makes a failing step repeatable. The multiplication wraps modulo 2^32, and
    // the low eight bits are dropped because they repeat soonest in such a generator.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int made = 0;
    for (int step = 0; step < 300; ++step) {
        const size_t i = next(static_cast<uint32_t>(nodes.size()));
        // About one step in three empties a node, which may have no listeners at that point. The
        // counter in the names never goes back, so a name is not reused.
        if (next(3) == 0) {
            dispatcher->removeEventListenersForTarget(nodes[i]);
            model[i].clear();
        } else {
            const std::string name = "n" + std::to_string(i) + "." + std::to_string(made++);
            listenKey(nodes[i], name);
            model[i].push_back(name);
        }
        check(step);
        // ASSERT_EQ inside the lambda leaves only the lambda, so the loop has to stop the test
        // itself.
        if (HasFatalFailure()) return;
    }

    // A removed listener is let go at once; inside a dispatch, once the dispatch ends, and the
    // node removed there is not heard again, not even in that dispatch.
    dispatcher->removeEventListenersForTarget(nodes[2]);
    model[2].clear();
    auto* kept = listenKey(nodes[2], "kept");
    model[2].push_back("kept");
    // Our reference keeps the listener alive after the dispatcher drops it, so its count can still
    // be read.
    kept->retain();
    // Subtracting one takes off the dispatcher's reference, giving the count expected whenever the
    // listener is not registered.
    const uint32_t outside = kept->getReferenceCount() - 1;  // ours and the frame's
    dispatcher->removeEventListenersForTarget(nodes[2]);
    model[2].clear();
    EXPECT_EQ(kept->getReferenceCount(), outside);
    EXPECT_FALSE(kept->isRegistered());
    // nodes[7] is drawn last and hears first, so the removal happens before the listeners of
    // nodes[3] have their turn.
    auto* remover = listenKey(nodes[7], "remover");
    model[7].push_back("remover");
    remover->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) {
        log.push_back("remover");
        dispatcher->removeEventListenersForTarget(nodes[3]);
        dispatcher->addEventListenerWithSceneGraphPriority(kept, nodes[3]);  // from the next event
    };
    std::vector<std::string> expected{"fixed"};
    // nodes[3] is left out altogether: its old listeners are removed before their turn and "kept"
    // joins too late for this event.
    for (size_t i = nodes.size(); i-- > 0;)
        if (i != 3) expected.insert(expected.end(), model[i].begin(), model[i].end());
    log.clear();
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, expected);
    model[3] = {"kept"};
    // With the old callback still in place, the next event would remove "kept" before its turn
    // again, and the check would not find it in the log.
    remover->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log.push_back("remover"); };
    check(-1);
    // Exactly one reference more than when unregistered: being added during a dispatch must not
    // leave an extra one behind.
    EXPECT_EQ(kept->getReferenceCount(), outside + 1);
    dispatcher->removeEventListener(kept);
    EXPECT_EQ(kept->getReferenceCount(), outside);
    kept->release();
    model[3].clear();
    // Negative steps mark the checks made after the random loop, so a failure message tells them
    // apart.
    check(-2);

    // Pausing a node's listeners holds back those of that node only, until they resume.
    dispatcher->pauseEventListenersForTarget(nodes[7]);
    const std::vector<std::string> seven = model[7];
    model[7].clear();
    check(-4);
    dispatcher->resumeEventListenersForTarget(nodes[7]);
    // The saved list goes back unchanged, so resumed listeners must keep the order they had before
    // the pause.
    model[7] = seven;
    check(-5);

    // Recursively from the scene: only the fixed listener stays.
    dispatcher->removeEventListenersForTarget(scene, true);
    for (auto& own : model) own.clear();
    // The one left is the fixed-priority listener, which belongs to no node and so is not reached
    // by a removal that walks the scene.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    check(-3);
}

}  // namespace
