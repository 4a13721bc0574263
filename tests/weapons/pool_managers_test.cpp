// The pools the loader fills and the loading scene empties: last in first out, no double
// returns, no foreign objects, and what a missing factory means.
#include <gtest/gtest.h>

#include <string>

#include "shell/app_fixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "common/GameManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"

namespace {

using apptest::AppTest;

template <typename T>
T* the() {
    return SingletonT<T>::getInstance();
}

// Without a factory a request gives null, and that null is not counted as a bullet in use.
TEST_F(AppTest, BulletPoolWithoutAFactoryHandsOutNothing) {
    auto* pool = the<zelmo::BulletPoolManager>();
    pool->preCreate(10);
    EXPECT_EQ(pool->getFreeCount(), 0u);
    EXPECT_EQ(pool->getBullet(), nullptr);
    EXPECT_EQ(pool->getInUseCount(), 0u);
}

TEST_F(AppTest, PreCreateCallsTheFactoryCountTimesAndSkipsWhatItDoesNotMake) {
    the<zelmo::GameManager>()->init();
    auto* pool = the<zelmo::BulletPoolManager>();
    int calls = 0;
    pool->setFactory([&calls]() -> zelmo::Bullet* {
        // Calls 3, 6 and 9 return null, so nine calls leave six bullets in the pool: a failed call
        // is neither repeated nor stored.
        if (++calls % 3 == 0) return nullptr;  // every third fails
        return zelmo::Bullet::create();
    });
    pool->preCreate(0);
    pool->preCreate(-4);
    EXPECT_EQ(calls, 0);
    pool->preCreate(9);
    EXPECT_EQ(calls, 9);
    EXPECT_EQ(pool->getFreeCount(), 6u);
    // The factory refers to the local counter, so it must not stay in the shared pool after this
    // test.
    pool->setFactory(nullptr);
}

// Covers both ways back into the pool, one by one and all at once. Each of them detaches a bullet
// from its batch node.
TEST_F(AppTest, BulletsComeBackLastInFirstOutOnceEachAndLeaveTheirBatch) {
    auto* pool = the<zelmo::BulletPoolManager>();
    pool->setFactory([] { return zelmo::Bullet::create(); });
    zelmo::Bullet* a = pool->getBullet();  // made on demand
    zelmo::Bullet* b = pool->getBullet();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("bullets.png");
    b->setBatchNode(batch);
    pool->recoverBullet(a);
    pool->recoverBullet(b);
    pool->recoverBullet(b);  // twice: ignored
    zelmo::Bullet* stranger = zelmo::Bullet::create();
    pool->recoverBullet(stranger);  // never handed out: ignored
    // Four returns leave two free bullets, since the repeated one and the foreign one do not
    // count.
    EXPECT_EQ(pool->getFreeCount(), 2u);
    EXPECT_EQ(b->getBatchNode(), nullptr);
    // b was returned last, so it comes out first.
    EXPECT_EQ(pool->getBullet(), b);
    EXPECT_EQ(pool->getBullet(), a);
    EXPECT_EQ(pool->getInUseCount(), 2u);

    a->setBatchNode(batch);
    // Takes back everything still handed out, here both a and b, without the caller naming them.
    pool->forceRecoverAllUsingObject();
    EXPECT_EQ(pool->getInUseCount(), 0u);
    EXPECT_EQ(pool->getFreeCount(), 2u);
    EXPECT_EQ(a->getBatchNode(), nullptr);
}

// Unlike a bullet, a single returned missile stays attached to its batch node, so the next user
// gets it with that batch still set.
TEST_F(AppTest, MissilesKeepTheirBatchWhenTheyComeBackOneByOne) {
    auto* pool = the<zelmo::MissilePoolManager>();
    pool->setFactory([] { return zelmo::Missile::create(); });
    zelmo::Missile* m = pool->getMissile();
    ASSERT_NE(m, nullptr);
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("bullets.png");
    m->setBatchNode(batch);
    pool->recoverMissile(m);
    EXPECT_EQ(m->getBatchNode(), batch);
    EXPECT_EQ(pool->getMissile(), m);
    pool->forceRecoverAllUsingObject();  // the forced return detaches them all
    EXPECT_EQ(m->getBatchNode(), nullptr);
}

TEST_F(AppTest, ParticleSystemsArePooledByEffectName) {
    auto* pool = the<zelmo::ParticlePoolManager>();
    EXPECT_EQ(pool->getParticleSystem("hit_spark"), nullptr);  // no factory yet
    // Asking for a name creates its entry even when no system could be made.
    EXPECT_EQ(pool->hasName("hit_spark"), true);  // but the name has its entries

    int made = 0;
    pool->setFactory([&made](const std::string&) {
        ++made;
        return eng::ParticleSystem::create();
    });
    eng::ParticleSystem* spark = pool->getParticleSystem("hit_spark");
    ASSERT_NE(spark, nullptr);
    // spark was handed out as hit_spark, so this return changes nothing: it stays in use and can
    // still be returned under its own name below.
    pool->recoverParticleSystem("flyer_fire", spark);  // under another name: ignored
    EXPECT_NE(pool->getParticleSystem("flyer_fire"), spark);
    pool->recoverParticleSystem("hit_spark", spark);
    EXPECT_EQ(pool->getParticleSystem("hit_spark"), spark);
    // One system was made for each name; the last request for hit_spark reused the returned one.
    EXPECT_EQ(made, 2);
    // Both systems are still handed out at this point, and clear() drops their entries as well.
    pool->clear();
    EXPECT_TRUE(pool->isEmpty());
    pool->setFactory(nullptr);
}

TEST_F(AppTest, SpritesAreMadeWhenNoneIsFreeAndReusedOtherwise) {
    auto* pool = the<zelmo::SpritePoolManager>();
    // This pool needs no factory; it makes a sprite by itself when none is free.
    eng::Sprite* a = pool->getSprite();
    ASSERT_NE(a, nullptr);
    pool->recoverSprite(eng::Sprite::create());  // foreign: ignored
    EXPECT_TRUE(pool->getFreeCount() == 0u);
    pool->recoverSprite(a);
    // The second return of the same sprite is ignored; stored twice, it could be handed to two
    // users at once.
    pool->recoverSprite(a);
    EXPECT_EQ(pool->getFreeCount(), 1u);
    EXPECT_EQ(pool->getSprite(), a);
}

}  // namespace
