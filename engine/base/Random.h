#pragma once
// The engine's one shared random generator, a 32-bit Mersenne twister. Effects draw their
// spreads from it and the battle its debris; a test or a replay seeds it to get the same draws.
#include <cstdint>
#include <random>

namespace eng {

class RandomHelper {
public:
    static std::mt19937& getEngine();
    static void seed(uint32_t value);
    // Uniform in [0, 1).
    static float random01();
    // Uniform in [a, b] (the bounds are swapped when a > b).
    static int randomInt(int a, int b);
    // Uniform in [a, b) (the bounds are swapped when a > b; a when they are equal).
    static float randomReal(float a, float b);
};

}  // namespace eng
