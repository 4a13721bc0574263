// Bullets: life and death, speed changes, piercing, late locks, slowing hits, shootable bullets,
// the cached hit box and leaving the screen, each against its own small scene.
#include "weapons/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameLayer.h"
#include "battle/HeroParticles.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "support/HitScene.h"
#include "support/WeaponsFixture.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/ObjectPool.h"
#include "weapons/ParticlePoolManager.h"

namespace {

using hitscene::HitLog;
using hitscene::Hull;
using hitscene::Shot;
using weapontest::the;
using zelmo::Bullet;
using zelmo::BulletEmitterM;
using zelmo::BulletKind;
using zelmo::EmitterFlag;

constexpr int kSparkEffect = 10002;  // hero particle 1: "particles/hit_spark.plist"

// Gives each test a layer in the scene, pools with simple factories and a plain definition to
// vary. Bullets move and age in update, while hits happen in pass, so the tests call the two
// separately to control their order.
class Bullets : public weapontest::WeaponsTest {
protected:
    void SetUp() override {
        // The base goes first: it provides the scene that the layer is added to below.
        WeaponsTest::SetUp();
        kit = std::make_unique<hitscene::BulletKit>();
        // Has to come before the particle index is read, as that path is relative to the data
        // directory. Adding keeps the paths that are already set.
        eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR);
        zelmo::HeroParticles::initParticlesWithFile("particles/index.plist");
        // The factory ignores the name and returns a bare system, so no effect file is needed,
        // while the pool still counts the system under the path asked for.
        the<zelmo::ParticlePoolManager>()->setFactory(
            [](const std::string&) { return eng::ParticleSystem::create(); });
        the<zelmo::BulletPoolManager>()->setFactory([] { return Bullet::create(); });
        layer = new zelmo::GameLayer();
        layer->init();
        // The reference from new passes to the autorelease pool and the scene takes its own in
        // addChild. The layer member is then a plain pointer that is good as long as the scene
        // holds the layer.
        layer->autorelease();
        scene->addChild(layer);
    }

    BulletEmitterM def(int attack = 10, int flags = 0, BulletKind kind = BulletKind::Normal) {
        BulletEmitterM d = kit->plain;
        d.attack = attack;
        d.flags = flags;
        d.bulletKind = kind;
        return d;
    }

    // Fires one pooled bullet of the definition as an emitter would, at (x, y) flying along
    // `angle` at `speed` units a frame.
    Bullet* fire(const BulletEmitterM& d, int life, float x, float y, float angle = 90.f, float speed = 0.f,
                 bool playerSide = true, int extraAttack = 0) {
        zelmo::BulletEmitter* gun = zelmo::BulletEmitter::create(&d, nullptr, false, true, 0, false);
        gun->setIsPlayerGroup(playerSide);
        gun->extraAttack = extraAttack;
        // Life is put on the emitter as a property before initWith, so the test's number is used
        // and not the text in the definition.
        gun->setProp(0, static_cast<int>(zelmo::EmitterProp::BulletLife), static_cast<float>(life), {});
        layer->addChild(gun);
        Bullet* b = the<zelmo::BulletPoolManager>()->getBullet();
        b->initWith(nullptr, gun);
        b->setPosition(eng::Vec2(x, y));
        b->setRotation(angle);
        // Angles run clockwise in degrees with y pointing up, hence the minus sign: 90 gives the
        // direction (0, -1), straight down, and 270 straight up.
        const float r = -angle * static_cast<float>(M_PI) / 180.f;
        b->setVelocity(eng::Vec2(std::cos(r), std::sin(r)) * speed);
        // Velocity and speed are stored apart, so both have to be set to agree.
        b->setSpeed(speed);
        b->setOwnerId(3);
        layer->addChild(b);
        return b;
    }

    // Counts running sparks, which add up within a test; tests with several deaths compare with a
    // count taken before.
    size_t sparks() { return the<zelmo::ParticlePoolManager>()->getInUseCount("particles/hit_spark.plist"); }
    size_t inPool() { return the<zelmo::BulletPoolManager>()->getFreeCount(); }
    void pass() { the<zelmo::AttackManager>()->update(0.f); }

    std::unique_ptr<hitscene::BulletKit> kit;
    zelmo::GameLayer* layer = nullptr;
    HitLog log;
};

