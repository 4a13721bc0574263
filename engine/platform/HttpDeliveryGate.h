#pragma once
// Holds HTTP answers back so that each lands at a frame the run defines rather than whenever the
// network delivered it: a replayed run (pinned clock, same script, same local server) then sees
// every answer at the same frame. The owner calls `startFrame` at the start of each frame; an
// answer is handed over there, in request order, no earlier than `minFrames` frame starts
// after its request. When an answer that is due has not arrived, the frame waits for it (at
// most `patience`); one that does not come in time is reported and from then on handed over
// at the first frame start after it arrives, outside the order.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace eng {

class HttpDeliveryGate {
public:
    using Report = std::function<void(const std::string& what)>;

    HttpDeliveryGate(int minFrames, std::chrono::milliseconds patience);

    // Main thread, as request `id` (described by `what`, e.g. its URL) is sent.
    void sent(uint64_t id, std::string what);
    // Any thread: the answer of `id` is here; `deliver` hands it over on the main thread. An
    // answer to a request the gate never saw sent goes at the next frame start.
    void arrived(uint64_t id, std::function<void()> deliver);
    // Main thread, at the start of a frame: counts the frame and hands over what is due.
    // `late` hears of each answer that did not come within the patience.
    void startFrame(const Report& late);
    // Forgets every request (their client is gone; no answer will come).
    void clear();

    int getMinFrames() const { return minFrames_; }

private:
    struct Entry {
        uint64_t id = 0;
        long due = 0;  // the first frame it may land in
        std::string what;
        std::function<void()> deliver;
        bool arrived = false;
        bool loose = false;  // outside the order: lands as soon as it is here
    };
    // The next answer to hand over now, or end(); `waitFor` is set to an ordered answer that
    // is due but not here yet (it holds back the rest of the order).
    std::deque<Entry>::iterator nextDue(std::deque<Entry>::iterator& waitFor);

    const int minFrames_;
    const std::chrono::milliseconds patience_;
    std::mutex mutex_;
    std::condition_variable arrivedSignal_;
    std::deque<Entry> pending_;  // in request order
    long frame_ = 0;
};

}  // namespace eng
