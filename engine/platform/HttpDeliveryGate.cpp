/*
 * Pairs requests with their answers in one mutex-guarded queue and runs the delivery callbacks
 * from startFrame(). sent() appends an entry, arrived() fills it in and signals, and startFrame()
 * counts the frame, then keeps asking nextDue() what to deliver or wait for. Callbacks run with
 * the mutex released, so they may call back into the gate.
 */
#include "engine/platform/HttpDeliveryGate.h"

#include <algorithm>
#include <utility>

namespace eng {

HttpDeliveryGate::HttpDeliveryGate(int minFrames, std::chrono::milliseconds patience)
    : minFrames_(std::max(0, minFrames)), patience_(patience) {}

void HttpDeliveryGate::sent(uint64_t id, std::string what) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry e;
    e.id = id;
    // With minFrames 2, a request sent during frame 5 is due at frame 7; with 0 it is due in the
    // frame already running.
    e.due = frame_ + minFrames_;
    e.what = std::move(what);
    pending_.push_back(std::move(e));
}

void HttpDeliveryGate::arrived(uint64_t id, std::function<void()> deliver) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == pending_.end()) {
            Entry e;
            e.id = id;
            e.loose = true;
            pending_.push_back(std::move(e));
            it = std::prev(pending_.end());
        }
        it->deliver = std::move(deliver);
        it->arrived = true;
    }
    arrivedSignal_.notify_all();
}

std::deque<HttpDeliveryGate::Entry>::iterator HttpDeliveryGate::nextDue(
    std::deque<Entry>::iterator& waitFor) {
    bool orderHeld = false;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->loose) {
            if (it->arrived) return it;
            continue;
        }
        // Due frames never decrease along the order: the first one not due holds back the rest.
        if (orderHeld || it->due > frame_) {
            orderHeld = true;
            continue;
        }
        if (it->arrived) return it;
        // The scan goes on past the missing answer, since a loose one further back may still be
        // delivered.
        waitFor = it;
        orderHeld = true;
    }
    return pending_.end();
}

void HttpDeliveryGate::startFrame(const Report& late) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++frame_;
    const auto find = [this](uint64_t id) {
        return std::find_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
    };
    for (;;) {
        auto waitFor = pending_.end();
        if (auto next = nextDue(waitFor); next != pending_.end()) {
            std::function<void()> deliver = std::move(next->deliver);
            pending_.erase(next);
            // An answer's handler may send the next request.
            lock.unlock();
            if (deliver) deliver();
            lock.lock();
            continue;
        }
        if (waitFor == pending_.end()) return;
        const uint64_t id = waitFor->id;
        // The wait releases the mutex so that arrived() can get in. The entry is looked up by id
        // because deque iterators do not survive insertions.
        if (arrivedSignal_.wait_for(lock, patience_, [&] {
                auto it = find(id);
                return it == pending_.end() || it->arrived;
            }))
            continue;
        // After a timeout the predicate was just false under the lock, so the entry is still
        // there.
        auto it = find(id);
        it->loose = true;
        const std::string what = it->what;
        lock.unlock();
        if (late) late(what);
        lock.lock();
    }
}

void HttpDeliveryGate::clear() {
    // Declared outside the locked block, so the callbacks are destroyed after the mutex is
    // released.
    std::deque<Entry> gone;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        gone.swap(pending_);
    }
    arrivedSignal_.notify_all();
}

}  // namespace eng
