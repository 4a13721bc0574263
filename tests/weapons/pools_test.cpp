// The four pools share one pool: it keeps its own reference to every object, reuses the last
// one returned, ignores double and foreign returns, gives its references back when cleared or
// destroyed, and takes and returns without allocating once warm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/support/CountingNew.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/WeaponsFixture.h"
#include "weapons/Bullet.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ObjectPool.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"

namespace {

using weapontest::the;
using weapontest::WeaponsTest;

// A sprite that knows it was freed.
class Watched : public eng::Sprite {
public:
    // The counter belongs to the test and must outlive the object, since the destructor writes
    // through this pointer.
    explicit Watched(int* freed) : freed_(freed) {}
    ~Watched() override { ++*freed_; }
    // The reference from new goes to the auto-release pool, so the caller owns nothing and must
    // retain the sprite to keep it past the next clear.
    static Watched* make(int* freed) {
        auto* w = new Watched(freed);
        w->init();
        w->autorelease();
        return w;
    }

private:
    int* freed_;
};

TEST_F(WeaponsTest, PoolHoldsOneReferenceAndGivesItBackWhenClearedOrDestroyed) {
    int freed = 0;
    auto* pool = new zelmo::ObjectPool<eng::Sprite>();
    Watched* kept = Watched::make(&freed);
    kept->retain();  // ours, to read its count
    EXPECT_TRUE(pool->addFree(kept));
    EXPECT_FALSE(pool->addFree(kept));         // known already: no second reference
    EXPECT_EQ(kept->getReferenceCount(), 3u);  // ours, the auto-release pool's, the pool's
    // Drops the creation reference, 3 to 2, leaving the test's and the pool's.
    eng::AutoreleasePool::current().clear();
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    // The factory must not run here: a sprite made by it would be another object and fail the
    // comparison with kept.
    eng::Sprite* taken = pool->take([&freed] { return Watched::make(&freed); });  // free one first
    EXPECT_EQ(taken, kept);
    eng::Sprite* made = pool->take([&freed] { return Watched::make(&freed); });
    ASSERT_NE(made, nullptr);
    // The made sprite starts with two references, the auto-release pool's and the object pool's;
    // this takes the first away.
    eng::AutoreleasePool::current().clear();
    EXPECT_EQ(made->getReferenceCount(), 1u);  // the pool's alone
    // A factory that yields nothing has its null handed through to the caller.
    EXPECT_EQ(pool->take([] { return static_cast<eng::Sprite*>(nullptr); }), nullptr);

    // Both sprites are out at this point, so clear has to give back references to objects in use
    // as well as free ones: made goes from 1 to 0 and dies, kept from 2 to 1.
    pool->clear();
    EXPECT_EQ(freed, 1);  // the made one; ours still holds the kept one
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(pool->recover(kept));  // forgotten

    // Once forgotten, the sprite may be added again, which brings its count to 2; deleting the
    // pool must bring it back to 1.
    pool->addFree(kept);
    delete pool;
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The test's reference is the last one, so this frees the second sprite.
    kept->release();
    EXPECT_EQ(freed, 2);
}

TEST_F(WeaponsTest, ReturnsAreLastInFirstOutAndDoubleOrForeignReturnsAreIgnored) {
    zelmo::ObjectPool<eng::Sprite> pool;
    auto make = [] { return eng::Sprite::create(); };
    std::vector<eng::Sprite*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool.take(make));
    EXPECT_TRUE(pool.recover(out[1]));
    EXPECT_TRUE(pool.recover(out[3]));
    EXPECT_FALSE(pool.recover(out[3]));
    EXPECT_FALSE(pool.recover(eng::Sprite::create()));
    EXPECT_FALSE(pool.recover(nullptr));
    // Of five sprites two went back; the three refused returns change neither count.
    EXPECT_EQ(pool.freeCount(), 2u);
    EXPECT_EQ(pool.inUseCount(), 3u);
    // Number 3 was returned after number 1, so it comes out first.
    EXPECT_EQ(pool.take(make), out[3]);
    EXPECT_EQ(pool.take(make), out[1]);
    EXPECT_TRUE(pool.isInUse(out[1]));
    // All five are out again here, and the pool takes them back without a list from the caller.
    pool.recoverAll();
    EXPECT_EQ(pool.inUseCount(), 0u);
    EXPECT_EQ(pool.size(), 5u);
    EXPECT_FALSE(pool.isInUse(out[1]));
}

TEST_F(WeaponsTest, BulletsFoundByTheirSlotAreRefusedByAnotherPoolAndOnASecondReturn) {
    zelmo::ObjectPool<zelmo::Bullet> first;
    zelmo::ObjectPool<zelmo::Bullet> second;
    auto make = [] { return zelmo::Bullet::create(); };
    std::vector<zelmo::Bullet*> a, b;
    for (int i = 0; i < 4; ++i) a.push_back(first.take(make));
    for (int i = 0; i < 4; ++i) b.push_back(second.take(make));
    // Same slot numbers in both pools: each pool still knows only its own bullets.
    EXPECT_FALSE(second.recover(a[2]));
    EXPECT_FALSE(first.isInUse(b[2]));
    EXPECT_TRUE(first.recover(a[2]));
    // The bullet still belongs to this pool after its return, so knowing the owner is not enough:
    // the pool must also see that it is already free.
    EXPECT_FALSE(first.recover(a[2]));
    EXPECT_FALSE(first.isInUse(a[2]));
    EXPECT_TRUE(first.isInUse(a[3]));
    EXPECT_FALSE(first.recover(nullptr));
    EXPECT_EQ(first.take(make), a[2]);
    // The refused return of a[2] must leave the second pool's four bullets in use.
    EXPECT_EQ(second.inUseCount(), 4u);
}

