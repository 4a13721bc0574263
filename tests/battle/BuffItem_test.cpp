// Pick-ups: their look, drift and collection, and what each kind gives the plane.
#include "battle/BuffItem.h"

#include <gtest/gtest.h>

#include "battle/BattleSession.h"
#include "battle/support/PlaneFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "weapons/AttackManager.h"
#include "zelmoCore/Spine.h"

namespace {

using planetest::PlaneTest;
using zelmo::BuffItem;
using zelmo::Player;

constexpr int kPowerUp = static_cast<int>(BuffType::PowerUp);
constexpr int kSuper = static_cast<int>(BuffType::SuperPower);
constexpr int kPlane = static_cast<int>(BuffType::Plane);

// Tests ask it for the pick-up count, which shows whether an item is still registered for
// collection.
zelmo::AttackManager* attacks() {
    return SingletonT<zelmo::AttackManager>::getInstance();
}

TEST_F(PlaneTest, EachKindShowsItsAnimation) {
    struct Case {
        int type, value;
        const char* animation;
    };
    // A plane item's animation number is its value plus 3, in two digits: value 0 gives 03 and
    // value 13 gives 16.
    for (const Case& c : {Case{0, 0, ""}, Case{kPowerUp, 0, "01up"}, Case{kSuper, 0, "02pow"},
                          Case{kPlane, 0, "03plane"}, Case{kPlane, 13, "16plane"}}) {
        BuffItem* item = BuffItem::create(c.type, c.value);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getSkeleton(), nullptr);
        EXPECT_EQ(item->getSkeleton()->getCurrentAnimation(0), c.animation) << c.type << "/" << c.value;
        EXPECT_FLOAT_EQ(item->getScale(), 0.65f);
    }
}

TEST_F(PlaneTest, AnUncollectedItemDriftsOneAndAHalfScreensIn8Seconds) {
    startBattle();
    BuffItem* item = BuffItem::create(kPowerUp, 0);
    // The drift is measured from this start: one and a half screens are 1.5 x 1920 = 2880 points,
    // so the item ends at 100 - 2880 = -2780.
    item->setPosition(300.f, 100.f);
    item->spreadAndMoveToScreen();
    layer->addChild(item);
    // The item leaves its parent during the steps below and is read afterwards, so the test holds
    // its own reference until the release.
    item->retain();
    b2AABB box;
    item->getAABB(0, box);
    EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, 65.f);
    // At 60 steps a second the 8 s drift takes 480 steps, so after 479 the item must still be in
    // the layer.
    step(479);
    EXPECT_NE(item->getParent(), nullptr);
    // The drift's first step comes one frame after it starts.
    step(2);
    EXPECT_NEAR(item->getPositionY(), -2780.f, 0.01f);
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
    EXPECT_EQ(attacks()->getBuffCount(), 0u);
}

// The plane overlaps the item for 30 steps, so contact could be reported many times. A repeated
// effect would show as a further 500 points or another fire level.
TEST_F(PlaneTest, AnItemTouchedOnceGivesItsEffectOnce) {
    Player* p = battlePlane();
    const int score = data->curTempScore;
    BuffItem* item = BuffItem::create(kPowerUp, 0);
    item->setPosition(p->getPosition());
    layer->addChild(item);
    item->retain();
    step(30);  // the plane stays over it all the while
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
    EXPECT_EQ(p->getFireLevel(), 1);
    EXPECT_EQ(data->curTempScore - score, 500);
}

// A drop takes a kept pick-up of its kind that has left the battle (drifted off or flown into
// the plane) and it plays as a new one; one still in the battle is never taken.
TEST_F(PlaneTest, APickUpThatLeftTheBattleIsDroppedAgainAsANewOne) {
    Player* p = battlePlane();
    zelmo::PickupPool& pool = layer->getPickups();
    // Read before the first take and compared again at the end. A take leaves this count as it is,
    // so an equal count at the end means no further item had to be made.
    const size_t kept = pool.getKeptCount();
    EXPECT_GE(kept, 8u) << "the battle readies enemies' drops of both kinds";
    BuffItem* item = pool.take(kPowerUp, 0, true);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getGlow(), nullptr);
    // Places the item, starts its drift and adds it to the layer, so the first and the later use
    // of one item run through the same steps.
    const auto drop = [this](BuffItem* it, float x, float y) {
        it->setPosition(x, y);
        it->spreadAndMoveToScreen();
        layer->addChild(it);
    };
    drop(item, 300.f, 100.f);
    EXPECT_EQ(attacks()->getBuffCount(), 1u);
    // The first item is still drifting here, so the pool has to hand out another one.
    BuffItem* second = pool.take(kPowerUp, 0, true);
    EXPECT_NE(second, item);
    step(481);
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(attacks()->getBuffCount(), 0u) << "out of the battle nothing collects it";

    // The first power-up is free again by now, but a request for the other kind must not receive
    // it.
    EXPECT_EQ(pool.take(kSuper, 0, true)->getType(), kSuper);
    BuffItem* again = pool.take(kPowerUp, 0, true);
    // Getting the same pointer back proves reuse. The checks after it show that the old drift left
    // nothing behind: the animation, the full duration and the distance match a new item's.
    EXPECT_EQ(again, item);
    EXPECT_EQ(again->getSkeleton()->getCurrentAnimation(0), "01up");
    drop(again, 1000.f, 900.f);  // away from the plane, which would collect it on the way
    step(479);
    EXPECT_NE(again->getParent(), nullptr) << "the whole drift again";
    step(2);
    EXPECT_NEAR(again->getPositionY(), 900.f - 2880.f, 0.01f);
    EXPECT_EQ(again->getParent(), nullptr);

    // Collected: it flies into the plane, gives its effect, and is kept again.
    const int level = p->getFireLevel();
    drop(again, p->getPositionX(), p->getPositionY());
    step(30);
    EXPECT_EQ(again->getParent(), nullptr);
    // Compared with the level read just before this drop, so the earlier uses of the item don't
    // matter.
    EXPECT_EQ(p->getFireLevel(), level + 1);
    EXPECT_EQ(pool.take(kPowerUp, 0, true), again);
    EXPECT_EQ(pool.getKeptCount(), kept);
}