// A life of L allows L - 1 updates of flight and ends in update L. A life of -1 is not counted
// down.
TEST_F(Bullets, ALifeOfLDiesWithItsEffectsInItsLthUpdateAndMinusOneNeverAges) {
    BulletEmitterM d = def();
    d.projectileEffects = {kSparkEffect};
    for (int life : {1, 2, 5}) {
        SCOPED_TRACE(life);
        Bullet* b = fire(d, life, 500.f, 500.f, 90.f, 2.f);
        const size_t before = sparks();
        // With a life of 5 these are four updates at 2 units each, so the bullet stands at 492 and
        // still flies.
        for (int u = 1; u < life; ++u) b->update(0.f);
        EXPECT_FLOAT_EQ(b->getPositionY(), 500.f - 2.f * static_cast<float>(life - 1));  // 90 flies down
        EXPECT_EQ(b->getParent(), layer);
        b->update(0.f);
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_EQ(sparks(), before + 1);
        // The bullet must also be off the attackers' list, or a later pass could let a dead one
        // hit.
        EXPECT_FALSE(the<zelmo::AttackManager>()->hasAttacker(b));
    }
    Bullet* forever = fire(d, -1, 500.f, 500.f);
    for (int u = 0; u < 500; ++u) forever->update(0.f);
    EXPECT_EQ(forever->getParent(), layer);
    // hasDie is true for a life of -1 although the bullet flies on, so it does not tell whether a
    // bullet has left. The parent does.
    EXPECT_TRUE(forever->hasDie());
    EXPECT_FALSE(forever->canBeAttackBy());
}

