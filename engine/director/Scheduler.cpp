#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

Scheduler::Scheduler() {
    slots_.reserve(64);
    deadAt_.reserve(64);
    timers_.reserve(32);
    // What a tick schedules waits here; a burst of shots must not grow it mid-game.
    pendingUpdates_.reserve(32);
    pendingTimers_.reserve(32);
    // And so does the work posted for the next tick (a frame's finished effects).
    posted_.reserve(64);
    running_.reserve(64);
}

Scheduler::~Scheduler() = default;

Scheduler* Scheduler::create() {
    auto* s = new Scheduler();
    s->autorelease();
    return s;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) {
    const uint32_t code = updateCodeOf(target);
    return code == kNoUpdate ? nullptr : &entryAt(code);
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

bool Scheduler::hasTimers(const void* target) const {
    const TargetSlots* slots = byTarget_.find(target);
    return slots && slots->timers > 0;
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) {
    if (!hasTimers(target)) return nullptr;
    for (auto& t : timers_)
        if (t.target == target && !t.dead && t.key == key) return &t;
    for (auto& t : pendingTimers_)
        if (t.target == target && !t.dead && t.key == key) return &t;
    return nullptr;
}

void Scheduler::dropUpdate(uint32_t code) {
    killUpdate(code);
    void* target = entryAt(code).target;
    if (TargetSlots* slots = byTarget_.find(target)) {
        slots->update = kNoUpdate;
        if (slots->timers == 0) byTarget_.erase(target);
    }
}

bool Scheduler::killTimer(TimerEntry& t) {
    if (t.dead) return false;
    t.dead = true;
    needsCompact_ = true;
    deadTimers_ = true;
    return true;
}

void Scheduler::dropTimer(TimerEntry& t) {
    if (!killTimer(t)) return;
    if (TargetSlots* slots = byTarget_.find(t.target)) {
        --slots->timers;
        if (slots->timers == 0 && slots->update == kNoUpdate) byTarget_.erase(t.target);
    }
}

Scheduler::Band& Scheduler::bandOf(int priority) {
    auto at = std::lower_bound(bands_.begin(), bands_.end(), priority,
                               [](const Band& b, int p) { return b.priority < p; });
    if (at != bands_.end() && at->priority == priority) return *at;
    return *bands_.insert(at, Band{priority, {}});
}

void Scheduler::insertUpdate(UpdateEntry entry) {
    uint32_t place;
    if (freeSlots_.empty()) {
        place = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(entry));
        // The flags and the free list (a sweep frees at most every place) grow with the places.
        if (deadAt_.capacity() < slots_.capacity()) deadAt_.reserve(slots_.capacity());
        deadAt_.push_back(0);
        if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
    } else {
        place = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[place] = std::move(entry);
        deadAt_[place] = 0;
    }
    // After every entry of the same priority.
    bandOf(slots_[place].priority).order.push_back(place);
    slotsOf(slots_[place].target).update = place;
    ++liveSlots_;
}

