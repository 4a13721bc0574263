#include "engine/base/Random.h"

#include <utility>

namespace eng {

std::mt19937& RandomHelper::getEngine() {
    static std::mt19937 engine;
    return engine;
}

void RandomHelper::seed(uint32_t value) { getEngine().seed(value); }

float RandomHelper::random01() {
    // generate_canonical may round up to 1.0 for floats; keep the bound open.
    const float r = std::generate_canonical<float, 24>(getEngine());
    return r < 1.f ? r : 0.f;
}

int RandomHelper::randomInt(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(getEngine());
}

float RandomHelper::randomReal(float a, float b) {
    if (a > b) std::swap(a, b);
    return a + (b - a) * random01();
}

}  // namespace eng
