// Frame counts over long runs, a node freed by another node's action in the middle of a tick,
// and a touch id that comes back after its listener missed the end of the earlier touch.
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

// Adds a running scene to the director fixture. The base SetUp() has to come first, since
// runScene() and dispatcher() work on the director it prepares.
class AuditCore : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
    }
    EventDispatcher* dispatcher() const { return director->getEventDispatcher(); }
    Scene* scene = nullptr;
};

// Long waits keep the n + 1 frame rule: float sums of 1/60 s drift by more than the tolerance
// after about 18 s.
class LongDelay : public AuditCore, public ::testing::WithParamInterface<int> {};

// An action spends its first tick on starting, with no time elapsed, so a wait of n frames ends on
// frame n + 1: for n = 1069 the call comes on frame 1070. The loop runs up to two frames beyond
// that, so a late call shows its real frame number in the failure instead of -1.
TEST_P(LongDelay, CallRunsOnFrameNPlusOne) {
    const int n = GetParam();
    Node* node = Node::create();
    scene->addChild(node);
    int firedAt = -1;
    int frame = 0;
    node->runAction(Sequence::create(DelayTime::create(static_cast<float>(n) / 60.f),
                                     CallFunc::create([&] { firedAt = frame; }), nullptr));
    // The counter is set before the frame is run, so the callback, which captures it by reference,
    // reads the number of the frame it runs in.
    for (frame = 1; frame <= n + 3 && firedAt < 0; ++frame) frames(1);
    EXPECT_EQ(firedAt, n + 1);
}

// The waits are 17.8 s, 30 s, 60 s and 300 s at 60 frames a second, from just below the point
// where plain float sums drift too far to well past it.
INSTANTIATE_TEST_SUITE_P(Frames, LongDelay, ::testing::Values(1069, 1800, 3600, 18000));

// With no delay the first call comes after one interval; with a delay it comes when the delay
// ends, and the interval counts from there. An interval of 2.5 s and a delay of 4 s give frame
// 240, then 240 + 150 = 390, then 540.
struct TimerCase {
    float interval;
    float delay;
    std::vector<int> callFrames;  // the first three calls
};

class LongTimer : public AuditCore, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(LongTimer, FiresOnTheFrameItsTimeIsReached) {
    const TimerCase c = GetParam();
    // Only the address of this variable matters: it is the target the timer is registered under
    // and later removed by.
    int key = 0;
    int frame = 0;
    std::vector<int> calls;
    director->getScheduler()->schedule([&](float) { calls.push_back(frame); }, &key, c.interval,
                                       REPEAT_FOREVER, c.delay, false, "t");
    // The latest expected call is on frame 900, so the limit of 2000 merely keeps a timer that
    // never fires from hanging the test.
    for (frame = 1; calls.size() < 3 && frame <= 2000; ++frame) frames(1);
    EXPECT_EQ(calls, c.callFrames);
    // The timer repeats forever and its callback refers to locals of this test, so it must be gone
    // before they are.
    director->getScheduler()->unscheduleAllForTarget(&key);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, LongTimer,
    ::testing::Values(TimerCase{1.f, 0.f, {60, 120, 180}}, TimerCase{2.f, 0.f, {120, 240, 360}},
                      TimerCase{5.f, 0.f, {300, 600, 900}}, TimerCase{1.f, 3.f, {180, 240, 300}},
                      TimerCase{2.5f, 4.f, {240, 390, 540}}));