TEST_F(Bullets, SpeedStepsOnEveryIntervalUntilItEqualsTheTargetSpeed) {
    struct Case {
        int interval;
        float start, target, step;
        std::vector<float> speeds;  // after updates 1, 2, ...
    };
    // An interval of 3 steps in updates 3, 6 and 9: 1, 1.4, 1.8, and then 2.2 is cut to the target
    // of 2. An interval of -1 steps in every update, and 0.75 is raised to the target of 1. An
    // interval of 0 never steps.
    const Case cases[] = {
        {3, 1.f, 2.f, 0.4f, {1.f, 1.f, 1.4f, 1.4f, 1.4f, 1.8f, 1.8f, 1.8f, 2.f, 2.f, 2.f, 2.f}},
        {-1, 3.f, 1.f, -0.75f, {2.25f, 1.5f, 1.f, 1.f}},
        {1, 3.f, 1.f, 0.5f, {3.5f, 4.f}},  // above the target: held at least there, whatever the sign
        {0, 1.f, 5.f, 1.f, {1.f, 1.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        BulletEmitterM d = def();
        d.accelInterval = c.interval;
        d.targetSpeed = c.target;
        d.acceleration = c.step;
        Bullet* b = fire(d, -1, 500.f, 500.f, 0.f, c.start);
        for (size_t u = 0; u < c.speeds.size(); ++u) {
            b->update(0.f);
            EXPECT_FLOAT_EQ(b->getSpeed(), c.speeds[u]) << "update " << u + 1;
        }
        // At angle 0 the whole velocity lies along x, so this shows that a speed change reaches
        // the velocity too.
        EXPECT_FLOAT_EQ(b->getVelocity().x, b->getSpeed());
    }
}

// The owner's extra attack and the definition's attack are not added up: 22 against 5 gives 22,
// and against 40 gives 40.
TEST_F(Bullets, AttackIsTheLargerOfOwnerAndDefinitionAndAPiercingBulletDealsAThirdAndSurvives) {
    EXPECT_EQ(fire(def(22), -1, 0, 0, 90, 0, true, 5)->getAttack(), 22);
    EXPECT_EQ(fire(def(22), -1, 0, 0, 90, 0, true, 40)->getAttack(), 40);
    BulletEmitterM piercing = def(22, EmitterFlag::Piercing);
    Bullet* b = fire(piercing, -1, 300.f, 300.f);
    // A third in whole numbers: 22 / 3 = 7.
    EXPECT_EQ(b->getAttack(), 7);
    Hull target(1, false, b2Vec2(300.f, 300.f), 30.f, 30.f, 0.f, 100, &log);
    the<zelmo::AttackManager>()->regiestAttackable(&target);
    pass();
    pass();
    // Two passes take 7 each, 100 - 14 = 86: a piercing bullet hits the same target again in each
    // pass it overlaps.
    EXPECT_EQ(target.hp, 86);
    EXPECT_EQ(b->getParent(), layer);
}

// The bullet flies straight for 19 updates, then looks for a target in each update until it finds
// one. After that its course is fixed.
TEST_F(Bullets, ALateLockBulletTurnsOnceForGoodOnTheFirstFrameFromTheTwentiethThatFindsATarget) {
    BulletEmitterM d = def(10, 0, BulletKind::LateLock);
    Bullet* early = fire(d, -1, 500.f, 500.f, 270.f, 1.f);
    Hull target(1, false, b2Vec2(800.f, 800.f), 20.f, 20.f, 0.f, 100, &log);
    the<zelmo::AttackManager>()->regiestAttackable(&target);
    // Nineteen updates with a target in reach the whole time, so the wait comes from the age and
    // not from a lack of targets.
    for (int u = 1; u < 20; ++u) early->update(0.f);
    EXPECT_FALSE(early->isLocked());
    early->update(0.f);
    ASSERT_TRUE(early->isLocked());
    const float angle = early->getLockAngle();
    // The range is one full turn wide, so it checks how the angle is normalised and not which way
    // the bullet points.
    EXPECT_GE(angle, 180.f);
    EXPECT_LE(angle, 540.f);
    EXPECT_FLOAT_EQ(early->getRotation(), angle);
    target.node->setPosition(eng::Vec2(100.f, 100.f));  // the target moves on: the course stays
    early->update(0.f);
    EXPECT_FLOAT_EQ(early->getLockAngle(), angle);

    // Without a target the second bullet passes its twentieth update unlocked and keeps flying.
    the<zelmo::AttackManager>()->removeAttackable(&target);
    Bullet* late = fire(d, -1, 500.f, 500.f, 270.f, 1.f);
    for (int u = 1; u <= 30; ++u) late->update(0.f);
    EXPECT_FALSE(late->isLocked());
    EXPECT_FLOAT_EQ(late->getPositionY(), 530.f);  // kept its course upward
    the<zelmo::AttackManager>()->regiestAttackable(&target);
    // Update 31 locks as soon as a target exists, so a missed twentieth update does not end the
    // search.
    late->update(0.f);
    EXPECT_TRUE(late->isLocked());
}

TEST_F(Bullets, ASlowingHitMovesAFifthNextFrameAndSuchABulletMaySinkEightyBelowTheScreen) {
    // Piercing keeps the bullet alive after its hit, otherwise there would be no next frame to
    // slow down.
    BulletEmitterM d = def(10, EmitterFlag::Piercing, BulletKind::SlowOnHit);
    Bullet* b = fire(d, -1, 300.f, 300.f, 90.f, 10.f);
    Hull target(1, false, b2Vec2(300.f, 300.f), 30.f, 30.f, 0.f, 1000, &log);
    the<zelmo::AttackManager>()->regiestAttackable(&target);
    pass();
    EXPECT_TRUE(b->isSlowed());
    b->update(0.f);
    // A fifth of the speed of 10 is 2, so 300 becomes 298. The slowing is used up by that one
    // update, and the next moves the full 10 to 288.
    EXPECT_FLOAT_EQ(b->getPositionY(), 298.f);
    the<zelmo::AttackManager>()->removeAttackable(&target);
    b->update(0.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 288.f);

    Bullet* sinking = fire(d, -1, 300.f, -69.f, 90.f, 10.f);
    sinking->update(0.f);
    EXPECT_EQ(sinking->getParent(), layer);  // at -79, inside the low rectangle
    // This step leads to -89, past the lower limit of -80, and the bullet leaves.
    sinking->update(0.f);
    EXPECT_EQ(sinking->getParent(), nullptr);
}

TEST_F(Bullets, LeavingTheScreenRecyclesWithEffectsOnlyForTheBurstingKind) {
    struct Case {
        BulletKind kind;
        float x, y;
        bool gone;
        size_t effects;
    };
    // The screen is 1080 by 1920 and its edge still counts as inside: 1920 stays and 1921 goes.
    // The slowing kind at -50 stays, since its lower limit is -80 and not 0.
    const Case cases[] = {
        {BulletKind::Normal, 540.f, 1921.f, true, 0},
        {BulletKind::Normal, 540.f, 1920.f, false, 0},
        {BulletKind::Normal, 540.f, -1.f, true, 0},
        {BulletKind::AimNearest, -1.f, 900.f, true, 0},
        {BulletKind::BurstOffScreen, 1081.f, 900.f, true, 1},
        {BulletKind::BurstOffScreen, 540.f, 900.f, false, 0},
        {BulletKind::SlowOnHit, 540.f, -50.f, false, 0},
        {BulletKind::SlowOnHit, 540.f, 1921.f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " at " << c.x << ", " << c.y);
        BulletEmitterM d = def(10, 0, c.kind);
        // Every kind gets an effect, so a count of 0 comes from the way of leaving and not from an
        // empty list.
        d.projectileEffects = {kSparkEffect};
        Bullet* b = fire(d, -1, c.x, c.y);
        // Taken after fire, which itself takes a bullet from the pool; the difference is then the
        // returned bullet alone.
        const size_t free = inPool();
        const size_t before = sparks();
        b->update(0.f);
        EXPECT_EQ(b->getParent() == nullptr, c.gone);
        EXPECT_EQ(inPool(), free + (c.gone ? 1 : 0));
        EXPECT_EQ(sparks() - before, c.effects);
    }
}

// Being shot takes the attacker's attack off the bullet's life, and at 0 the bullet dies within
// the pass, without waiting for its update.
TEST_F(Bullets, AShootableBulletSurvivesAWeakHitWithoutStoppingTheAttackerAndDiesOfTheNext) {
    BulletEmitterM d = def(10, EmitterFlag::Shootable);
    d.projectileEffects = {kSparkEffect};
    Bullet* b = fire(d, 5, 300.f, 300.f, 90.f, 0.f, false);
    // Stands at the bullet's own position, so it is hit in the same pass only if the bullet did
    // not stop the attacker.
    Hull behind(1, false, b2Vec2(300.f, 300.f), 30.f, 30.f, 0.f, 1000, &log);
    the<zelmo::AttackManager>()->regiestAttackable(&behind);
    Shot attacker(9, true, b2Vec2(300.f, 300.f), 4.f, 4.f, 0.f, &log);
    attacker.attack = 3;
    attacker.pierce = true;
    the<zelmo::AttackManager>()->regiestAttacker(&attacker);
    pass();
    // Life 5 minus attack 3 leaves 2. The next hit would give -1, but the life reads 0.
    EXPECT_EQ(b->getLife(), 2);
    ASSERT_EQ(log.size(), 2u);  // the bullet, then the hull behind it
    EXPECT_EQ(log[1].target, 1);
    pass();
    EXPECT_EQ(b->getLife(), 0);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(sparks(), 1u);
    the<zelmo::AttackManager>()->removeAttacker(&attacker);

    // A bomb never reaches bullets.
    Bullet* spared = fire(d, 5, 300.f, 300.f, 90.f, 0.f, false);
    the<zelmo::AttackManager>()->clearAllEnemys();
    EXPECT_EQ(spared->getLife(), 5);
}

// Unlike the plain shootable kind, this one just loses its life in the pass; its effects and its
// removal wait for the next update.
TEST_F(Bullets, ABulletShootableOnlyWhileAliveDiesOnItsNextUpdateAfterBeingShotDown) {
    BulletEmitterM d = def(10, EmitterFlag::ShootableWhileAlive);
    d.projectileEffects = {kSparkEffect};
    EXPECT_FALSE(the<zelmo::AttackManager>()->hasAttackable(fire(d, 0, 0.f, 0.f)));  // no life: no target
    Bullet* b = fire(d, 4, 300.f, 300.f, 90.f, 0.f, false);
    EXPECT_TRUE(the<zelmo::AttackManager>()->hasAttackable(b));
    Shot attacker(9, true, b2Vec2(300.f, 300.f), 4.f, 4.f, 0.f, &log);
    the<zelmo::AttackManager>()->regiestAttacker(&attacker);
    pass();
    EXPECT_EQ(b->getLife(), 0);
    // Life is already 0, yet the bullet is still in the layer and has shown no effect. Code that
    // walks the layer between pass and update can meet it in this state.
    EXPECT_EQ(b->getParent(), layer);
    EXPECT_EQ(sparks(), 0u);
    b->update(0.f);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(sparks(), 1u);
    the<zelmo::AttackManager>()->removeAttacker(&attacker);
}

// getShapeAndTrans brings the box up to date and getAABB hands out the last one computed, so the
// shape has to be asked for first after a change.
TEST_F(Bullets, HitBoxIsRecomputedOnlyAfterAScaleOrRotationChange) {
    Bullet* b = fire(def(), -1, 100.f, 200.f, 0.f);
    b2PolygonShape shape = zelmo::emptyCollisionShape();
    b2Transform xf;
    b2AABB box;
    b->getShapeAndTrans(zelmo::ShapeKind::Attack, shape, xf);
    b->getAABB(zelmo::ShapeKind::Body, box);
    EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, 12.f);  // the kit's 6 x 12 half size
    EXPECT_FLOAT_EQ(box.upperBound.y - box.lowerBound.y, 24.f);

    b->setScale(-2.f, 0.5f);
    b->getAABB(zelmo::ShapeKind::Body, box);  // not yet: the last computed box
    EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, 12.f);
    b->getShapeAndTrans(zelmo::ShapeKind::Body, shape, xf);
    b->getAABB(zelmo::ShapeKind::Body, box);
    // The scale works by its size and not its sign: 12 x 2 = 24 wide and 24 x 0.5 = 12 high. A
    // mirrored bullet keeps a proper box with its lower bound below its upper.
    EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, 24.f);
    EXPECT_FLOAT_EQ(box.upperBound.y - box.lowerBound.y, 12.f);
    EXPECT_FLOAT_EQ(xf.q.c, 1.f);

    b->setRotation(90.f);
    b->getShapeAndTrans(zelmo::ShapeKind::Body, shape, xf);
    // The engine turns clockwise and Box2D counterclockwise, so 90 degrees becomes -90, with a
    // sine of -1 and a cosine of 0.
    EXPECT_NEAR(xf.q.s, -1.f, 1e-6f);
    EXPECT_NEAR(xf.q.c, 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(xf.p.x, 100.f);
}

