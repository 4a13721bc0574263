#include "engine/director/Scheduler.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "support/CountingNew.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

struct Target {
    int id;
};

class SchedulerTest : public DirectorTest {
protected:
    Scheduler* sched() { return director->getScheduler(); }
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunBySystemPriorityThenAscendingThenArrival) {
    Target a{1}, b{2}, c{3}, d{4}, e{5};
    sched()->scheduleUpdate(&a, 5, false, [&](float) { log.push_back("5"); });
    sched()->scheduleUpdate(&b, 0, false, [&](float) { log.push_back("0a"); });
    sched()->scheduleUpdate(&c, -100, false, [&](float) { log.push_back("-100"); });
    sched()->scheduleUpdate(&d, 0, false, [&](float) { log.push_back("0b"); });
    sched()->scheduleUpdate(&e, Scheduler::PRIORITY_SYSTEM, false, [&](float) { log.push_back("system"); });
    frames(1);
    // The director's action manager is the first system entry; ours comes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"system", "-100", "0a", "0b", "5"}));
}

TEST_F(SchedulerTest, RescheduleAtSamePriorityKeepsOneEntry) {
    Target a{1};
    int calls = 0;
    sched()->scheduleUpdate(&a, -100, false, [&](float) { ++calls; });
    sched()->scheduleUpdate(&a, -100, false, [&](float) { calls += 100; });
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    Target self{1}, later{2}, other{3};
    int selfCalls = 0, laterCalls = 0, otherCalls = 0;
    sched()->scheduleUpdate(&self, 0, false, [&](float) {
        ++selfCalls;
        sched()->unscheduleUpdate(&self);   // its own entry
        sched()->unscheduleUpdate(&later);  // one not yet run this tick
    });
    sched()->scheduleUpdate(&later, 1, false, [&](float) { ++laterCalls; });
    sched()->scheduleUpdate(&other, 2, false, [&](float) { ++otherCalls; });
    sched()->schedule([&](float) { sched()->unscheduleAllForTarget(&other); }, &other, 0.f, false, "t");
    frames(3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(sched()->getTimerCount(), 0u);
}

TEST_F(SchedulerTest, EntryAddedDuringTickFirstRunsNextTick) {
    Target a{1}, b{2};
    int bCalls = 0;
    sched()->scheduleUpdate(&a, 10, false,
                            [&](float) { sched()->scheduleUpdate(&b, -5, false, [&](float) { ++bCalls; }); });
    frames(1);
    EXPECT_EQ(bCalls, 0);
    frames(1);
    EXPECT_EQ(bCalls, 1);
}

struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
};