TEST_F(AuditCore, NodeFreedByAnotherNodesActionDuringTheTickIsNotTouched) {
    Node* killer = Node::create();
    scene->addChild(killer);
    // A resumed node outside the tree (as a pool keeps them), held by one reference only.
    auto* victim = new Node();
    // The killer's actions are stepped first; the victim dies in them, in the same tick.
    killer->runAction(Sequence::create(DelayTime::create(2 / 60.f),
                                       CallFunc::create([victim] { victim->release(); }), nullptr));
    // The move lasts 10 s, so it cannot have run out by itself within the five frames; if it is
    // gone at the end, the victim's death removed it.
    victim->runAction(MoveBy::create(10.f, Vec2(100.f, 0.f)));
    victim->resume();
    // The killer's wait of two frames ends on the third, by which time the victim's move has been
    // stepped twice. On that tick the manager still has the victim ahead of it in its round and
    // must not step it.
    frames(5);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(AuditCore, StoppingEveryActionOutsideATickStopsThemAll) {
    Node* node = Node::create();
    scene->addChild(node);
    // Three actions, because a loop that moves on after each removal would skip one: with 0, 1 and
    // 2, removing index 0 shifts the rest down, index 1 is then action 2, and action 1 survives.
    auto run3 = [&](int tag) {
        for (int i = 0; i < 3; ++i) {
            Action* a = node->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
            a->setTag(tag);
        }
    };
    run3(-1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    run3(-1);
    // A tag of -1 is matched like any other tag here, not treated as a request to do nothing.
    node->stopAllActionsByTag(-1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    run3(7);
    director->getActionManager()->removeAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    run3(7);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "clean-up stops them all";
}

// The callback empties the action list of the very node being stepped and then refills it, so the
// manager must neither use the stopped sequence afterwards nor drop the new action along with it.
TEST_F(AuditCore, StoppingAndRestartingActionsOfTheSteppedNodeInItsOwnCallback) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(RepeatForever::create(Sequence::create(
                                             DelayTime::create(1 / 60.f), CallFunc::create([&] { ++ticks; }),
                                             nullptr)));
                                     }),
                                     nullptr));
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(ticks, 0) << "an action added during a tick first runs on the next one";
    frames(3);
    // Of the three frames, the first starts the new action and the next two each complete a
    // one-frame wait. Later rounds of the repeat spend no extra frame on starting, otherwise the
    // count would be 1.
    EXPECT_EQ(ticks, 2);
}

// A frame-counted action as the game makes them: a finite-time action (not an interval one)
// that counts its own steps, which composites must drive by time through update().
class CountedFrames : public FiniteTimeAction {
public:
    // The log is set before the action is handed out, because startWithTarget() writes to it
    // without a null check. The autoreleased result belongs to whoever runs it.
    static CountedFrames* make(int frames, std::vector<std::string>* log) {
        auto* a = new CountedFrames();
        a->setDuration(static_cast<float>(frames) / 60.f);
        a->log_ = log;
        a->autorelease();
        return a;
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        log_->push_back("start");
    }
    // None of the expected logs below contains "step", so a composite that called step() on its
    // child instead of update() would fail the comparison.
    void step(float) override { log_->push_back("step"); }
    // Progress is reduced to three labels: 0 or less, strictly between 0 and 1, and 1 or more. The
    // expected logs thus do not depend on exact float fractions.
    void update(float t) override { log_->push_back(t >= 1.f ? "update 1" : t > 0.f ? "update" : "update 0"); }
    void stop() override {
        log_->push_back("stop");
        FiniteTimeAction::stop();
    }
    // The action never reports itself done, so its end has to come from the duration that the
    // composite reads.
    bool isDone() const override { return false; }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(AuditCore, CompositesDriveFrameCountedActionsByTimeThroughUpdate) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> log;
    int doneAt = -1;
    int frame = 0;
    node->runAction(Sequence::create(CountedFrames::make(3, &log), CallFunc::create([&] { doneAt = frame; }),
                                     nullptr));
    for (frame = 1; frame <= 6; ++frame) frames(1);
    EXPECT_EQ(doneAt, 4) << "3 frames of 1/60 s: the start tick plus 3";
    // Frame 1 gives "start" and "update 0"; frames 2 and 3 give a third and two thirds; frame 4
    // reaches 1, stops the action and goes on to the callback in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0", "update", "update", "update 1", "stop"}));