TEST_F(Bullets, DeathEffectsFireFreeStandingEmittersWithTheBulletsOwnerAttackAndSide) {
    auto* store = the<zelmo::BulletManager>();
    store->initWithBin("Scene/bulletParticals.bin", "Scene/bulletGroups.bin");
    const BulletEmitterM* burst = store->findEmitterM("death_burst");
    ASSERT_NE(burst, nullptr);
    BulletEmitterM d = def(10);
    // The list mixes both sorts of effect: an emitter's index in the loaded store and a particle
    // number. One death has to start both.
    d.projectileEffects = {burst->index, kSparkEffect};
    // Life 1 makes the first update the last. The extra attack of 33 is above the definition's 10,
    // so 33 is the value that the effect must inherit.
    Bullet* b = fire(d, 1, 250.f, 350.f, 90.f, 0.f, false, 33);
    b->setBulletZ(8);
    b->update(0.f);
    zelmo::BulletEmitter* effect = nullptr;
    // The gun that fired the bullet is also an emitter in this layer, so the effect is recognised
    // by its definition.
    for (eng::Node* child : layer->getChildren())
        if (auto* e = dynamic_cast<zelmo::BulletEmitter*>(child); e && e->getDefinition() == burst)
            effect = e;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(250.f, 350.f));
    EXPECT_EQ(effect->ownerId, 3);
    EXPECT_EQ(effect->extraAttack, 33);
    EXPECT_EQ(effect->bulletZ, 8);
    EXPECT_FALSE(effect->isPlayerGroup());
    EXPECT_EQ(the<zelmo::AttackManager>()->getSingleEmitterCount(), 1u);
    EXPECT_EQ(sparks(), 1u);
}

