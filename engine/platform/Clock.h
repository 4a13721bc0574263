#pragma once
// The one seam for wall-clock time. Game code asks here for the seconds since the epoch and the
// local calendar; tests pin the time (and the zone offset) so days and weeks are reproducible.
#include <cstdint>
#include <ctime>

namespace eng {

class Clock {
public:
    // Seconds since 1970-01-01 UTC.
    static int64_t now();
    // Milliseconds since the epoch (pinned time counts whole seconds).
    static int64_t nowMillis();
    // Local calendar fields (tm_year + 1900, tm_mon 0-11, tm_mday, tm_wday 0 = Sunday, tm_yday).
    static std::tm localTime();
    static std::tm localTime(int64_t secondsSinceEpoch);

    // Test seams: pin the time, move it, and fix the local zone as an offset from UTC in
    // seconds (east positive) instead of the machine's zone.
    static void setNow(int64_t secondsSinceEpoch);
    static void advance(int64_t seconds);
    static void setUtcOffset(int seconds);
    // Back to the real clock and the machine's zone.
    static void reset();
    static bool isPinned();
};

}  // namespace eng
