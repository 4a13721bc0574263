// Steady-state frames allocate nothing: stepping actions (interval, sequence, repeat forever,
// eases, speed) and running updates and timers. A counting operator new replaces the global
// one in this program only.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Out of line: gcc would otherwise pair an inlined free with operator new and warn.
[[gnu::noinline]] void releaseBlock(void* p) noexcept {
    std::free(p);
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    releaseBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    releaseBlock(p);
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    releaseBlock(p);
}

using namespace eng;

namespace {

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
        n->autorelease();
        scene->addChild(n);
        n->scheduleUpdate();
        n->schedule([&calls](float) { ++calls; }, 0.1f, "timer");
        n->runAction(RepeatForever::create(Sequence::create(
            EaseSineInOut::create(MoveBy::create(0.25f, Vec2(5.f, 0.f))), DelayTime::create(0.1f),
            CallFunc::create([&calls] { ++calls; }), MoveBy::create(0.25f, Vec2(-5.f, 0.f)), nullptr)));
        n->runAction(Speed::create(RepeatForever::create(RotateBy::create(1.f, 90.f)), 1.5f));
    }
    frames(90);  // every loop has wrapped at least once: buffers are at their size

    const long before = g_allocations.load();
    frames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(calls, 0);
}

}  // namespace