    log.clear();
    // The shorter child reaches 1 and is stopped once, although the spawn goes on for two more
    // frames; it must not receive "update 1" again while the longer one finishes.
    node->runAction(Spawn::create(CountedFrames::make(2, &log), DelayTime::create(4 / 60.f), nullptr));
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0", "update", "update 1", "stop"}));

    log.clear();
    // Each round is a full start, run and stop of the same object. A one-frame action passes
    // straight from 0 to 1, so no plain "update" appears between them.
    node->runAction(Repeat::create(CountedFrames::make(1, &log), 2));
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0", "update 1", "stop", "start", "update 0", "update 1", "stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Removing and adding the listener again makes it a new registration, which the dispatch in
// progress must not reach. The node with z-order 2 is asked first, so the change happens before
// the turn of the lower one.
TEST_F(AuditCore, AListenerRemovedAndAddedAgainDuringADispatchWaitsForTheNextEvent) {
    std::vector<std::string> log;
    Node* top = Node::create();
    Node* below = Node::create();
    scene->addChild(below, 1);
    scene->addChild(top, 2);
    auto* lb = EventListenerTouchOneByOne::create();
    lb->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("below");
        // Both listeners decline the touch, so it is passed on; a true here or in the upper one
        // would change which callbacks run, not just their order.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(lb, below);
    auto* lt = EventListenerTouchOneByOne::create();
    lt->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top");
        // The removal may drop the last reference to the listener, so one is held until it has
        // been added again.
        lb->retain();
        dispatcher()->removeEventListener(lb);
        dispatcher()->addEventListenerWithSceneGraphPriority(lb, below);
        lb->release();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(lt, top);
    view->handleTouchBegin(0, 5.f, 5.f);
    view->handleTouchEnd(0, 5.f, 5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));
    log.clear();
    // The handler is replaced between touches, not while it is running, and no longer touches the
    // other listener; the second touch therefore finds the earlier registration in force.
    lt->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top");
        return false;
    };
    view->handleTouchBegin(0, 5.f, 5.f);
    view->handleTouchEnd(0, 5.f, 5.f);
    EXPECT_EQ(log, (std::vector<std::string>{"top", "below"}));
}

// The three overloads are tried in turn, as each is a separate way in. Were one to accept, the
// node would be its own parent and a walk up or down the tree would never end.
TEST_F(AuditCore, ANodeIsRefusedAsItsOwnChildByTagAndByName) {
    Node* node = Node::create();
    node->addChild(node, 0, 5);
    node->addChild(node, 0, std::string("self"));
    node->addChild(node);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(AuditCore, TouchIdReusedAfterAMissedEndIsNotDeliveredToTheOldClaimer) {
    std::vector<std::string> log;
    Node* holder = Node::create();
    scene->addChild(holder);
    // The parent's reference goes away with the removal below, so the test holds its own until the
    // node is back in the scene.
    holder->retain();
    auto* l = EventListenerTouchOneByOne::create();
    bool claim = true;
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("began");
        return claim;
    };
    l->onTouchMoved = [&](Touch*, Event*) { log.push_back("moved"); };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, holder);

    view->handleTouchBegin(0, 10.f, 10.f);
    // The node leaves while the finger is down, so the end is not delivered.
    holder->removeFromParentAndCleanup(false);
    view->handleTouchEnd(0, 10.f, 10.f);
    scene->addChild(holder);
    holder->release();

    // Touch id 0 was claimed and its end never arrived, so the listener may still be noted as its
    // owner. The new begin has to clear that; otherwise "moved" and "ended" would follow the
    // second "began".
    claim = false;
    view->handleTouchBegin(0, 20.f, 20.f);  // the same finger id, not claimed this time
    view->handleTouchMove(0, 30.f, 30.f);
    view->handleTouchEnd(0, 30.f, 30.f);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "began"}));
}

}  // namespace
