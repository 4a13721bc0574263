// Missiles: the curve to a target or to the top, the homing that follows it, targets that die
// on the way, a missile without speed, and the target reference given back with the pool.
#include "weapons/Missile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "data/ZelmoTools.h"
#include "weapons/AttackManager.h"
#include "weapons/ShapeManager.h"
#include "weapons/support/BoxTarget.h"
#include "weapons/support/EmitterKit.h"

namespace {

using namespace weapontest;

// One missile of speed |tenths| / 10 per frame, launched at |launchAngle|, never dying of age.
zelmo::BulletEmitterM missileGun(int launchAngle, const char* tenths = "50") {
    zelmo::BulletEmitterM d = stillGun();
    d.bulletKind = zelmo::BulletKind::Missile;
    d.launchAngle = launchAngle;
    d.waveCount = 1;
    d.bulletSpeed = zelmo::RangeText(tenths);
    return d;
}

float facing(const eng::Vec2& from, const eng::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * -57.29578f + 360.f;
}

class MissileTest : public EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        the<zelmo::ShapeManager>();
    }
    // Fires the gun from |at| and answers its missile once it is out.
    zelmo::Missile* fire(const zelmo::BulletEmitterM& d, const eng::Vec2& at) {
        zelmo::BulletEmitter* e = lone(definitions.emplace_back(d));
        e->setPosition(at);
        for (int i = 0; i < 5 && bulletsOf(e) == 0; ++i) frames(1);
        if (bulletsOf(e) != 1) return nullptr;
        emitter = e;
        return dynamic_cast<zelmo::Missile*>(e->getBatchNode()->getChildren()[0]);
    }
    BoxTarget* enemyAt(const eng::Vec2& at) {
        BoxTarget* t = BoxTarget::create(false, 20.f, 20.f);
        t->setPosition(at);
        scene->addChild(t);
        return t;
    }
    // Cubic curve of the missile relative to its start, at share t of its flight.
    static eng::Vec2 curveAt(float t, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& end) {
        const float u = 1.f - t;
        return c1 * (3.f * u * u * t) + c2 * (3.f * u * t * t) + end * (t * t * t);
    }

    zelmo::BulletEmitter* emitter = nullptr;
    std::deque<zelmo::BulletEmitterM> definitions;  // outlive their emitters
};

TEST_F(MissileTest, WithoutAnEnemyItCurvesToTheTopAboveItsStartThenFliesOnOutOfTheWideScreen) {
    zelmo::Missile* m = fire(missileGun(90, "100"), eng::Vec2(300.f, 960.f));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getTarget(), nullptr);
    // 960 up at 10 a frame: 960 / 10 / 60 + 0.7 = 2.3 s, 138 frames.
    const int flight = 138;
    eng::Vec2 last = m->getPosition();
    int f = 1;
    for (; f <= flight + 5 && m->getActionByTag(zelmo::Missile::kCurveTag); ++f) {
        frames(1);
        const eng::Vec2 now = m->getPosition();
        // On the curve it faces along its path (the last frame of the curve turns it to fly on).
        if (now.distance(last) > 0.01f && m->getActionByTag(zelmo::Missile::kCurveTag)) {
            EXPECT_NEAR(m->getRotation(), facing(last, now), 0.01f) << f;
        }
        if (f == flight / 2) {
            EXPECT_NEAR(now.x, 300.f + 0.75f * 240.f, 4.f);
        }
        last = now;
    }
    EXPECT_NEAR(f - 1, flight, 1);
    // At the top above its start, or one straight step past it.
    EXPECT_LE(m->getPosition().distance(eng::Vec2(300.f, 1920.f)), 10.01f);

    // On along the curve's end, (-240, 960 - 360) from its second control point, at its speed.
    const eng::Vec2 heading = eng::Vec2(-240.f, 600.f) * (10.f / eng::Vec2(-240.f, 600.f).length());
    const size_t free = the<zelmo::MissilePoolManager>()->getFreeCount();
    m->retain();
    int left = 0;
    for (; left < 120 && m->getParent(); ++left) {
        const eng::Vec2 before = m->getPosition();
        frames(1);
        if (!m->getParent()) break;
        EXPECT_NEAR(m->getPositionX(), before.x + heading.x, 0.01f) << left;
        EXPECT_NEAR(m->getPositionY(), before.y + heading.y, 0.01f) << left;
        EXPECT_NEAR(m->getRotation(), facing(eng::Vec2(), heading), 0.01f) << left;
    }
    // 256 beyond the top edge at 9.3 a frame.
    EXPECT_LE(left, 30);
    EXPECT_EQ(m->getParent(), nullptr) << "gone through the wide rectangle";
    EXPECT_EQ(the<zelmo::MissilePoolManager>()->getFreeCount(), free + 1);
    m->release();
}

