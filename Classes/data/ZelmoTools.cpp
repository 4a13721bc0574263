/*
 * Draws random values from the C library's one rand() sequence and works out velocities and
 * whole-tree transforms for nodes. The draw helpers share that sequence, so an added or skipped
 * draw shifts the later results of a seeded run. The transform helpers walk from a node up through
 * its parents and read the tree afresh on each call.
 */
#include "data/ZelmoTools.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"
#include "zelmoCore/Tools.h"

namespace zelmo {

// The engine's clock, so a run with a pinned clock draws the same numbers every time.
void Tools::initRandomSeed() {
    std::srand(static_cast<unsigned>(eng::Clock::now()));
}

// A negative n still gives a value from 0 up: rand() % -5 lies in 0 to 4, since the remainder
// takes the sign of rand().
int Tools::nextValue(int n) {
    if (n == 0) return 0;
    return std::rand() % n;
}

bool Tools::canHappen(int a, int b) {
    // Comes before the zero test, so 0 in 0 counts as certain; neither early return uses up a
    // draw. For 30 in 100, remainders 0 to 29 succeed.
    if (a >= b) return true;
    if (b == 0) return false;
    return std::rand() % b < a;
}

int Tools::truncate(float v) {
    // The negated comparison also catches NaN, which fails every ordered comparison and so ends at
    // 0.
    if (!(v > -2147483648.f)) return v < 0 ? -2147483647 - 1 : 0;  // NaN reads as 0
    if (v >= 2147483648.f) return 2147483647;
    return static_cast<int>(v);
}

eng::Vec2 Tools::getRandomPosInRect(const eng::Rect& rect) {
    const int w = truncate(rect.size.width);
    const int h = truncate(rect.size.height);
    eng::Vec2 p = rect.origin;
    // The test is on the cut side, as % 0 is undefined: a width of 0.5 becomes 0 and leaves x at
    // the origin.
    if (w != 0) p.x += static_cast<float>(std::rand() % w);
    if (h != 0) p.y += static_cast<float>(std::rand() % h);
    return p;
}

eng::Vec2 Tools::angleSpeed2CoorSpeed(int angle, int speed) {
    // The factor is minus pi / 180, which turns clockwise degrees into anticlockwise radians: 90
    // degrees at speed 10 gives about (0, -10).
    const float a = static_cast<float>(angle) * -0.017453292f;
    const double da = a;
    return {static_cast<float>(std::cos(da) * speed), static_cast<float>(std::sin(da) * speed)};
}

eng::Vec2 Tools::angleSpeed2CoorSpeedF(float angle, float speed) {
    return {std::cos(angle) * speed, std::sin(angle) * speed};
}

float Tools::getGlobalRotation(const eng::Node* node) {
    float sum = 0.f;
    for (; node; node = node->getParent()) sum += node->getRotation();
    return sum;
}

void Tools::setGlobalRotation(eng::Node* node, float angle) {
    if (!node) return;
    // Takes off what the ancestors already add: a target of 90 under parents that sum to 30 sets
    // 60. A root node has no parent, so it gets the angle itself.
    node->setRotation(angle - getGlobalRotation(node->getParent()));
}

float Tools::getGlobalScale(const eng::Node* node) {
    float product = 1.f;
    for (; node; node = node->getParent()) product *= node->getScale();
    return product;
}

float Tools::getGlobalScaleY(const eng::Node* node) {
    float product = 1.f;
    for (; node; node = node->getParent()) product *= node->getScaleY();
    return product;
}

std::string Tools::toTime(int seconds) {
    // The leading :: picks the framework's class; without it the name means this class and the
    // call would recurse without end.
    return ::Tools::toTime(seconds);
}

}  // namespace zelmo
