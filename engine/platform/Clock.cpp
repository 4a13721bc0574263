/*
 * Answers time queries from the system clock, or from a pinned second count once one is set, and
 * breaks times into calendar fields in the machine's zone or at a fixed offset. Pinning and the
 * offset are independent switches. Both live in process-wide atomics.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>

namespace eng {

namespace {
std::atomic<bool> gPinned{false};
std::atomic<int64_t> gPinnedNow{0};
std::atomic<bool> gOffsetSet{false};
std::atomic<int> gOffset{0};
}  // namespace

int64_t Clock::now() {
    if (gPinned.load()) return gPinnedNow.load();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowMillis() {
    if (gPinned.load()) return gPinnedNow.load() * 1000;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm Clock::localTime() { return localTime(now()); }

std::tm Clock::localTime(int64_t secondsSinceEpoch) {
    std::tm out{};
    if (gOffsetSet.load()) {
        // Shifting the instant and then reading it as UTC gives the offset zone's fields: time 0
        // with offset 3600 reads 01:00.
        const time_t t = static_cast<time_t>(secondsSinceEpoch + gOffset.load());
        gmtime_r(&t, &out);
        out.tm_isdst = 0;
    } else {
        const time_t t = static_cast<time_t>(secondsSinceEpoch);
        localtime_r(&t, &out);
    }
    return out;
}

void Clock::setNow(int64_t secondsSinceEpoch) {
    // The value goes in before the flag, so a reader that sees the pin also sees its time.
    gPinnedNow.store(secondsSinceEpoch);
    gPinned.store(true);
}

void Clock::advance(int64_t seconds) {
    if (!gPinned.load()) setNow(now());
    gPinnedNow.fetch_add(seconds);
}

void Clock::setUtcOffset(int seconds) {
    gOffset.store(seconds);
    gOffsetSet.store(true);
}

void Clock::reset() {
    gPinned.store(false);
    gOffsetSet.store(false);
    gOffset.store(0);
}

bool Clock::isPinned() { return gPinned.load(); }

}  // namespace eng
