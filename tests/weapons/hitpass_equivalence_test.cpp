// The cheap reject skips only pairs the narrow phase cannot touch: seeded random scenes give the
// same hit log (attacker, target, contact point, order) with the reject on and off. The scenes
// mix rotations, scales, shootable bullets, near boxes and targets that die in the middle of
// the pass, and run several passes.
#include <gtest/gtest.h>

#include "support/HitScene.h"
#include "support/WeaponsFixture.h"

namespace {

using hitscene::HitLog;
using weapontest::the;

class HitPassEquivalence : public weapontest::WeaponsTest {
protected:
    HitLog run(unsigned seed, int bullets, int hulls, bool reject) {
        HitLog log;
        auto* registry = the<zelmo::AttackManager>();
        registry->reset();
        registry->setCheapReject(reject);
        {
            hitscene::Scene hits(seed, bullets, hulls, scene, &log);
            for (int i = 0; i < 3; ++i) registry->update(0.f);
        }
        registry->reset();
        return log;
    }
};

TEST_F(HitPassEquivalence, SeededScenesGiveTheSameHitsWithAndWithoutTheReject) {
    struct Size {
        int bullets;
        int hulls;
    };
    const Size sizes[] = {{1, 1}, {40, 3}, {300, 10}, {800, 30}, {1500, 30}, {1500, 70}};
    size_t total = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << size.bullets << " bullets, "
                                            << size.hulls << " targets");
            const HitLog fast = run(seed, size.bullets, size.hulls, true);
            const HitLog plain = run(seed, size.bullets, size.hulls, false);
            ASSERT_EQ(fast.size(), plain.size());
            for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], plain[i]) << "hit " << i;
            total += fast.size();
        }
    }
    EXPECT_GT(total, 500u);  // the scenes do hit
}

// Bullets grazing a target from every side at every turn and scale, near the origin and far
// from it: the pass skips a bullet only when its reach (a square holding its box at any turn)
// misses every target, so the grazing ones hit exactly as in the plain loop.
TEST_F(HitPassEquivalence, GrazingBulletsAtEveryTurnAndScaleHitAsInThePlainLoop) {
    struct Place {
        float x, y;
        float hullAngle;
    };
    const Place places[] = {
        {540.f, 960.f, 0.f}, {540.f, 960.f, 0.7f}, {120000.f, -80000.f, 0.f}, {-3.5e6f, 2.0e6f, 1.2f}};
    const float gaps[] = {-2.f, -0.05f, 0.f, 0.01f, 0.03f, 0.5f, 3.f};
    const float scales[][2] = {{1.f, 1.f}, {0.5f, 2.5f}, {3.f, 0.4f}};
    auto run = [&](const Place& at, bool reject) {
        HitLog log;
        auto* registry = the<zelmo::AttackManager>();
        registry->reset();
        registry->setCheapReject(reject);
        hitscene::BulletKit kit;
        zelmo::BulletEmitter* gun = zelmo::BulletEmitter::create(&kit.plain, nullptr, false, true, 0, false);
        gun->retain();
        gun->setIsPlayerGroup(true);
        gun->setProp(0, static_cast<int>(zelmo::EmitterProp::BulletLife), -1.f, {});
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        const float hw = 40.f, hh = 25.f;
        hitscene::Hull hull(1, false, b2Vec2(at.x, at.y), hw, hh, at.hullAngle, 1000000, &log);
        registry->regiestAttackable(&hull);
        int number = 2;
        for (int side = 0; side < 4; ++side) {
            for (float gap : gaps) {
                for (const auto& scale : scales) {
                    for (int turn = 0; turn < 360; turn += 15) {
                        auto* b = hitscene::LoggedBullet::create(number++, &log);
                        b->initWith(nullptr, gun);
                        b->setScale(scale[0], scale[1]);
                        b->setRotation(static_cast<float>(turn));
                        // Just outside (or inside) the hull's unturned box, by the bullet's half
                        // extent along the way out plus the gap.
                        const float reach = 6.f * scale[0] + gap;
                        const float dx = side == 0 ? hw + reach : side == 1 ? -(hw + reach) : 0.f;
                        const float dy = side == 2 ? hh + reach : side == 3 ? -(hh + reach) : 0.f;
                        b->setPosition(eng::Vec2(at.x + dx, at.y + dy));
                        layer->addChild(b);
                    }
                }
            }
        }
        registry->update(0.f);
        layer->removeFromParent();
        gun->release();
        registry->reset();
        return log;
    };
    for (const Place& at : places) {
        SCOPED_TRACE(testing::Message()
                     << "target at " << at.x << ", " << at.y << " turned " << at.hullAngle);
        const HitLog fast = run(at, true);
        const HitLog plain = run(at, false);
        ASSERT_EQ(fast.size(), plain.size());
        for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], plain[i]) << "hit " << i;
        EXPECT_GT(fast.size(), 50u);                 // many graze into it
        EXPECT_LT(fast.size(), 4u * 7u * 3u * 24u);  // and many stay out
    }
}

}  // namespace