class TimerTable : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, CountsCalls) {
    const TimerCase c = GetParam();
    Target t{1};
    int calls = 0;
    sched()->schedule([&](float) { ++calls; }, &t, c.interval, c.repeat, c.delay, false, "k");
    frames(c.frames);
    EXPECT_EQ(calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerTable,
                         ::testing::Values(TimerCase{0.f, REPEAT_FOREVER, 0.f, 10, 10},  // every frame
                                           TimerCase{0.5f, REPEAT_FOREVER, 0.f, 60, 2},  // 1 s at 0.5 s
                                           TimerCase{0.5f, REPEAT_FOREVER, 0.f, 29,
                                                     0},                       // just short of 0.5 s
                                           TimerCase{0.f, 2, 0.f, 10, 3},      // first call plus 2 repeats
                                           TimerCase{0.f, 0, 1.f, 59, 0},      // once after 1 s: not yet
                                           TimerCase{0.f, 0, 1.f, 60, 1},      // 60 frames of 1/60 s make 1 s
                                           TimerCase{0.f, 0, 1.f, 200, 1},     // and only once
                                           TimerCase{1.f, 1, 0.5f, 200, 2}));  // after delay, then once more

TEST_F(SchedulerTest, PausedTargetsSkipUpdatesAndTimersUntilResumed) {
    Target t{1};
    int updates = 0, timers = 0;
    sched()->scheduleUpdate(&t, 0, false, [&](float) { ++updates; });
    sched()->schedule([&](float) { ++timers; }, &t, 0.f, false, "k");
    sched()->pauseTarget(&t);
    EXPECT_TRUE(sched()->isTargetPaused(&t));
    frames(5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(timers, 0);
    sched()->resumeTarget(&t);
    frames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(timers, 2);
}

TEST_F(SchedulerTest, PauseAllTargetsPausesEveryTargetOnceEachInTheOrderTheyRun) {
    Scheduler* clock = Scheduler::create();
    Target a{1}, b{2}, c{3};
    int ticks = 0;
    clock->scheduleUpdate(&b, 0, false, [&](float) { ++ticks; });
    clock->scheduleUpdate(&a, Scheduler::PRIORITY_SYSTEM, false, [&](float) { ++ticks; });
    clock->schedule([&](float) { ++ticks; }, &b, 0.f, false, "k");
    clock->schedule([&](float) { ++ticks; }, &c, 0.f, false, "k");
    const std::vector<void*> paused = clock->pauseAllTargets();
    EXPECT_EQ(paused, (std::vector<void*>{&a, &b, &c})) << "updates by priority, then timers";
    for (int i = 0; i < 3; ++i) clock->update(1.f / 60.f);
    EXPECT_EQ(ticks, 0) << "system priority included";
    for (void* t : paused) clock->resumeTarget(t);
    clock->update(1.f / 60.f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, NestedSchedulerRunsItsActionManagerThenItsTargets) {
    // The battle-clock arrangement: own scheduler and action manager, ticked at -100.
    auto* battle = new Scheduler();
    auto* battleActions = new ActionManager();
    battle->scheduleUpdate(battleActions, Scheduler::PRIORITY_SYSTEM, false,
                           [battleActions](float dt) { battleActions->update(dt); });
    sched()->scheduleUpdate(battle, -100, false, [battle](float dt) { battle->update(dt); });

    Scene* scene = runScene();
    Node* node = Node::create();
    node->setScheduler(battle);
    node->setActionManager(battleActions);
    scene->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { log.push_back("battle action"); }), DelayTime::create(0.f), nullptr)));
    Target t{1};
    battle->scheduleUpdate(&t, 0, false, [&](float) { log.push_back("battle update"); });
    sched()->scheduleUpdate(&log, 0, false, [&](float) { log.push_back("update 0"); });

    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"battle action", "battle update", "update 0"}));

    // Pausing the clock: unhook it; battle work stops, the rest goes on.
    log.clear();
    sched()->unscheduleUpdate(battle);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update 0", "update 0"}));

    battle->unscheduleAllForTarget(&t);
    node->setActionManager(director->getActionManager());
    node->setScheduler(sched());
    battle->unscheduleUpdate(battleActions);
    battleActions->release();
    battle->release();
}

TEST_F(SchedulerTest, PostQueueIsFifoAndWorkPostedWhileDrainingWaitsAFrame) {
    sched()->performFunctionInMainThread([&] {
        log.push_back("a");
        sched()->performFunctionInMainThread([&] { log.push_back("posted while draining"); });
    });
    sched()->performFunctionInMainThread([&] { log.push_back("b"); });
    sched()->performFunctionInMainThread([&] { log.push_back("c"); });
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    frames(1);
    EXPECT_EQ(log.back(), "posted while draining");
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SchedulerTest, WatchedWorkRunsInItsTurnOnlyWhileItsTokenLivesAndPostsWithoutAllocating) {
    auto kept = std::make_shared<char>(0);
    auto gone = std::make_shared<char>(0);
    std::vector<std::string>* out = &log;
    // Warm both queues (they trade places every tick), so the posts below find their room.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) sched()->performFunctionInMainThread([] {});
        frames(1);
    }
    const long before = counting_new::allocations.load();
    sched()->performFunctionInMainThread(kept, [out] { out->push_back("kept"); });
    sched()->performFunctionInMainThread(gone, [out] { out->push_back("gone"); });
    sched()->performFunctionInMainThread([out] { out->push_back("plain"); });
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    gone.reset();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "plain"}));
}

TEST_F(SchedulerTest, PostingFromOtherThreadsRunsEverythingOnTheTickingThread) {
    std::atomic<int> ran{0};
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int j = 0; j < 250; ++j)
                sched()->performFunctionInMainThread([&] {
                    if (std::this_thread::get_id() != mainId) wrongThread = true;
                    ++ran;
                });
        });
    for (int f = 0; f < 1000 && ran < 1000; ++f) frames(1);
    for (auto& t : threads) t.join();
    frames(1);
    EXPECT_EQ(ran, 1000);
    EXPECT_FALSE(wrongThread);
}

