#pragma once
// Saved counters add in 64 bits and stop at the ends of the int range: a count the store holds
// at its cap (it clamps larger numbers to it) stays there instead of wrapping to the other end.
#include <cstdint>
#include <limits>

namespace saved {

inline int addCapped(int value, int64_t amount) {
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    if (amount > kMax - value) return static_cast<int>(kMax);
    if (amount < kMin - value) return static_cast<int>(kMin);
    return static_cast<int>(value + amount);
}

}  // namespace saved