template <typename Fn>
void Scheduler::forEachUpdate(Fn&& fn) {
    for (Band& band : bands_)
        for (uint32_t place : band.order) fn(place, slots_[place]);
    for (size_t i = 0; i < pendingUpdates_.size(); ++i)
        fn(kPending | static_cast<uint32_t>(i), pendingUpdates_[i]);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, UpdateFn fn) {
    if (!target || !fn) {
        ENG_LOGW("Scheduler::scheduleUpdate: null target or function ignored");
        return;
    }
    if (const uint32_t code = updateCodeOf(target); code != kNoUpdate) {
        // Same priority: keep the entry as it is (its function may be running right now).
        if (entryAt(code).priority == priority) return;
        // A new priority means a new place in the list.
        dropUpdate(code);
    }
    UpdateEntry entry{target, priority, paused, false, std::move(fn)};
    if (ticking_) {
        pendingUpdates_.push_back(std::move(entry));
        slotsOf(target).update = kPending | static_cast<uint32_t>(pendingUpdates_.size() - 1);
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::reserveUpdates(int priority, size_t count) {
    if (ticking_ || count == 0) return;
    // A new entry takes a free place before the list grows.
    slots_.reserve(liveSlots_ + count);
    deadAt_.reserve(slots_.capacity());
    freeSlots_.reserve(slots_.capacity());
    std::vector<uint32_t>& order = bandOf(priority).order;
    order.reserve(order.size() + count);
    pendingUpdates_.reserve(count);
    byTarget_.reserve(byTarget_.size() + count);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (const uint32_t code = updateCodeOf(target); code != kNoUpdate) {
        dropUpdate(code);
        if (!ticking_) compact();
    }
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(UpdateFn fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key, Ref* holder) {
    if (!target || !fn) {
        ENG_LOGW("Scheduler::schedule: null target or function ignored (key '%s')", key.c_str());
        return;
    }
    if (TimerEntry* t = findTimer(key, target)) {
        // Only the interval changes: the function may be the one running right now.
        t->interval = std::max(0.f, interval);
        return;
    }
    TimerEntry t{target,
                 key,
                 std::move(fn),
                 holder,
                 std::max(0.f, interval),
                 std::max(0.f, delay),
                 0.0,
                 repeat,
                 0u,
                 delay > 0.f,
                 paused,
                 false};
    if (ticking_)
        pendingTimers_.push_back(std::move(t));
    else
        timers_.push_back(std::move(t));
    ++slotsOf(target).timers;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerEntry* t = findTimer(key, target)) {
        dropTimer(*t);
        if (!ticking_) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target) != nullptr;
}

Scheduler::TargetSlots& Scheduler::slotsOf(const void* target) {
    return byTarget_.at(target, [](const TargetSlots& s) { return s.update == kNoUpdate && s.timers == 0; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // The target's index entry is emptied, not removed: a pooled node is scheduled again at the
    // same address, and an empty entry reads as no entry (slotsOf drops them before growing).
    TargetSlots* found = byTarget_.find(target);
    if (!found) return;
    const TargetSlots slots = *found;
    *found = TargetSlots{};
    if (slots.update != kNoUpdate) killUpdate(slots.update);
    if (slots.timers == 0) return;  // no timer to erase now
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) killTimer(t);
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    forEachUpdate([this](uint32_t code, const UpdateEntry& e) {
        if (e.priority != PRIORITY_SYSTEM && !e.dead) dropUpdate(code);
    });
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list) dropTimer(t);
    if (!ticking_) compact();
}

std::vector<void*> Scheduler::pauseAllTargets() {
    std::vector<void*> paused;
    auto note = [&paused](void* target) {
        if (std::find(paused.begin(), paused.end(), target) == paused.end()) paused.push_back(target);
    };
    forEachUpdate([&note](uint32_t, UpdateEntry& e) {
        if (!e.dead) {
            e.paused = true;
            note(e.target);
        }
    });
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (!t.dead) {
                t.paused = true;
                note(t.target);
            }
    return paused;
}

void Scheduler::setTargetPaused(void* target, bool paused) {
    const TargetSlots* slots = byTarget_.find(target);
    if (!slots) return;
    if (slots->update != kNoUpdate) entryAt(slots->update).paused = paused;
    if (slots->timers > 0)
        for (auto* list : {&timers_, &pendingTimers_})
            for (auto& t : *list)
                if (t.target == target) t.paused = paused;
}

void Scheduler::pauseTarget(void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const {
    if (const UpdateEntry* e = findUpdate(target)) return e->paused;
    if (hasTimers(target))
        for (auto* list : {&timers_, &pendingTimers_})
            for (auto& t : *list)
                if (t.target == target && !t.dead) return t.paused;
    return false;
}

// Outside a tick, dropped updates are swept once they are as many as the live ones (a bomb
// unschedules thousands one by one); dropped timers, always few, at once. A tick sweeps both.
void Scheduler::compact() {
    if (ticking_ || deadUpdates_ * 2 > liveSlots_ + 64) {
        sweepUpdates();
        deadUpdates_ = 0;
    }
    if (deadTimers_) {
        std::erase_if(timers_, [](const TimerEntry& t) { return t.dead; });
        deadTimers_ = false;
    }
    needsCompact_ = deadUpdates_ > 0;
}

// A swept entry's place is used again by the next update scheduled.
void Scheduler::sweepUpdates() {
    for (Band& band : bands_)
        std::erase_if(band.order, [this](uint32_t place) {
            if (!deadAt_[place]) return false;
            UpdateEntry& e = slots_[place];
            e.fn = nullptr;
            e.target = nullptr;
            freeSlots_.push_back(place);
            --liveSlots_;
            return true;
        });
}

void Scheduler::callTimer(TimerEntry& t, float passed) {
    Ref* held = t.holder;
    safeRetain(held);
    t.fn(passed);
    safeRelease(held);
}

void Scheduler::tickTimer(TimerEntry& t, float dt) {
    t.elapsed += dt;
    const bool forever = t.repeat == REPEAT_FOREVER;
    if (t.useDelay) {
        if (t.elapsed + TIMER_TOLERANCE < t.delay) return;
        t.useDelay = false;
        const auto passed = static_cast<float>(t.elapsed);
        t.elapsed -= t.delay;
        if (!forever) ++t.timesExecuted;
        callTimer(t, passed);
    } else {
        if (t.elapsed + TIMER_TOLERANCE < t.interval) return;
        const auto passed = static_cast<float>(t.elapsed);
        t.elapsed = 0.0;
        if (!forever) ++t.timesExecuted;
        callTimer(t, passed);
    }
    // The callback may have unscheduled this timer, or this very key was re-added; `t` stays
    // valid because timers_ does not grow during a tick.
    if (!forever && t.timesExecuted > t.repeat) dropTimer(t);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    ticking_ = true;

    // Entries are never removed or added mid-tick (dead flags and pending lists instead), so
    // the bands, their places and the slots stay valid even when a callback reschedules.
    for (const Band& band : bands_)
        for (size_t i = 0; i < band.order.size(); ++i) {
            // The targets lie all over the heap and each call starts by touching its own (a
            // node holds itself for the call): fetch the one a few calls ahead.
            if (i + 4 < band.order.size()) __builtin_prefetch(slots_[band.order[i + 4]].target);
            UpdateEntry& e = slots_[band.order[i]];
            if (e.dead || e.paused) continue;
            e.fn(dt);
        }
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& t = timers_[i];
        if (t.dead || t.paused) continue;
        tickTimer(t, dt);
    }

    if (needsCompact_) compact();
    ticking_ = false;
    if (!pendingUpdates_.empty()) {
        for (auto& e : pendingUpdates_)
            if (!e.dead) insertUpdate(std::move(e));
        pendingUpdates_.clear();
    }
    if (!pendingTimers_.empty()) {
        for (auto& t : pendingTimers_)
            if (!t.dead) timers_.push_back(std::move(t));
        pendingTimers_.clear();
    }

    // Posted work: take what is queued now; anything posted while it runs waits a tick.
    {
        std::lock_guard lock(postMutex_);
        if (posted_.empty()) return;
        running_.swap(posted_);
    }
    for (auto& work : running_) {
        if (work.fn && (!work.watched || !work.alive.expired())) work.fn();
    }
    running_.clear();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back({std::move(fn), {}, false});
}

void Scheduler::performFunctionInMainThread(std::weak_ptr<const void> alive, std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back({std::move(fn), std::move(alive), true});
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    // Destroyed outside the lock: what the work captured may post again as it goes (dropped too).
    for (int round = 0; round < 16; ++round) {
        std::vector<PostedWork> dropped;
        {
            std::lock_guard lock(postMutex_);
            if (posted_.empty()) return;
            dropped.swap(posted_);
        }
    }
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (auto* list : {&slots_, &pendingUpdates_})
        for (auto& e : *list) n += e.dead ? 0 : 1;
    return n;
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list) n += t.dead ? 0 : 1;
    return n;
}

}  // namespace eng