// Many targets come and go one by one between ticks, as bullets do: the survivors keep their
// order, newcomers run after them, pausing one target touches only it, and what an unscheduled
// update held is let go at once.
TEST_F(SchedulerTest, ManyTargetsComeAndGoInOrder) {
    std::vector<Target> targets(300);
    std::vector<int> ran;
    const auto add = [&](size_t i) {
        targets[i].id = static_cast<int>(i);
        sched()->scheduleUpdate(&targets[i], 0, false,
                                [&ran, i](float) { ran.push_back(static_cast<int>(i)); });
    };
    for (size_t i = 0; i < 200; ++i) add(i);
    auto held = std::make_shared<int>(0);
    Target holder{-1};
    sched()->scheduleUpdate(&holder, 0, false, [held](float) {});
    sched()->unscheduleUpdate(&holder);
    EXPECT_EQ(held.use_count(), 1) << "released when unscheduled, not at the next sweep";

    for (size_t i = 0; i < 200; ++i)
        if (i % 3 != 0) sched()->unscheduleAllForTarget(&targets[i]);
    for (size_t i = 200; i < 210; ++i) add(i);
    sched()->pauseTarget(&targets[3]);
    sched()->unscheduleUpdate(&targets[6]);
    add(6);  // again: now after the newcomers
    ran.clear();
    frames(1);
    std::vector<int> want;
    for (int i = 0; i < 200; i += 3)
        if (i != 3 && i != 6) want.push_back(i);
    for (int i = 200; i < 210; ++i) want.push_back(i);
    want.push_back(6);
    EXPECT_EQ(ran, want);
    EXPECT_TRUE(sched()->isTargetPaused(&targets[3]));
    EXPECT_FALSE(sched()->isUpdateScheduled(&targets[1]));
    EXPECT_TRUE(sched()->isUpdateScheduled(&targets[6]));
    sched()->resumeTarget(&targets[3]);
    ran.clear();
    frames(1);
    EXPECT_EQ(ran.size(), want.size() + 1);
    EXPECT_EQ(ran[1], 3);
}

// Updates of a low priority coming and going below many of a higher one, as bullets do below
// the effects: each priority keeps its order of scheduling, places freed by a sweep serve the
// next newcomers without moving them ahead, and a priority seen for the first time finds its place.
TEST_F(SchedulerTest, PrioritiesKeepTheirOrderThroughChurn) {
    std::vector<Target> targets(120);
    std::vector<int> ran;
    const auto add = [&](int i, int priority) {
        targets[static_cast<size_t>(i)].id = i;
        sched()->scheduleUpdate(&targets[static_cast<size_t>(i)], priority, false,
                                [&ran, i](float) { ran.push_back(i); });
    };
    for (int i = 0; i < 40; ++i) add(i, 1);
    for (int i = 40; i < 60; ++i) add(i, 0);
    frames(1);
    // Inside a tick: the first ten at priority 0 leave, five come; the sweep frees their places.
    Target driver{-1};
    sched()->scheduleUpdate(&driver, -5, false, [&](float) {
        for (int i = 40; i < 50; ++i) sched()->unscheduleUpdate(&targets[static_cast<size_t>(i)]);
        for (int i = 60; i < 65; ++i) add(i, 0);
        sched()->unscheduleUpdate(&driver);
    });
    frames(1);
    for (int i = 65; i < 70; ++i) add(i, 0);  // between ticks, in freed places
    add(70, 2);
    add(71, -1);
    sched()->unscheduleUpdate(&targets[5]);
    add(5, 0);  // moved to another priority: after the rest there
    ran.clear();
    frames(1);
    std::vector<int> want{71};
    for (int i = 50; i < 70; ++i) want.push_back(i);
    want.push_back(5);
    for (int i = 0; i < 40; ++i)
        if (i != 5) want.push_back(i);
    want.push_back(70);
    EXPECT_EQ(ran, want);
}

