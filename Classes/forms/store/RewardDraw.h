#pragma once
// The store's random draws (the video prize, the exchange's doubling) on the engine's shared
// seedable generator (eng::RandomHelper), never reseeded per draw. Tests seed it, or script it
// with a source of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelmo {

class RewardDraw {
public:
    // A value uniform in [0, bound) for bound >= 1.
    using Source = std::function<int(int bound)>;

    // Seeds the engine's shared generator.
    static void seed(std::uint32_t value);
    // Replaces the generator (null: the seeded generator again).
    static void setSource(Source source);
    static int uniform(int bound);

    // The row drawn by weight: r uniform in [0, total); the first row whose running total
    // exceeds r wins, so each row wins exactly its share. Negative weights count as 0; a total
    // of 0 draws nothing (logged).
    static std::optional<int> pick(const std::vector<int>& weights);

private:
    static inline Source source_;
};

}  // namespace zelmo