TEST_F(WeaponsTest, ForcedReturnDetachesEveryProjectileFromItsBatch) {
    auto* bullets = the<zelmo::BulletPoolManager>();
    bullets->setFactory([] { return zelmo::Bullet::create(); });
    // Three are ready and five get taken, so the last two come from the factory; the free count of
    // 5 at the end includes them.
    bullets->preCreate(3);
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("bullets.png");
    std::vector<zelmo::Bullet*> fired;
    for (int i = 0; i < 5; ++i) {
        fired.push_back(bullets->getBullet());
        fired.back()->setBatchNode(batch);
    }
    bullets->recoverBullet(fired[0]);
    fired[0]->setBatchNode(batch);  // a free one left attached is detached too
    bullets->forceRecoverAllUsingObject();
    EXPECT_EQ(bullets->getInUseCount(), 0u);
    EXPECT_EQ(bullets->getFreeCount(), 5u);
    for (zelmo::Bullet* b : fired) EXPECT_EQ(b->getBatchNode(), nullptr);
}

TEST_F(WeaponsTest, ParticleSystemUnderTheWrongNameStaysWhereItIs) {
    auto* particles = the<zelmo::ParticlePoolManager>();
    std::vector<std::string> asked;
    particles->setFactory([&asked](const std::string& name) {
        asked.push_back(name);
        return eng::ParticleSystem::create();
    });
    eng::ParticleSystem* spark = particles->getParticleSystem("particles/baozhaguangquan2.plist");
    ASSERT_NE(spark, nullptr);
    // Makes the name known without asking the factory, so the return below fails on the wrong name
    // and not on an unknown one.
    particles->initMap("particles/smoke.plist");
    particles->recoverParticleSystem("particles/smoke.plist", spark);
    particles->recoverParticleSystem("never/seen.plist", spark);
    EXPECT_EQ(particles->getInUseCount("particles/baozhaguangquan2.plist"), 1u);
    EXPECT_EQ(particles->getFreeCount("particles/smoke.plist"), 0u);
    // A return under an unknown name must not create an entry for it.
    EXPECT_FALSE(particles->hasName("never/seen.plist"));
    particles->recoverParticleSystem("particles/baozhaguangquan2.plist", spark);
    EXPECT_EQ(particles->getParticleSystem("particles/baozhaguangquan2.plist"), spark);
    EXPECT_EQ(asked, std::vector<std::string>{"particles/baozhaguangquan2.plist"});
}

TEST_F(WeaponsTest, ClearedParticleAndSpritePoolsReleaseWhatTheyHeld) {
    auto* particles = the<zelmo::ParticlePoolManager>();
    particles->setFactory([](const std::string&) { return eng::ParticleSystem::create(); });
    eng::ParticleSystem* spark = particles->getParticleSystem("hit");
    eng::Sprite* debris = the<zelmo::SpritePoolManager>()->getSprite();
    spark->retain();
    debris->retain();
    eng::AutoreleasePool::current().clear();
    // One reference is the pool's and one the test's; clear must take only the first.
    EXPECT_EQ(spark->getReferenceCount(), 2u);
    EXPECT_EQ(debris->getReferenceCount(), 2u);
    particles->clear();
    the<zelmo::SpritePoolManager>()->clear();
    EXPECT_EQ(spark->getReferenceCount(), 1u);
    EXPECT_EQ(debris->getReferenceCount(), 1u);
    spark->release();
    debris->release();
}

TEST_F(WeaponsTest, WarmTakesAndReturnsAllocateNothing) {
    auto* bullets = the<zelmo::BulletPoolManager>();
    bullets->setFactory([] { return zelmo::Bullet::create(); });
    bullets->preCreate(64);
    auto* missiles = the<zelmo::MissilePoolManager>();
    missiles->setFactory([] { return zelmo::Missile::create(); });
    missiles->preCreate(8);
    auto* particles = the<zelmo::ParticlePoolManager>();
    particles->setFactory([](const std::string&) { return eng::ParticleSystem::create(); });
    // A lookup that built a std::string from this name would allocate and be counted.
    const char* longName = "particles/baozhalizi_l.plist";  // longer than a short string holds
    eng::ParticleSystem* warm = particles->getParticleSystem(longName);
    particles->recoverParticleSystem(longName, warm);
    auto* sprites = the<zelmo::SpritePoolManager>();
    sprites->recoverSprite(sprites->getSprite());

    std::vector<zelmo::Bullet*> volley;
    // Room for a whole volley, so push_back allocates nothing in the measured loop; clear() keeps
    // the capacity.
    volley.reserve(64);
    // Read only after each pool has made its objects, so the warm-up's own allocations stay out of
    // the difference.
    const long before = counting_new::allocations.load();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 64; ++i) volley.push_back(bullets->getBullet());
        for (zelmo::Bullet* b : volley) bullets->recoverBullet(b);
        volley.clear();
        missiles->recoverMissile(missiles->getMissile());
        particles->recoverParticleSystem(longName, particles->getParticleSystem(longName));
        sprites->recoverSprite(sprites->getSprite());
    }
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
}

}  // namespace