// A burst of updates coming and going, as a battle's effects and bullets do. With room readied
// for them, that many more updates at one priority, scheduled between ticks and from inside one,
// take no heap block, nor does their sweep when all end in one tick. Without room readied, once
// the list has grown, the first sweep of them all takes none either: the list of free places
// grows with the places, not in a sweep.
TEST_F(SchedulerTest, ABurstOfUpdatesComingAndGoingAllocatesNothing) {
    constexpr size_t kBurst = 300;
    std::vector<Target> targets(2 * kBurst);
    struct Burst {
        Scheduler* clock = nullptr;
        std::vector<Target>* targets = nullptr;
        Target driver{-1};
        int runs = 0;
    };
    for (const bool readied : {true, false}) {
        SCOPED_TRACE(readied ? "room readied" : "list grown first");
        Burst burst{new Scheduler(), &targets};
        Burst* b = &burst;
        Scheduler* clock = burst.clock;
        const auto count = [b](float) { ++b->runs; };
        // Made before counting: a function this size has a heap block of its own.
        Scheduler::UpdateFn addSecondHalf = [b, count](float) {
            for (size_t i = kBurst; i < 2 * kBurst; ++i)
                b->clock->scheduleUpdate(&(*b->targets)[i], 3, false, count);
            b->clock->unscheduleUpdate(&b->driver);
        };
        Scheduler::UpdateFn endAll = [b](float) {
            for (Target& t : *b->targets) b->clock->unscheduleUpdate(&t);
            b->clock->unscheduleUpdate(&b->driver);
        };
        long before = 0;
        if (readied) {
            clock->reserveUpdates(3, targets.size() + 1);
            before = counting_new::threadAllocations;
            for (size_t i = 0; i < kBurst; ++i) clock->scheduleUpdate(&targets[i], 3, false, count);
            clock->scheduleUpdate(&burst.driver, 3, false, std::move(addSecondHalf));
            clock->update(0.f);  // the first half runs; the second half waits a tick
            clock->update(0.f);
            EXPECT_EQ(burst.runs, static_cast<int>(3 * kBurst));
        } else {
            for (Target& t : targets) clock->scheduleUpdate(&t, 3, false, count);
            clock->update(0.f);
            before = counting_new::threadAllocations;
        }
        clock->scheduleUpdate(&burst.driver, 3, false, std::move(endAll));
        clock->update(0.f);  // all end in this tick and are swept at its end
        EXPECT_EQ(clock->getUpdateCount(), 0u);
        EXPECT_EQ(counting_new::threadAllocations - before, 0);
        clock->release();
    }
}

// Unscheduling everything of a target leaves its index entry emptied, for a pooled node that
// comes back at the same address: an emptied entry must read as no entry for every question and
// serve a new update or timer as a fresh one would, however many addresses come and go.
TEST_F(SchedulerTest, TargetsThatLeftReadAsUnscheduledAndComeBackAsNew) {
    std::vector<Target> targets(3000);
    std::vector<int> ran;
    const size_t others = sched()->getUpdateCount();
    const auto add = [&](size_t i, bool paused) {
        sched()->scheduleUpdate(&targets[i], 0, paused,
                                [&ran, i](float) { ran.push_back(static_cast<int>(i)); });
    };
    for (size_t round = 0; round < 30; ++round) {
        for (size_t i = round * 100; i < round * 100 + 100; ++i) add(i, i % 2 == 0);
        for (size_t i = round * 100; i < round * 100 + 100; ++i) sched()->unscheduleAllForTarget(&targets[i]);
    }
    for (size_t i : {0u, 1u, 2999u}) {
        EXPECT_FALSE(sched()->isUpdateScheduled(&targets[i]));
        EXPECT_FALSE(sched()->isTargetPaused(&targets[i]));
        EXPECT_FALSE(sched()->isScheduled("k", &targets[i]));
        sched()->pauseTarget(&targets[i]);  // nothing to pause: must not bring anything back
    }
    EXPECT_EQ(sched()->getUpdateCount(), others);
    // Back: 0 with an update created paused, 1 with a timer only, 2999 with both, resumed.
    add(0, true);
    sched()->schedule([&ran](float) { ran.push_back(-1); }, &targets[1], 0.f, false, "k");
    add(2999, false);
    sched()->schedule([&ran](float) { ran.push_back(-2999); }, &targets[2999], 0.f, true, "k");
    EXPECT_TRUE(sched()->isTargetPaused(&targets[0]));
    sched()->resumeTarget(&targets[2999]);
    ran.clear();
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{2999, -1, -2999}));
    sched()->unscheduleAllForTarget(&targets[1]);
    sched()->unscheduleAllForTarget(&targets[2999]);
    sched()->resumeTarget(&targets[0]);
    ran.clear();
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0}));
}

TEST_F(SchedulerTest, NodeSchedulesFollowRunningStateAndCleanup) {
    Scene* scene = runScene();
    Node* n = Node::create();
    n->retain();  // lives across frames outside the tree
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 0) << "a node outside the running scene is paused";
    scene->addChild(n);
    frames(2);
    EXPECT_EQ(ticks, 2);
    n->removeFromParent();
    frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(sched()->isScheduled("tick", n));
    n->release();
}

}  // namespace