// A bullet leaving the tree may still be walked in its frame (by the pass, by an update): a pooled
// one is held by its pool, any other keeps itself to the end of the frame.
TEST_F(Bullets, ALeavingBulletStaysAliveToTheFramesEndOnItsPoolOrOnItsOwn) {
    eng::AutoreleasePool& frame = eng::AutoreleasePool::current();
    Bullet* pooled = fire(def(), -1, 500.f, 500.f);
    // Drops the references still waiting from creation, so the count below shows the lasting
    // holders.
    frame.clear();
    const uint32_t held = pooled->getReferenceCount();  // the pool's and the layer's
    pooled->removeFromParent();
    pooled->recover();
    // Only the layer's reference is gone. The pool's own keeps the bullet alive, so it has no need
    // to enter the frame's pool.
    EXPECT_EQ(pooled->getReferenceCount(), held - 1);
    EXPECT_FALSE(frame.contains(pooled));

    // Of no pool, or of a pool that let it go while it flew.
    Bullet* loose = Bullet::create();
    zelmo::ObjectPool<Bullet> gone;
    Bullet* orphan = Bullet::create();
    gone.addFree(orphan);
    // The free bullet is handed out before the factory is asked, so the null is not used. The pool
    // now counts the orphan as in flight and gives up its hold in clear below.
    gone.take([] { return static_cast<Bullet*>(nullptr); });
    layer->addChild(loose);
    layer->addChild(orphan);
    frame.clear();
    gone.clear();
    for (Bullet* b : {loose, orphan}) {
        ASSERT_EQ(b->getReferenceCount(), 1u);  // the layer's alone
        // This releases the last reference. The bullet therefore has to put itself into the
        // frame's pool first, or it would be deleted while its frame may still be using it.
        b->removeFromParent();
        EXPECT_TRUE(frame.contains(b));
        EXPECT_EQ(b->getParent(), nullptr);  // ASan reports a use after free if it died
    }
    // The frame's end: the pool lets go of both bullets, and with no other holder they are deleted
    // here.
    frame.clear();
}

}  // namespace
