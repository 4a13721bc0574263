/*
 * Turns weight tables into row numbers for the reward draws. pick gets its number from uniform,
 * which asks the scripted source when one is set and the engine's shared generator otherwise, so
 * seeding has no effect on draws while a source is in place.
 */
#include "forms/store/RewardDraw.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace zelmo {

void RewardDraw::seed(std::uint32_t value) {
    eng::RandomHelper::seed(value);
}

void RewardDraw::setSource(Source source) {
    source_ = std::move(source);
}

int RewardDraw::uniform(int bound) {
    if (bound <= 1) return 0;
    if (source_) {
        const int value = source_(bound);
        // A scripted value outside [0, bound) becomes 0, so callers can rely on the range.
        return value < 0 || value >= bound ? 0 : value;
    }
    return eng::RandomHelper::randomInt(0, bound - 1);
}

std::optional<int> RewardDraw::pick(const std::vector<int>& weights, Range range) {
    if (weights.empty()) return std::nullopt;
    long long total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    int r = 0;
    if (range == Range::Percent) {
        r = uniform(100);
    } else if (total == 0) {
        r = uniform(kWholeRange);
    } else if (total <= INT32_MAX) {
        r = uniform(static_cast<int>(total));
    } else {
        ENG_LOGW("a draw over weights totalling %lld draws nothing", total);
        return std::nullopt;
    }
    // Weights {30, 50, 20} with r = 30 stop at row 0; r = 31 passes it and stops at row 1, where
    // the sum is 80.
    long long running = 0;
    for (size_t row = 0; row < weights.size(); ++row) {
        running += weights[row] > 0 ? weights[row] : 0;
        if (running >= r) return static_cast<int>(row);
    }
    return std::nullopt;
}

}  // namespace zelmo
