/*
 * Exercises the scene graph's nodes: child order, visiting, enter and exit, pausing, transforms,
 * colour cascades and the special node kinds. Most tests build a small tree, change it, and
 * compare it with a list or a second node worked out independently. Tests that need life-cycle
 * calls attach their nodes to a running scene and step frames, which also drains the auto-release
 * pool. A node that is used after leaving the tree is therefore retained first and released at the
 * end.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/math/AffineTransform.h"
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

class NodeTest : public DirectorTest {};

// Nodes that note themselves in a shared list: a child when it is visited, a parent when it
// draws, so a test reads the drawing order off the list.
using Seen = std::vector<const Node*>;
// Does not call Node::visit, so a noted child ends the walk there: its own children are not
// visited and its draw is not called.
struct VisitNoter : Node {
    Seen* seen = nullptr;
    void visit() override { seen->push_back(this); }
};
// Overrides draw alone, so Node::visit still walks the children and its place in the list shows
// where the parent's draw falls among them.
struct DrawNoter : Node {
    Seen* seen = nullptr;
    void draw() override { seen->push_back(this); }
};
// The node keeps a bare pointer to the list, so the list has to outlive its visits. The pool holds
// the node until a parent takes it.
template <typename Noter>
Noter* noting(Seen& seen) {
    auto* n = new Noter();
    n->autorelease();
    n->seen = &seen;
    return n;
}

// Records its life-cycle calls into a shared log.
class Probe : public Node {
public:
    Probe(std::vector<std::string>* log, std::string name) : log_(log), tagName_(std::move(name)) {}
    static Probe* make(std::vector<std::string>* log, const std::string& name) {
        auto* p = new Probe(log, name);
        p->init();
        p->autorelease();
        return p;
    }
    void onEnter() override {
        // The base call comes first and passes the event on to the children, so a child's line is
        // logged before its parent's. The other two overrides keep the same order.
        Node::onEnter();
        log_->push_back(tagName_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back(tagName_ + " finished");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(tagName_ + " exit");
    }

private:
    // Not owned: the test's log has to outlive the node's last life-cycle call.
    std::vector<std::string>* log_;
    std::string tagName_;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // The third argument is a tag when it is an integer and a name when it is a string. The z
    // values 1, -1, 1, 0 give b, d, a, c: a and c are equal, so a stays ahead because it arrived
    // first.
    p->addChild(a, 1, 10);
    p->addChild(b, -1, 11);
    p->addChild(c, 1, "c");
    p->addChild(d, 0, 12);
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // The z value does not change, yet the call counts as a new arrival and moves a behind c.
    p->reorderChild(a, 1);  // a comes again: after c now
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, c, a}));
    EXPECT_EQ(p->getChildByTag(11), b);
    EXPECT_EQ(p->getChildByName("c"), c);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    // The empty name finds nothing, although a, b and d were added without a name.
    EXPECT_EQ(p->getChildByName(""), nullptr);
    EXPECT_EQ(a->getParent(), p);

    p->addChild(a);  // already has a parent: refused, nothing changes
    EXPECT_EQ(p->getChildrenCount(), 4u);
    p->addChild(nullptr);
    EXPECT_EQ(p->getChildrenCount(), 4u);
}

// Whatever the pattern of changes (appends in order, a few out of order, a shuffle, reorders
// of single children), the children come in (z, arrival) order.
TEST_F(NodeTest, ChildOrderHoldsThroughAppendsShufflesAndReorders) {
    Node* p = Node::create();
    std::vector<Node*> all;
    unsigned seed = 12345;
    // A small generator with a fixed seed, so a failing pattern can be repeated. The comma
    // operator advances the seed first and then returns its upper bits reduced to 0 to 999.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 1000; };
    for (int i = 0; i < 500; ++i) {  // in order
        all.push_back(Node::create());
        // Gives z values 0 to 49 with ten neighbours each, so every append belongs at the end and
        // equal values are covered too.
        p->addChild(all.back(), i / 10);
    }
    EXPECT_TRUE(inDrawingOrder(p)) << "appended in order";
    for (int i = 0; i < 20; ++i) {  // a few below the last z
        all.push_back(Node::create());
        p->addChild(all.back(), static_cast<int>(next() % 50));
        // Reading the order only at every fifth addition lets several unsorted newcomers gather
        // before the next read has to sort them in.
        if (i % 5 == 0) {
            EXPECT_TRUE(inDrawingOrder(p)) << "a few out of order";
        }
    }
    EXPECT_TRUE(inDrawingOrder(p)) << "a few out of order";
    for (int i = 0; i < 2000; ++i) {  // shuffled
        all.push_back(Node::create());
        // The z values run from -500 to 499, so the newcomers belong all over the list of 520
        // children that is already there.
        p->addChild(all.back(), static_cast<int>(next()) - 500);
    }
    EXPECT_TRUE(inDrawingOrder(p)) << "shuffled";
    for (int i = 0; i < 50; ++i) p->reorderChild(all[next() % all.size()], static_cast<int>(next() % 7));
    EXPECT_TRUE(inDrawingOrder(p)) << "reordered";
    EXPECT_EQ(p->getChildrenCount(), all.size());
}

// Removals leave the others in their order, whichever slots they come from and however they
// mix with additions, reorders and lookups; a list churning at its reserved size keeps its buffer.
TEST_F(NodeTest, RemovalsKeepTheOrderOfTheRestAndChurnKeepsTheBuffer) {
    Node* p = Node::create();
    std::vector<Node*> model;  // the expected drawing order
    const auto add = [&](int z) {
        Node* c = Node::create();
        p->addChild(c, z);
        // upper_bound finds the place after the last child with the same z, which is where a
        // newcomer belongs. With z values 0, 1, 1, 2 a new 1 goes to index 3.
        model.insert(std::upper_bound(model.begin(), model.end(), z,
                                      [](int zz, const Node* n) { return zz < n->getLocalZOrder(); }),
                     c);
        return c;
    };
    // Takes the child out of the model and out of the parent by the same pointer, so the two lists
    // can be compared at any later point.
    const auto remove = [&](size_t at) {
        Node* c = model[at];
        model.erase(model.begin() + static_cast<long>(at));
        c->removeFromParent();
        EXPECT_EQ(c->getParent(), nullptr);
    };
    for (int i = 0; i < 40; ++i) add(i % 4);
    // Reading the list settles its order first, so the removals that follow start from a sorted
    // list.
    p->getChildren();
    remove(0);                 // first
    remove(model.size() - 1);  // last, and the one before it
    remove(model.size() - 1);
    remove(17);  // middle ones
    remove(17);
    // Five of the 40 children are gone, so the count must be 35 even though their slots may still
    // be there.
    EXPECT_EQ(p->getChildrenCount(), model.size()) << "counted before the list is closed up";
    // These children have no tag of their own, so the lookup matches the first one that is left.
    // The original first child was removed, so its empty slot lies in front.
    EXPECT_EQ(p->getChildByTag(Node::INVALID_TAG), model.front()) << "lookups skip the empty slots";
    add(2);
    remove(5);
    add(-1);
    EXPECT_EQ(p->getChildren(), model);
    p->removeChild(model[3]);
    model.erase(model.begin() + 3);
    p->removeChild(Node::create());  // not a child: nothing happens
    EXPECT_EQ(p->getChildren(), model);

    Node* q = Node::create();
    q->reserveChildren(64);
    for (int i = 0; i < 64; ++i) q->addChild(Node::create(), i % 3);
    // The address is compared again after the churn; a list that had to grow would have moved its
    // elements elsewhere.
    const Node* const* buffer = q->getChildren().data();
    // Each round adds as many children as it removes, two in every third round and otherwise one.
    // The count goes from 64 down to 63 or 62 and back, so it does not pass the reserved size. As
    // 7 and 64 share no factor, i * 7 reaches every index over 64 rounds.
    for (int i = 0; i < 1000; ++i) {
        q->getChildren()[static_cast<size_t>(i * 7) % 64]->removeFromParent();
        if (i % 3 == 0) q->getChildren().back()->removeFromParent();
        q->addChild(Node::create(), i % 3);
        if (i % 3 == 0) q->addChild(Node::create(), 2);
    }
    EXPECT_EQ(q->getChildren().data(), buffer);
    EXPECT_TRUE(inDrawingOrder(q));
    EXPECT_EQ(q->getChildrenCount(), 64u);
}

// A visit that removes a sibling not yet visited skips it; the others are still visited once.
TEST_F(NodeTest, AVisitMayRemoveASiblingItHasNotReachedYet) {
    // Counts its visit and removes its victim, if it has one, in the middle of the parent's walk.
    // The victim is cleared afterwards, so the removal happens once.
    struct Remover : Node {
        Node* victim = nullptr;
        int* visits = nullptr;
        void visit() override {
            ++*visits;
            if (victim) victim->removeFromParent();
            victim = nullptr;
        }
    };
    int visits = 0;
    Node* p = Node::create();
    auto* first = new Remover();
    first->autorelease();
    first->visits = &visits;
    auto* second = new Remover();
    second->autorelease();
    second->visits = &visits;
    auto* third = new Remover();
    third->autorelease();
    third->visits = &visits;
    // The first child lies below zero and its victim above, so the removal happens in the part of
    // the walk before the parent's draw and has to be noticed in the part after it.
    p->addChild(first, -1);
    p->addChild(second, 1);
    p->addChild(third, 1);
    // Set after all three are added. The victim keeps the pool's reference, so leaving the tree
    // does not destroy it during the walk.
    first->victim = second;
    p->visit();
    // The two visits are those of the first and third child.
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{first, third}));
}

// A visit steps over the slots removals leave (they are not closed up every frame): it reaches
// the children in drawing order, the parent's draw between those below zero and the rest, and
// later removals still find their slot, while the holes pile up, are closed and come again and
// newcomers and reordered children are sorted in.
TEST_F(NodeTest, VisitsGoInOrderOverTheSlotsRemovalsLeave) {
    Seen seen;
    DrawNoter* p = noting<DrawNoter>(seen);
    p->reserveChildren(400);
    std::vector<Node*> model;  // the expected drawing order
    const auto add = [&](int z) {
        VisitNoter* c = noting<VisitNoter>(seen);
        p->addChild(c, z);
        model.insert(std::upper_bound(model.begin(), model.end(), z,
                                      [](int zz, const Node* n) { return zz < n->getLocalZOrder(); }),
                     c);
    };
    unsigned seed = 777;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 1000; };
    // Spreads 150 children evenly over z values -1 to 3, 30 of each, so both sides of the parent's
    // draw are filled.
    for (int i = 0; i < 150; ++i) add(i % 5 - 1);
    for (int frame = 0; frame < 300; ++frame) {
        // Three removals here and three additions below keep the number of children at 150 from
        // frame to frame.
        for (int k = 0; k < 3; ++k) {
            const size_t at = next() % model.size();
            Node* c = model[at];
            model.erase(model.begin() + static_cast<long>(at));
            c->removeFromParent();
        }
        // Most newcomers have the highest z and go to the end. Every 40th frame one gets -1 and
        // has to be sorted in near the front, among slots that may be empty.
        for (int k = 0; k < 3; ++k) add(frame % 40 == 0 && k == 0 ? -1 : 3);  // now and then one below
        if (frame % 7 == 0) {  // a child given a new z-order goes behind its new equals
            const size_t at = next() % model.size();
            Node* c = model[at];
            model.erase(model.begin() + static_cast<long>(at));
            const int z = static_cast<int>(next() % 5) - 1;
            p->reorderChild(c, z);
            // The child was taken out of the model before this, so upper_bound puts it behind the
            // others of its new z, just as a fresh arrival would be.
            model.insert(std::upper_bound(model.begin(), model.end(), z,
                                          [](int zz, const Node* n) { return zz < n->getLocalZOrder(); }),
                         c);
        }
        seen.clear();
        p->visit();
        // Rebuilt from the model in each frame: children below zero, then the parent itself, then
        // the rest. Zero belongs to the part after the parent's draw.
        Seen expected;
        for (const Node* c : model)
            if (c->getLocalZOrder() < 0) expected.push_back(c);
        expected.push_back(p);
        for (const Node* c : model)
            if (c->getLocalZOrder() >= 0) expected.push_back(c);
        ASSERT_EQ(seen, expected) << "frame " << frame;
        // The loop checks the count and not getChildren, because reading the list would close up
        // the empty slots that the visits are meant to step over. The list itself is compared
        // after the last frame.
        ASSERT_EQ(p->getChildrenCount(), model.size());
    }
    EXPECT_EQ(p->getChildren(), model);
}

// A node that becomes a leaf draws alone, and its visits reach children it gets again, however
// it lost the old ones (one by one, closed up by a read, or all at once).
TEST_F(NodeTest, ANodeEmptiedAndFilledAgainVisitsItsNewChildren) {
    Seen seen;
    DrawNoter* p = noting<DrawNoter>(seen);
    const auto add = [&] {
        VisitNoter* c = noting<VisitNoter>(seen);
        p->addChild(c, 1);
        return c;
    };
    const auto visit = [&] {
        seen.clear();
        p->visit();
        return seen;
    };
    // The parent is emptied in three ways: one child at a time from the front, five children with
    // a read before the last one goes, and all in one call. After each, a visit must note the
    // parent alone, and then the parent followed by the new child.
    for (int way = 0; way < 3; ++way) {
        std::vector<Node*> kids;
        for (int i = 0; i < 6; ++i) kids.push_back(add());
        if (way == 0) {
            for (Node* c : kids) c->removeFromParent();  // the front first: holes, then the back
        } else if (way == 1) {
            for (size_t i = 0; i + 1 < kids.size(); ++i) kids[i]->removeFromParent();
            EXPECT_EQ(p->getChildren().size(), 1u);  // closes the holes
            // The children have z 1, so the parent's own draw comes first in the list.
            EXPECT_EQ(visit(), (Seen{p, kids.back()}));
            kids.back()->removeFromParent();
        } else {
            p->removeAllChildren();
        }
        EXPECT_EQ(visit(), Seen{p}) << "way " << way;
        Node* again = add();
        EXPECT_EQ(visit(), (Seen{p, again})) << "way " << way;
        // Leaves the parent empty, so the next way starts from the same state.
        again->removeFromParent();
    }
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    Probe* parent = Probe::make(&log, "parent");
    // The child is attached before its parent joins the scene, so nothing is logged yet. Adding
    // the parent to the running scene then sends both events through the whole subtree, with every
    // enter ahead of the first finish.
    parent->addChild(Probe::make(&log, "child"));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log,
              (std::vector<std::string>{"child enter", "parent enter", "child finished", "parent finished"}));
    log.clear();
    // Keeps the parent alive for the isRunning check after it has left the tree, whatever the pool
    // holds.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child exit", "parent exit"}));  // logged after the base call
    EXPECT_FALSE(parent->isRunning());
    parent->release();
}

TEST_F(NodeTest, RemoveWithCleanupStopsActionsAndSchedules) {
    Scene* scene = runScene();
    Node* n = Node::create();
    // The node spends several frames outside the tree below, and those frames drain the pool.
    // Without this reference it would be destroyed while it is detached.
    n->retain();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    n->schedule([](float) {}, 0.f, "k");
    n->scheduleUpdate();
    // Removing without an argument includes the clean-up, which ends the action, the named timer
    // and the per-frame update.
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("k"));
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(n));

    // Without clean-up they only pause, and resume when the node comes back.
    n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // The action was given to the node while it was outside the scene; entering lets it run.
    scene->addChild(n);
    frames(2);
    n->removeFromParentAndCleanup(false);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The position reached so far is remembered, so that the action can be seen to stand still for
    // five frames and then carry on, not start again or jump ahead.
    const float x = n->getPositionX();
    frames(5);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    scene->addChild(n);
    frames(1);
    EXPECT_GT(n->getPositionX(), x);
    n->removeFromParent();
    n->release();
}

// A clean-up override that never reaches Node::cleanup, so its schedules and actions live on.
class KeepsThroughCleanup : public Node {
public:
    void cleanup() override {}
};

// When the clean-up ends a node's timers and actions, it makes no difference whether the exit
// paused them first. This node's clean-up keeps them, so a skipped pause would leave them running
// outside the tree.
TEST_F(NodeTest, AnExitSkipsItsPauseOnlyWhereTheCleanupAfterItEndsEverything) {
    Scene* scene = runScene();
    auto* n = new KeepsThroughCleanup();
    n->init();
    n->autorelease();
    n->retain();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    frames(1);
    n->removeFromParent();
    // The clean-up ended nothing, so the exit's pause must have happened after all.
    EXPECT_TRUE(director->getScheduler()->isTargetPaused(n));
    EXPECT_TRUE(director->getActionManager()->isTargetPaused(n));
    // Snapshots of the timer and the action, compared after three frames outside the tree: neither
    // may move on while the node is detached.
    const int ticked = ticks;
    const float x = n->getPositionX();
    frames(3);
    EXPECT_EQ(ticks, ticked);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    scene->addChild(n);
    frames(1);
    // Coming back resumes the same timer, and one frame gives exactly one more tick.
    EXPECT_EQ(ticks, ticked + 1);
    EXPECT_GT(n->getPositionX(), x);
    // The qualified call goes past the empty override to the real clean-up. It ends the timer,
    // whose callback refers to the local ticks, before the test returns.
    n->Node::cleanup();
    n->removeFromParent();
    n->release();
}

// Pausing must find what belongs to the node in the action manager and the dispatcher, without
// relying on the node having started it. The test covers an action added directly, actions after a
// full stop, and a manager that is bound later.
TEST_F(NodeTest, PauseAndResumeReachActionsAndListenersHoweverTheyCame) {
    Scene* scene = runScene();
    Node* n = Node::create();
    n->retain();
    scene->addChild(n);
    ActionManager* own = director->getActionManager();
    own->addAction(MoveBy::create(1.f, Vec2(60.f, 0.f)), n, false);  // not through runAction
    auto* listener = EventListenerTouchOneByOne::create();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, n);
    // Leaving without clean-up pauses both the action and the touch listener, and coming back
    // resumes both.
    n->removeFromParentAndCleanup(false);
    EXPECT_TRUE(own->isTargetPaused(n));
    EXPECT_TRUE(listener->isPaused());
    scene->addChild(n);
    EXPECT_FALSE(own->isTargetPaused(n));
    EXPECT_FALSE(listener->isPaused());

    // Stopped, then given actions again.
    n->stopAllActions();
    n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    n->pause();
    EXPECT_TRUE(own->isTargetPaused(n));
    n->resume();
    EXPECT_FALSE(own->isTargetPaused(n));

    // Bound to a manager that took actions of the node while it was another's.
    auto* other = ActionManager::create();
    other->retain();
    // Added while the node is still bound to the director's manager, so the node learns of this
    // action only through the switch on the next line.
    other->addAction(MoveBy::create(1.f, Vec2(0.f, 60.f)), n, false);
    n->setActionManager(other);
    n->pause();
    EXPECT_TRUE(other->isTargetPaused(n));
    n->resume();
    EXPECT_FALSE(other->isTargetPaused(n));
    // The clean-up reaches the manager the node is bound to now and stops the action there. The
    // listener is only paused.
    n->removeFromParent();  // the clean-up stops them
    EXPECT_EQ(other->getNumberOfRunningActionsInTarget(n), 0u);
    EXPECT_TRUE(listener->isPaused());
    // Binds the node back to the director's manager before the test gives up its reference to the
    // other one.
    n->setActionManager(own);
    n->release();
    other->release();
}

// Removes itself from its only owner in its own update and then still uses itself.
class SelfRemover : public Node {
public:
    // Stays off for the first frame. If the node removed itself then, the pool's reference would
    // keep it alive and the test would show nothing.
    bool armed = false;
    void update(float) override {
        if (!armed) return;
        removeFromParent();
        // Reads and writes the node after its last owner has let go, so the caller of update has
        // to hold a reference for the length of the call.
        setPositionX(getPositionX() + 1.f);
    }
};

TEST_F(NodeTest, NodeRemovingItselfInItsUpdateOrTimerStaysValidForTheCall) {
    Scene* scene = runScene();
    auto* n = new SelfRemover();
    n->autorelease();
    scene->addChild(n);
    n->scheduleUpdate();
    Node* timed = Node::create();
    scene->addChild(timed);
    bool armTimer = false;
    timed->schedule(
        [timed, &armTimer](float) {
            // The timer's callback waits for the same reason as the update does. Once armed, it
            // also reads its own captured pointer after the removal, so the callback has to
            // survive the call as well as the node.
            if (!armTimer) return;
            timed->removeFromParent();
            timed->setTag(5);
        },
        "once");
    frames(1);  // the pool lets go: the tree holds the only references now
    n->armed = true;
    armTimer = true;
    frames(1);  // ASan reports a use after free if the nodes die inside their calls
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The expected point comes from the numbers above. The middle of a 10 by 20 node is (5, 10); it
// sits at (5, 5) in the parent, whose scale of 2 and position (100, 200) make that (110, 210) in
// the world.
TEST_F(NodeTest, TransformsMapBetweenSpaces) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 200.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10.f, 20.f));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(5.f, 5.f);
    child->setRotation(90.f);  // clockwise
    parent->addChild(child);

    // The child's anchor sits at its position.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(5.f, 10.f)).fuzzyEquals(Vec2(110.f, 210.f), 1e-4f));
    // Local +y turns to world +x under a clockwise quarter turn.
    const Vec2 up = child->convertToWorldSpace(Vec2(5.f, 11.f)) - child->convertToWorldSpace(Vec2(5.f, 10.f));
    EXPECT_TRUE(up.fuzzyEquals(Vec2(2.f, 0.f), 1e-4f));
    const Vec2 back = child->convertToNodeSpace(Vec2(110.f, 210.f));
    EXPECT_TRUE(back.fuzzyEquals(Vec2(5.f, 10.f), 1e-4f));
    // This variant measures from the anchor, so the zero vector lands on the same world point.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(Vec2(110.f, 210.f), 1e-4f));

    // The box is in the parent's space, so the parent's scale of 2 is not in it: 20 by 10, not 40
    // by 20.
    const Rect box = child->getBoundingBox();  // rotated: 20 wide, 10 high around (5, 5)
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4f);
    EXPECT_NEAR(box.getMidX(), 5.f, 1e-4f);
}

// The transform is kept between reads: every setter it depends on makes the next read see
// the change, and a read after each one is the same as one from a node set up afresh.
TEST_F(NodeTest, EverySetterOfTheTransformShowsInTheNextRead) {
    using Setter = std::function<void(Node*)>;
    // The entries build on each other: the check for one entry has all the earlier ones applied as
    // well. A new setter that affects the transform belongs in this list.
    const std::vector<std::pair<const char*, Setter>> setters = {
        {"position", [](Node* n) { n->setPosition(7.f, -3.f); }},
        {"position x", [](Node* n) { n->setPositionX(11.f); }},
        {"position y", [](Node* n) { n->setPositionY(13.f); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0.25f, 0.75f)); }},
        {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
        {"content size", [](Node* n) { n->setContentSize(Size(30.f, 8.f)); }},
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"scale x y", [](Node* n) { n->setScale(0.5f, 3.f); }},
        {"scale x", [](Node* n) { n->setScaleX(-1.f); }},
        {"scale y", [](Node* n) { n->setScaleY(2.5f); }},
        {"rotation", [](Node* n) { n->setRotation(33.f); }},
        {"rotation skew x", [](Node* n) { n->setRotationSkewX(-12.f); }},
        {"rotation skew y", [](Node* n) { n->setRotationSkewY(48.f); }},
        {"rotation 3d", [](Node* n) { n->setRotation3D(Vec3(0.f, 0.f, 71.f)); }},
        {"skew x", [](Node* n) { n->setSkewX(10.f); }},
        {"skew y", [](Node* n) { n->setSkewY(-20.f); }},
    };
    // Compares exactly, without a tolerance: both nodes hold the same values and go through the
    // same calculation, so any difference means a stale result.
    const auto same = [](const AffineTransform& a, const AffineTransform& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    Node* kept = Node::create();
    kept->setContentSize(Size(10.f, 20.f));
    kept->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The transform is read before the setter is called, so a kept result is in place. A setter
    // that failed to invalidate it would make the next read return the old values.
    for (size_t i = 0; i < setters.size(); ++i) {
        (void)kept->getNodeToParentAffineTransform();
        setters[i].second(kept);
        Node* fresh = Node::create();
        fresh->setContentSize(Size(10.f, 20.f));
        fresh->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // Replays the setters up to and including the current one with no read in between, so the
        // fresh node works out its transform from the final state.
        for (size_t j = 0; j <= i; ++j) setters[j].second(fresh);
        EXPECT_TRUE(same(kept->getNodeToParentAffineTransform(), fresh->getNodeToParentAffineTransform()))
            << setters[i].first;
    }
}

TEST_F(NodeTest, RectTestsIncludeEdges) {
    const Rect r(0.f, 0.f, 10.f, 10.f);
    EXPECT_TRUE(r.containsPoint(Vec2(10.f, 10.f)));
    EXPECT_TRUE(r.containsPoint(Vec2(0.f, 5.f)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5.f)));
    // Rectangles that share a single corner point count as intersecting, in line with the
    // inclusive edges above.
    EXPECT_TRUE(r.intersectsRect(Rect(10.f, 10.f, 5.f, 5.f)));  // corner touch
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0.f, 5.f, 5.f)));
    // The scale acts first and the translation second: (1, 1) becomes (2, 2) and then (5, 6). The
    // other order would give (8, 10).
    const AffineTransform t = AffineTransform::translation(3.f, 4.f).concat(AffineTransform::scale(2.f, 2.f));
    EXPECT_EQ(t.apply(Vec2(1.f, 1.f)), Vec2(5.f, 6.f));
    EXPECT_TRUE(t.invert().apply(Vec2(5.f, 6.f)).fuzzyEquals(Vec2(1.f, 1.f), 1e-6f));
}

TEST_F(NodeTest, OpacityAndColourCascadeWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "no cascade by default";
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Parent and child multiply as fractions of 255: 128 * 128 / 255 is 64.25, kept as 64. The
    // child's own opacity stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    // The child has no colour set, so it shows the parent's unchanged.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off takes effect at once: the parent's share is dropped and the
    // child's own 128 is shown again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, NodeKindsKeepTheirState) {
    Scene* scene = runScene();
    EXPECT_EQ(scene->getContentSize(), Size(1080.f, 1920.f));

    LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 40), 100.f, 50.f);
    // The four-part colour is split up: the first three parts become the node's colour and the
    // fourth its opacity.
    EXPECT_EQ(layer->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(layer->getOpacity(), 40);
    EXPECT_EQ(layer->getContentSize(), Size(100.f, 50.f));

    Label* label = Label::createWithTTF("hello\nworld", "fonts/main.ttf", 20.f);
    EXPECT_EQ(label->getString(), "hello\nworld");
    EXPECT_EQ(label->getFontKind(), Label::FontKind::TTF);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_GT(label->getContentSize().width, 0.f);

    DrawNode* draw = DrawNode::create();
    draw->drawSolidRect(Vec2(0.f, 0.f), Vec2(5.f, 5.f), Color4F::RED);
    draw->drawDot(Vec2(1.f, 1.f), 2.f, Color4F::WHITE);
    ASSERT_EQ(draw->getPrimitives().size(), 2u);
    EXPECT_EQ(draw->getPrimitives()[0].kind, DrawNode::Kind::SolidRect);
    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());

    // The stencil is handed to the clipping node and not added to the scene, so it can be running
    // only because the clipping node passes its own enter on.
    Node* stencil = Node::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning()) << "the stencil enters with its clipping node";
    EXPECT_TRUE(clip->isInverted());

    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    // Percentages are clamped to 0 to 100, so 150 is kept as 100 and -1 as 0.
    bar->setPercentage(150.f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
    bar->setPercentage(-1.f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);

    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(nullptr);
    Sprite* s = Sprite::create();
    // Adding a sprite also gives it a link to its batch, and removing it clears the link.
    batch->addChild(s);
    EXPECT_EQ(s->getBatchNode(), batch);
    batch->addChild(Node::create());  // not a sprite: refused
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    batch->removeChild(s);
    EXPECT_EQ(s->getBatchNode(), nullptr);
}

TEST_F(NodeTest, SpritesTakeTheirSizeFromTextureRectOrFrame) {
    Texture2D* tex = Texture2D::create(64, 32);
    ASSERT_NE(tex, nullptr);
    Sprite* whole = Sprite::createWithTexture(tex);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getTexture(), tex);
    EXPECT_EQ(whole->getContentSize(), Size(64.f, 32.f));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    // The rotation flag does not swap the sides here: the size stays 16 by 10, as in the given
    // rectangle.
    Sprite* part = Sprite::createWithTexture(tex, Rect(8.f, 8.f, 16.f, 10.f), true);
    EXPECT_TRUE(part->isTextureRectRotated());
    EXPECT_EQ(part->getTextureRect(), Rect(8.f, 8.f, 16.f, 10.f));
    EXPECT_EQ(part->getContentSize(), Size(16.f, 10.f));

    // The frame covers 20 by 12 of the texture but stands for an image of 24 by 16. The sprite
    // takes the larger size, so its layout does not depend on how much was trimmed.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(tex, Rect(0.f, 0.f, 20.f, 12.f), false, Vec2::ZERO, Size(24.f, 16.f));
    Sprite* framed = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getSpriteFrame(), frame);
    EXPECT_EQ(framed->getContentSize(), Size(24.f, 16.f)) << "the untrimmed size";
    framed->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(framed->getBlendFunc(), BlendFunc::ADDITIVE);

    // The two failures differ: a null frame gives no sprite, while a missing file gives a usable
    // sprite with a placeholder texture.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    Sprite* missing = Sprite::create("no/such/image.png");  // the cache's placeholder, logged
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
}

TEST_F(NodeTest, ParticleSystemEmitsAtItsRateAndRemovesItselfWhenDone) {
    Scene* scene = runScene();
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(100);
    ps->setEmissionRate(30.f);
    ps->setLife(0.5f);
    ps->setDuration(1.f);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    // With frames of 1/60 s this is just past half a second. About 30 * 0.5 = 15 particles have
    // been born, and from here on deaths balance births.
    frames(31);
    EXPECT_NEAR(ps->getParticleCount(), 15, 2) << "half a second of life at 30 a second";
    EXPECT_TRUE(ps->isActive());
    // The run is now past its one second of emission, so the system is inactive, though its last
    // particles may live up to half a second longer. The next 40 frames outlast them.
    frames(40);
    EXPECT_FALSE(ps->isActive());
    frames(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "removed once the last particle died";

    EXPECT_EQ(ParticleSystem::createWithTotalParticles(-1), nullptr);
}

TEST_F(NodeTest, ParticleSystemReportsEachFinishOnceAndAResetArmsItAgain) {
    Scene* scene = runScene();
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(10);
    ps->retain();  // the test stands in for the pool's reference
    ps->setEmissionRate(30.f);
    ps->setLife(0.1f);
    ps->setDuration(0.2f);
    int finishes = 0;
    // Takes the system out of the tree without a clean-up, from inside the system's own callback,
    // so the system must cope with losing its parent there.
    ps->setFinishCallback([&finishes](ParticleSystem* done) {
        ++finishes;
        done->removeFromParentAndCleanup(false);  // as a pool takes its system back
    });
    scene->addChild(ps);
    frames(60);
    // Sixty frames go well beyond the 0.2 s of emission and the 0.1 s of life, and still the
    // finish is reported once.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(ps->getParent(), nullptr);
    // Without the reset the system would come back as already finished; the reset allows one more
    // run and one more report.
    ps->resetSystem();
    scene->addChild(ps);
    frames(60);
    EXPECT_EQ(finishes, 2);
    ps->release();
    // With auto-remove the callback runs first, then the system goes.
    ParticleSystem* removed = ParticleSystem::createWithTotalParticles(10);
    removed->setEmissionRate(30.f);
    removed->setLife(0.1f);
    removed->setDuration(0.2f);
    removed->setAutoRemoveOnFinish(true);
    bool hadParent = false;
    // Whether the system still had a parent is noted inside the callback, as the test holds no
    // reference and may not touch the system after the frames.
    removed->setFinishCallback(
        [&hadParent](ParticleSystem* done) { hadParent = done->getParent() != nullptr; });
    scene->addChild(removed);
    frames(60);
    EXPECT_TRUE(hadParent);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, NinePatchKeepsInsetsAndPreferredSize) {
    Sprite* source = Sprite::createWithTexture(Texture2D::create(30, 60));
    Scale9Sprite* nine = Scale9Sprite::create();
    // The rectangle is the stretchable middle of a 30 by 60 image. It leaves 5 on every side, as 5
    // + 20 + 5 = 30 and 5 + 50 + 5 = 60.
    ASSERT_TRUE(nine->initWithSprite(source, Rect(5.f, 5.f, 20.f, 50.f)));
    EXPECT_EQ(nine->getOriginalSize(), Size(30.f, 60.f));
    // Only the content size follows the preferred size. The original size and the insets stay in
    // the source image's measure, so resizing again does not build on an already stretched result.
    nine->setPreferredSize(Size(300.f, 90.f));
    EXPECT_EQ(nine->getContentSize(), Size(300.f, 90.f));
    EXPECT_EQ(nine->getCapInsets(), Rect(5.f, 5.f, 20.f, 50.f));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
}

}  // namespace
