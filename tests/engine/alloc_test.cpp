// Steady-state frames allocate nothing: stepping actions (interval, sequence, repeat forever,
// eases, speed), running updates and timers, and a tree that changes every frame (bullets
// joining and leaving a batch). A counting operator new replaces the global one in this program
// only.
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "support/BulletChurn.h"
#include "support/CountingNew.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

// Changes its position on every update, so the frames being measured contain real work for the
// scheduler and the node.
class Ticker : public Node {
public:
    void update(float dt) override { setPositionY(getPositionY() + dt); }
};

class AllocationTest : public DirectorTest {};

TEST_F(AllocationTest, SteadyStateFramesDoNotAllocate) {
    Scene* scene = runScene();
    int calls = 0;
    for (int i = 0; i < 200; ++i) {
        Node* n = i % 2 ? static_cast<Node*>(new Ticker()) : new Node();
        // Drops the reference from new at a later point, which leaves the scene as the owner once
        // the node is added.
        n->autorelease();
        scene->addChild(n);
        n->scheduleUpdate();
        n->schedule([&calls](float) { ++calls; }, 0.1f, "timer");
        // One loop lasts 0.25 + 0.1 + 0.25 = 0.6 s, or 36 frames, so the 90 warm-up frames and the
        // 120 measured ones both include several restarts.
        n->runAction(RepeatForever::create(Sequence::create(
            EaseSineInOut::create(MoveBy::create(0.25f, Vec2(5.f, 0.f))), DelayTime::create(0.1f),
            CallFunc::create([&calls] { ++calls; }), MoveBy::create(0.25f, Vec2(-5.f, 0.f)), nullptr)));
        n->runAction(Speed::create(RepeatForever::create(RotateBy::create(1.f, 90.f)), 1.5f));
    }
    frames(90);  // every loop has wrapped at least once: buffers are at their size

    const long before = counting_new::allocations.load();
    frames(120);
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    // Shows that timers and calls really ran, since idle frames would also count zero allocations.
    EXPECT_GT(calls, 0);
}

TEST_F(AllocationTest, BulletsJoiningAndLeavingABatchEveryFrameDoNotAllocate) {
    Scene* scene = runScene();
    Texture2D* sheet = Texture2D::create(64, 64);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet);
    scene->addChild(batch);
    auto* gun = new churn::Gun(batch, sheet, 300, 64);
    gun->autorelease();
    scene->addChild(gun);
    gun->scheduleUpdate();
    frames(60);  // every bullet has left and joined again: lists are at their size

    const long before = counting_new::allocations.load();
    frames(120);
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    // As many bullets as at the start means that joins and departures balance, so the zero above
    // was measured on a full batch.
    EXPECT_EQ(batch->getChildrenCount(), 300u);
    EXPECT_TRUE(inDrawingOrder(batch)) << "after all the churn";
}

TEST_F(AllocationTest, TouchMovesAndATouchDispatchedFromTheirCallbackDoNotAllocate) {
    runScene();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    Touch* first = new Touch();
    Touch* second = new Touch();
    first->setTouchInfo(0, Vec2(1.f, 1.f), Vec2(1.f, 1.f), true);
    second->setTouchInfo(1, Vec2(2.f, 2.f), Vec2(2.f, 2.f), true);
    std::vector<int> seen;
    // Room for more than the 40 entries to come, so that the test's own push_back does not
    // allocate while counting.
    seen.reserve(64);
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that the listener would get no moves for it.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event* event) {
        seen.push_back(touch->getId());
        const auto& touches = static_cast<EventTouch*>(event)->getTouches();
        EXPECT_TRUE(touches.size() == 1 && touches[0] == touch) << "each level has its own event";
        // Sends a second touch while the first is still being dispatched. The check on first stops
        // the nesting at one level, since the inner call arrives with second.
        if (touch == first) events->dispatchTouchEvent(EventTouch::EventCode::MOVED, second);
    };
    events->addEventListenerWithFixedPriority(listener, 1);
    events->dispatchTouchEvent(EventTouch::EventCode::BEGAN, first);
    events->dispatchTouchEvent(EventTouch::EventCode::BEGAN, second);
    events->dispatchTouchEvent(EventTouch::EventCode::MOVED, first);  // both levels get their room
    // Clearing keeps the reserved room, so the recording starts over without a new buffer.
    seen.clear();
    const long before = counting_new::allocations.load();
    for (int i = 0; i < 20; ++i) events->dispatchTouchEvent(EventTouch::EventCode::MOVED, first);
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    // Each of the 20 moves records two ids, the outer touch first because it is noted before the
    // inner dispatch: 0, 1, 0, 1 and so on.
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    // Both touches are ended while the listener is still registered, and the test's own references
    // from new go last.
    events->dispatchTouchEvent(EventTouch::EventCode::ENDED, first);
    events->dispatchTouchEvent(EventTouch::EventCode::ENDED, second);
    events->removeEventListener(listener);
    first->release();
    second->release();
}

}  // namespace
