/*
 * Checks the random, geometry, node, time-text and flag helpers, and the progress bar that shows
 * part of a sprite. Random helpers are tested in two ways: by reseeding std::rand and comparing
 * the next number, which reveals a hidden draw, and by repeated calls that must stay in range. The
 * clock and the random generator are process-wide state, so tests set them before use. Node
 * helpers are checked on a parent and child pair, because their results combine both.
 */
#include "data/ZelmoTools.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/HLProgressTimer.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

// The helpers promise to draw no number in some cases; a fixed seed shows whether they did.
int nextRandAfterSeed(void (*between)()) {
    // With the same seed each time, the returned number equals the first one of the sequence only
    // if the callback drew nothing.
    std::srand(1234);
    between();
    return std::rand();
}

TEST(ZelmoTools, TheSeedIsTheEngineClocksSecond) {
    eng::Clock::setNow(1800000000);
    zelmo::Tools::initRandomSeed();
    const int a = std::rand();
    std::srand(1800000000u);
    EXPECT_EQ(std::rand(), a);
    eng::Clock::advance(1);
    zelmo::Tools::initRandomSeed();
    // The expected number is drawn first; the helper then seeds again from the clock, so equal
    // numbers prove that it used exactly this second.
    std::srand(1800000001u);
    const int b = std::rand();
    zelmo::Tools::initRandomSeed();
    EXPECT_EQ(std::rand(), b);
    eng::Clock::reset();
}

TEST(ZelmoTools, RandomDrawsOnlyWhenTheyMust) {
    std::srand(1234);
    const int first = std::rand();
    EXPECT_EQ(nextRandAfterSeed([] { EXPECT_EQ(zelmo::Tools::nextValue(0), 0); }), first);
    // A chance that reaches or exceeds the total is certain, and a negative one is impossible, so
    // neither needs a random number.
    EXPECT_EQ(nextRandAfterSeed([] { EXPECT_TRUE(zelmo::Tools::canHappen(5, 5)); }), first);
    EXPECT_EQ(nextRandAfterSeed([] { EXPECT_TRUE(zelmo::Tools::canHappen(7, 5)); }), first);
    EXPECT_EQ(nextRandAfterSeed([] { EXPECT_FALSE(zelmo::Tools::canHappen(-1, 0)); }), first);
    // Both sides are cut to whole numbers, here 0 and 0, which leaves the corner as the single
    // possible point.
    EXPECT_EQ(nextRandAfterSeed([] { zelmo::Tools::getRandomPosInRect(eng::Rect(3, 4, 0.5f, 0.9f)); }),
              first);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(zelmo::Tools::nextValue(1), 0);
        EXPECT_FALSE(zelmo::Tools::canHappen(0, 10));
        const int v = zelmo::Tools::nextValue(6);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
    }
}

TEST(ZelmoTools, RandomPointStaysInTheCutRectangle) {
    const eng::Vec2 flat = zelmo::Tools::getRandomPosInRect(eng::Rect(3, 4, 0.5f, 0.9f));
    EXPECT_EQ(flat, eng::Vec2(3, 4));
    for (int i = 0; i < 100; ++i) {
        // 5.9 is cut to 5, giving offsets 0 to 4 and x from 10 to 14; 3.2 is cut to 3, giving y
        // from 20 to 22.
        const eng::Vec2 p = zelmo::Tools::getRandomPosInRect(eng::Rect(10, 20, 5.9f, 3.2f));
        EXPECT_GE(p.x, 10);
        EXPECT_LE(p.x, 14);
        EXPECT_GE(p.y, 20);
        EXPECT_LE(p.y, 22);
    }
    // An absurd side never becomes an undefined conversion.
    zelmo::Tools::getRandomPosInRect(eng::Rect(0, 0, 1e30f, -1e30f));
}