TEST_F(MissileTest, TheLaunchAngleSwervesLeftOnlyStrictlyBetween90And270) {
    const struct {
        int angle;
        float side;
    } cases[] = {{90, 240.f}, {91, -240.f}, {180, -240.f}, {269, -240.f}, {270, 240.f}, {0, 240.f}};
    for (const auto& c : cases) {
        zelmo::BulletEmitterM d = missileGun(c.angle, "100");
        zelmo::Missile* m = fire(d, eng::Vec2(300.f, 960.f));
        ASSERT_NE(m, nullptr) << c.angle;
        // The launch offset is 0, so the start is the emitter's origin.
        frames(69);
        EXPECT_NEAR(m->getPositionX() - 300.f, 0.75f * c.side, 4.f) << c.angle;
        emitter->removeFromParent();
        the<zelmo::AttackManager>()->clearPlayerBullets();
    }
}

TEST_F(MissileTest, ATargetBelowLiftsTheCurveBy120ThenTheMissileHomesFacingItEveryFrame) {
    BoxTarget* target = enemyAt(eng::Vec2(700.f, 660.f));
    const eng::Vec2 start(400.f, 1060.f);
    zelmo::Missile* m = fire(missileGun(90), start);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getTarget(), target);
    EXPECT_EQ(target->locks, 1);
    // Distance 500 at 5 a frame: 500 / 5 / 60 + 0.7 s.
    const float seconds = 500.f / 5.f / 60.f + 0.7f;
    frames(29);  // the curve's first step is the frame after the shot, at its start
    const eng::Vec2 expected =
        start + curveAt(28.f / 60.f / seconds, {240.f, 120.f}, {240.f, -120.f}, target->origin() - start);
    EXPECT_NEAR(m->getPositionX(), expected.x, 1.f);
    EXPECT_NEAR(m->getPositionY(), expected.y, 1.f);
    frames(14);  // 0.7 s: the homing has begun
    EXPECT_EQ(m->getActionByTag(zelmo::Missile::kCurveTag), nullptr);
    for (int f = 0; f < 20; ++f) {
        target->setPosition(target->getPosition() + eng::Vec2(-7.f, 3.f));
        const eng::Vec2 before = m->getPosition();
        frames(1);
        const float r = facing(before, target->origin());
        EXPECT_NEAR(m->getRotation(), r, 0.01f) << f;
        const eng::Vec2 step = zelmo::Tools::angleSpeed2CoorSpeed(static_cast<int>(r), 5);
        EXPECT_NEAR(m->getPositionX(), before.x + step.x, 0.01f) << f;
        EXPECT_NEAR(m->getPositionY(), before.y + step.y, 0.01f) << f;
    }
}

TEST_F(MissileTest, ATargetThatDiesWhileHomedOnLeavesTheMissileFlyingStraightOutOfTheWideScreen) {
    BoxTarget* target = enemyAt(eng::Vec2(200.f, 1500.f));
    frames(1);
    const unsigned held = target->getReferenceCount();
    zelmo::Missile* m = fire(missileGun(90, "200"), eng::Vec2(540.f, 960.f));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(target->getReferenceCount(), held + 1);
    frames(50);
    target->kill();
    frames(1);
    EXPECT_EQ(m->getTarget(), nullptr);
    EXPECT_EQ(target->getReferenceCount(), held);
    const float heading = m->getRotation();
    const size_t free = the<zelmo::MissilePoolManager>()->getFreeCount();
    m->retain();
    for (int f = 0; f < 600 && m->getParent(); ++f) {
        frames(1);
        if (m->getParent()) {
            EXPECT_FLOAT_EQ(m->getRotation(), heading);
        }
    }
    EXPECT_EQ(m->getParent(), nullptr) << "gone through the wide rectangle";
    EXPECT_TRUE(the<zelmo::ShapeManager>()->checkOutScreen512(m->getPosition()));
    EXPECT_EQ(the<zelmo::MissilePoolManager>()->getFreeCount(), free + 1);
    m->release();
}