// The collision is reported by hand after the battle is torn down, when there is no plane for the
// item to fly to. It must still leave its parent instead of waiting for a flight that can't
// happen.
TEST_F(PlaneTest, AnItemWithNoPlaneToFlyIntoIsRemoved) {
    startBattle();
    step(91);
    BuffItem* item = BuffItem::create(kPowerUp, 0);
    layer->addChild(item);
    // Keeps the item alive through the teardown and its own removal, so that its parent can be
    // read at the end.
    item->retain();
    zelmo::BattleSession::tearDown();
    item->onShapeCollide();
    step();
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
}

TEST_F(PlaneTest, PowerUpsStopAtTheLimitAndRaiseOnlyTheKeptLevelWhileTransformed) {
    data->planelevellimit = 7;
    Player* p = battlePlane();
    p->setFireLevel(0, 7);
    const int score = data->curTempScore;
    // At the limit the level stays at 7, but the pick-up still pays its 500 points.
    p->pickBuff(kPowerUp, 0);
    EXPECT_EQ(p->getFireLevel(), 7);
    EXPECT_EQ(data->curTempScore - score, 500);

    // A limit raised past 18 still never reaches the transform by power-ups.
    data->planelevellimit = 40;
    // 18 is the last level power-ups can reach. The transformed plane is at 19, which takes a
    // super-power.
    p->setFireLevel(0, 18);
    p->pickBuff(kPowerUp, 0);
    EXPECT_EQ(p->getFireLevel(), 18);
    EXPECT_FALSE(p->isTransformed());

    p->setFireLevel(0, 5);
    p->pickBuff(kSuper, 0);
    ASSERT_TRUE(p->isTransformed());
    p->pickBuff(kPowerUp, 0);
    EXPECT_EQ(p->getFireLevel(), 19);
    // The super-power stored level 5. The power-up raised that stored level to 6 and left the
    // current one at 19, so the gain counts once the transform ends.
    EXPECT_EQ(p->getLevelBeforeTransform(), 6);
    EXPECT_EQ(data->curPowerWave, 6);

    // A super-power while transformed restarts the timer at its full length.
    step(120);
    EXPECT_LT(p->getTransformTimer()->getPercentage(), 70.f);
    p->pickBuff(kSuper, 0);
    EXPECT_FLOAT_EQ(p->getTransformTimer()->getPercentage(), 100.f);
    // The second super-power must not store the current level, or 19 would replace the 6 to go
    // back to.
    EXPECT_EQ(p->getLevelBeforeTransform(), 6);
}

TEST_F(PlaneTest, PlanePickUpsChangePlaneAndPlane8RestartsItsShield) {
    data->planeTrial = true;
    Player* p = battlePlane();
    p->setFireLevel(0, 4);
    const int changes = data->accChangePlaneCount;
    p->pickBuff(kPlane, 8);
    EXPECT_EQ(p->getPlaneId(), 8);
    EXPECT_EQ(p->getFireLevel(), 4);
    // Both group checks in this test fit plane x 20 + fire level: 8 x 20 + 4 = 164 here and 2 x 20
    // + 4 = 44 at the end.
    EXPECT_EQ(groupOf(p), 164);
    EXPECT_FALSE(data->planeTrial);
    EXPECT_EQ(data->accChangePlaneCount - changes, 1);
    ASSERT_TRUE(p->isHardShieldOn());
    // Looks the bar up on each call, since the shield's bar can be replaced or gone after a
    // pick-up. It must not be called once the shield has ended, when the bar is null.
    const auto bar = [p] {
        return dynamic_cast<eng::ProgressTimer*>(p->getHardShieldBar()->getChildByTag(1))->getPercentage();
    };
    // 120 steps are 2 of the shield's 5 seconds, which leaves about 60 percent, below the 70
    // checked.
    step(120);
    EXPECT_LT(bar(), 70.f);
    p->pickBuff(kPlane, 8);
    ASSERT_TRUE(p->isHardShieldOn());
    EXPECT_FLOAT_EQ(bar(), 100.f);
    // 5 s are 300 steps; one more takes the shield past its end.
    step(301);
    EXPECT_FALSE(p->isHardShieldOn()) << "the shield lasts 5 s";
    EXPECT_EQ(p->getHardShieldBar(), nullptr);

    // Leaving plane 8 stops the shield.
    p->pickBuff(kPlane, 8);
    p->pickBuff(kPlane, 2);
    EXPECT_FALSE(p->isHardShieldOn());
    EXPECT_EQ(groupOf(p), 44);
}

}  // namespace