TEST(ZelmoTools, AngleAndSpeedToVelocity) {
    const struct {
        int angle, speed;
        float x, y;
    } cases[] = {{0, 10, 10, 0}, {90, 10, 0, -10}, {180, 4, -4, 0}, {-90, 2, 0, 2}};
    // Angles are in degrees and positive ones turn towards negative y: 90 at speed 10 gives (0,
    // -10). The tolerance is needed because the sine and cosine are not exact at these angles.
    for (const auto& c : cases) {
        const eng::Vec2 v = zelmo::Tools::angleSpeed2CoorSpeed(c.angle, c.speed);
        EXPECT_NEAR(v.x, c.x, 1e-5) << c.angle;
        EXPECT_NEAR(v.y, c.y, 1e-5) << c.angle;
    }
    // The float variant takes radians and keeps the sign of y, so a quarter turn gives +3. The two
    // are not interchangeable.
    const eng::Vec2 f = zelmo::Tools::angleSpeed2CoorSpeedF(1.5707964f, 3.f);
    EXPECT_NEAR(f.x, 0, 1e-5);
    EXPECT_NEAR(f.y, 3, 1e-5);
}

TEST(ZelmoTools, TransformsSummedOverAncestors) {
    eng::Director::getInstance();  // nodes need one
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    parent->addChild(child);
    parent->setScale(0.5f, 4.f);
    child->setScale(2.f, 0.5f);
    // Scales multiply along the parent chain: 0.5 * 2 = 1 for x and 4 * 0.5 = 2 for y.
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalScale(child), 1.f);
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalScaleY(child), 2.f);
    parent->setRotation(45.f);
    // Rotations add up, so the child receives the wanted angle minus its parent's: 30 - 45 = -15.
    zelmo::Tools::setGlobalRotation(child, 30.f);
    EXPECT_FLOAT_EQ(child->getRotation(), -15.f);
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalRotation(child), 30.f);
    // A null node yields the neutral value, 0 for rotation and 1 for scale, and setting a rotation
    // on it does nothing.
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalRotation(nullptr), 0.f);
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalScale(nullptr), 1.f);
    EXPECT_FLOAT_EQ(zelmo::Tools::getGlobalScaleY(nullptr), 1.f);
    zelmo::Tools::setGlobalRotation(nullptr, 10.f);
}

TEST(ZelmoTools, ClockText) {
    EXPECT_EQ(zelmo::Tools::toTime(0), "00:00");
    EXPECT_EQ(zelmo::Tools::toTime(3600), "01:00:00");
    EXPECT_EQ(zelmo::Tools::toTime(90), "01:30");
}

TEST(FlagEx, ClearAndCheck) {
    EXPECT_TRUE(zelmo::FlagEx::checkFlag(6, 2));
    // All bits of the flag must be present: 6 is 110 and 3 is 011, so bit 0 is missing. Flag 0
    // asks for no bits and therefore passes.
    EXPECT_FALSE(zelmo::FlagEx::checkFlag(6, 3));
    EXPECT_TRUE(zelmo::FlagEx::checkFlag(6, 0));
    EXPECT_EQ(zelmo::FlagEx::clearFlag(7, 2), 5);
    EXPECT_EQ(zelmo::FlagEx::clearFlag(7, 0), 7);
}

TEST(HLProgressTimer, WindowFollowsThePercentage) {
    auto* sprite = eng::Sprite::create();
    // The view is 2 larger than the sprite each way, 100 by 42 for 98 by 40, and the sprite sits
    // at its centre (50, 21).
    sprite->setContentSize(eng::Size(98, 40));
    auto* bar = zelmo::HLProgressTimer::create(sprite);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 0.f);
    EXPECT_EQ(bar->getViewSize(), eng::Size(100, 42));  // full until its user sets it
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(50, 21));
    bar->setPercentage(50.f);
    EXPECT_EQ(bar->getPercentage(), 50.f);
    EXPECT_EQ(bar->getViewSize(), eng::Size(50, 42));
    // The percentage was 0 at creation too, yet the window was full; setting 0 explicitly closes
    // it. The width follows the percentage and the height stays 42.
    bar->setPercentage(0.f);
    EXPECT_EQ(bar->getViewSize(), eng::Size(0, 42));
    EXPECT_EQ(zelmo::HLProgressTimer::create(nullptr), nullptr);
}

}  // namespace