TEST_F(MissileTest, ATargetThatDiesBeforeTheHomingLeavesTheCurveRunningWithTheStraightStepAdded) {
    BoxTarget* target = enemyAt(eng::Vec2(540.f, 1700.f));
    zelmo::Missile* m = fire(missileGun(90), eng::Vec2(540.f, 960.f));
    ASSERT_NE(m, nullptr);
    frames(10);
    target->kill();
    frames(40);
    EXPECT_EQ(m->getTarget(), nullptr);
    ASSERT_NE(m->getActionByTag(zelmo::Missile::kCurveTag), nullptr) << "the curve is never stopped";
    eng::Vec2 last = m->getPosition();
    for (int f = 0; f < 5; ++f) {
        frames(1);
        EXPECT_NEAR(m->getRotation(), facing(last, m->getPosition()), 0.01f) << "it still faces its path";
        last = m->getPosition();
    }
}

TEST_F(MissileTest, AMissileWithoutSpeedFliesNoCurveAndStandsUntilItsLifeEnds) {
    enemyAt(eng::Vec2(540.f, 1700.f));
    zelmo::BulletEmitterM d = missileGun(90, "0");
    d.bulletLife = zelmo::RangeText("120");
    zelmo::Missile* m = fire(d, eng::Vec2(540.f, 960.f));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getActionByTag(zelmo::Missile::kCurveTag), nullptr);
    const eng::Vec2 start = m->getPosition();
    frames(100);
    EXPECT_EQ(m->getPosition(), start);
    EXPECT_NE(m->getParent(), nullptr);
    frames(30);
    EXPECT_EQ(m->getParent(), nullptr) << "its life ended";
}

TEST_F(MissileTest, AMissileFiredAgainFromThePoolFliesItsNewCurveAsItsFirst) {
    auto flight = [this](zelmo::Missile* m) {
        std::vector<eng::Vec2> path;
        for (int f = 0; f < 400 && m->getParent(); ++f) {
            frames(1);
            path.push_back(m->getPosition());
        }
        return path;
    };
    zelmo::Missile* first = fire(missileGun(90, "100"), eng::Vec2(300.f, 960.f));
    ASSERT_NE(first, nullptr);
    first->retain();
    const std::vector<eng::Vec2> expected = flight(first);
    ASSERT_EQ(first->getParent(), nullptr);  // flown out and back in the pool
    zelmo::Missile* again = fire(missileGun(90, "100"), eng::Vec2(300.f, 960.f));
    EXPECT_EQ(again, first);
    EXPECT_EQ(flight(again), expected);
    first->release();
}

TEST_F(MissileTest, AMissileBackInThePoolHasLetGoOfItsTargetSoTheTargetCanBeFreed) {
    BoxTarget* target = enemyAt(eng::Vec2(540.f, 1700.f));
    target->retain();
    zelmo::Missile* m = fire(missileGun(90), eng::Vec2(540.f, 960.f));
    ASSERT_NE(m, nullptr);
    const unsigned withMissile = target->getReferenceCount();
    the<zelmo::AttackManager>()->clearPlayerBullets();
    EXPECT_EQ(m->getTarget(), nullptr);
    EXPECT_EQ(target->getReferenceCount(), withMissile - 1);
    target->removeFromParent();
    EXPECT_TRUE(the<zelmo::AttackManager>()->hasAttackable(target));
    eng::AutoreleasePool::current().clear();
    target->release();  // freed now: it leaves the registry in its destructor
    EXPECT_EQ(the<zelmo::AttackManager>()->getTargetCount(zelmo::AttackSide::Enemy), 0u);
}

}  // namespace
