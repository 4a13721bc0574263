#pragma once
// The reward forms' random draws (the box opening, the wheel, the store's video prize and its
// exchange doubling) on the engine's shared seedable generator (eng::RandomHelper), never
// reseeded per draw. Tests seed it, or script it with a source of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelmo {

class RewardDraw {
public:
    // A value uniform in [0, bound) for bound >= 1.
    using Source = std::function<int(int bound)>;

    // Where the drawn r lies.
    enum class Range {
        // [0, total): the box opening. A total of 0 draws r over the generator's whole range,
        // [0, kWholeRange), so a row of zero weights still draws its first entry when r is 0.
        Total,
        // [0, 100): weights in percent (the wheel, the store's video prize). A row short of
        // 100 draws nothing for an r past its total; a row over 100 never reaches its tail.
        Percent,
    };
    static constexpr int kWholeRange = INT32_MAX;

    // Seeds the engine's shared generator.
    static void seed(std::uint32_t value);
    // Replaces the generator (null: the seeded generator again).
    static void setSource(Source source);
    static int uniform(int bound);

    // The row drawn by weight: the first row whose running total is at least r wins, so row 0
    // wins r = 0 up to its weight (one value more than its weight), each later row as many
    // values as its weight, and a weight-0 row only on a tie with the total before it.
    // Negative weights count as 0. No row reached (or no rows at all) draws nothing.
    static std::optional<int> pick(const std::vector<int>& weights, Range range);

private:
    static inline Source source_;
};

}  // namespace zelmo
