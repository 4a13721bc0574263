#pragma once
// Runs per-frame updates and interval timers for any target (a node or any object), and the
// post-to-main-thread queue. A scheduler can itself be ticked by another one (the battle clock).
//
// One tick (update(dt)) runs, in this order:
//   1. updates, by ascending priority (PRIORITY_SYSTEM first, then e.g. -100 before 0); equal
//      priorities in order of scheduling;
//   2. interval timers, in order of scheduling;
//   3. the functions posted with performFunctionInMainThread, FIFO; work posted while the queue
//      is being worked off waits for the next tick.
// Unscheduling from inside a callback is safe (the target's own entry included); an entry
// added during a tick first runs on the next tick. Steady-state ticks allocate nothing.
// A target's update and timers are found through an index by address, so scheduling,
// unscheduling, pausing and resuming one target take constant time however many there are;
// updates are kept in one list per priority, where an entry keeps its place until swept, so
// scheduling one costs the same whatever runs after it; the entries of unscheduled updates are
// dropped in one sweep at the end of a tick.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PointerIndex.h"
#include "engine/base/Ref.h"

namespace eng {

// Repeat count meaning "until unscheduled".
constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler : public Ref {
public:
    // Runs before every other priority; the director's action manager uses it.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;
    // Absorbs the rounding of summed frame times (as the actions' tolerance does).
    static constexpr double TIMER_TOLERANCE = 1e-4;

    using UpdateFn = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;
    static Scheduler* create();

    // Time scale applied to dt of every tick (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One tick; see the order above.
    void update(float dt);

    // Per-frame update of `target`. A target has at most one update: scheduling it again at
    // the same priority changes nothing; at another priority it moves there with the new function.
    void scheduleUpdate(void* target, int priority, bool paused, UpdateFn fn);
    // Room for `count` updates at `priority` beyond those scheduled now, so scheduling that
    // many more, in a tick or between ticks, allocates nothing. Between ticks only: inside one
    // it does nothing (the entry being called must not move).
    void reserveUpdates(int priority, size_t count);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Timer under (key, target): fn(dt since last call) every `interval` seconds (0 = every
    // tick), `repeat` more times after the first (REPEAT_FOREVER), the first call after
    // `delay`. A call is due once its time is reached less TIMER_TOLERANCE, so a 2 s timer at
    // 60 frames a second runs every 120 frames. Scheduling an existing key again only updates
    // its interval. A `holder` is retained around each call (a node whose timer may remove it).
    void schedule(UpdateFn fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key, Ref* holder = nullptr);
    void schedule(UpdateFn fn, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0.f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the update and every timer of `target`.
    void unscheduleAllForTarget(void* target);
    // Starts fetching what pausing or unscheduling `target` will read: for a caller about to
    // remove many targets in a row.
    void prefetchTarget(const void* target) const { byTarget_.prefetch(target); }
    // The next step, once the index entry has come in: starts fetching the target's update.
    void prefetchUpdateOf(const void* target) const {
        const TargetSlots* slots = byTarget_.find(target);
        if (slots && slots->update != kNoUpdate && !(slots->update & kPending))
            __builtin_prefetch(&slots_[slots->update]);
    }
    // Removes everything but system-priority updates.
    void unscheduleAll();

    // Pauses every target with an update or a timer, system priority included, and answers
    // them once each in the order a tick runs them (updates, then timers).
    std::vector<void*> pauseAllTargets();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe; the function runs on the thread that ticks this scheduler, during the next
    // tick after the updates and timers.
    void performFunctionInMainThread(std::function<void()> fn);
    // The same, run only if `alive` has not expired by then. The token is kept beside the
    // function, not in it, so a function that captures a pointer or two needs no heap block.
    void performFunctionInMainThread(std::weak_ptr<const void> alive, std::function<void()> fn);
    // Drops queued functions without running them.
    void removeAllFunctionsToBePerformedInMainThread();

    size_t getUpdateCount() const;
    size_t getTimerCount() const;

private:
    struct UpdateEntry {
        void* target;
        int priority;
        bool paused;
        bool dead;
        UpdateFn fn;
    };
    // The updates of one priority, in order of scheduling, as places in `slots_`: a place
    // stays the entry's until the entry is swept, so nothing is renumbered.
    struct Band {
        int priority;
        std::vector<uint32_t> order;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        UpdateFn fn;
        Ref* holder;  // not owned: retained only while fn runs
        float interval;
        float delay;
        double elapsed;  // a float sum of 1/60 s falls a frame behind after about 2 s
        unsigned repeat;
        unsigned timesExecuted;
        bool useDelay;
        bool paused;
        bool dead;
    };

    // Where a target's live update is (its place in slots_, or with kPending set in
    // pendingUpdates_) and how many live timers it has.
    struct TargetSlots {
        uint32_t update = kNoUpdate;
        uint32_t timers = 0;
    };
    static constexpr uint32_t kNoUpdate = UINT32_MAX;
    static constexpr uint32_t kPending = 1u << 31;

    // The index entry of a target, made when absent.
    TargetSlots& slotsOf(const void* target);
    void insertUpdate(UpdateEntry entry);
    Band& bandOf(int priority);
    // Inline (as entryAt): a bomb unschedules thousands of targets in a row. `code` as in
    // TargetSlots::update.
    void killUpdate(uint32_t code) {
        UpdateEntry& e = entryAt(code);
        e.dead = true;
        if (!(code & kPending)) deadAt_[code] = 1;
        needsCompact_ = true;
        ++deadUpdates_;
        // Outside a tick no function runs, so what it holds goes now, as if the entry were erased.
        if (!ticking_) e.fn = nullptr;
    }
    void dropUpdate(uint32_t code);
    // The code of the live update of `target`, or kNoUpdate.
    uint32_t updateCodeOf(const void* target) const {
        const TargetSlots* slots = byTarget_.find(target);
        return slots ? slots->update : kNoUpdate;
    }
    bool killTimer(TimerEntry& t);  // false when it was dead already
    void dropTimer(TimerEntry& t);
    UpdateEntry& entryAt(uint32_t code) {
        auto& list = code & kPending ? pendingUpdates_ : slots_;
        return list[code & ~kPending];
    }
    void setTargetPaused(void* target, bool paused);
    bool hasTimers(const void* target) const;
    void compact();
    void sweepUpdates();
    void tickTimer(TimerEntry& t, float dt);
    static void callTimer(TimerEntry& t, float passed);
    UpdateEntry* findUpdate(const void* target);
    const UpdateEntry* findUpdate(const void* target) const;
    TimerEntry* findTimer(const std::string& key, const void* target);
    // fn(code, entry) on every entry, dead ones included, in the order a tick runs them.
    template <typename Fn>
    void forEachUpdate(Fn&& fn);

    float timeScale_ = 1.f;
    bool ticking_ = false;
    bool needsCompact_ = false;
    size_t deadUpdates_ = 0;
    size_t liveSlots_ = 0;  // entries in bands (live or not yet swept)
    bool deadTimers_ = false;
    PointerIndex<TargetSlots> byTarget_;
    std::vector<UpdateEntry> slots_;
    // The dead flags of slots_ again, one byte a place: the sweep reads these, not the entries
    // (thousands of them, a removal or two a frame among them).
    std::vector<uint8_t> deadAt_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Band> bands_;  // ascending priority
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> timers_;
    std::vector<TimerEntry> pendingTimers_;

    struct PostedWork {
        std::function<void()> fn;
        std::weak_ptr<const void> alive;
        bool watched = false;
    };
    std::mutex postMutex_;
    std::vector<PostedWork> posted_;
    std::vector<PostedWork> running_;
};

}  // namespace eng
