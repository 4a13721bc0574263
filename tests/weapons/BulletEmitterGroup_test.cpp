/*
 * Checks how a group made of one main emitter and zero or more sub-emitters is built, hit, moved,
 * scripted and ended. The fixture supplies the definitions, place() puts a recording group into
 * the scene and frames() steps the game, so a test can set up a state, let time pass and read the
 * result back. Box plays the bullet: it offers itself to a group directly, without waiting for the
 * hit pass, and keeps the contact points it is told about. Sub-emitters are addressed by slot
 * number, and a dead one leaves its slot null.
 */
#include "weapons/BulletEmitterGroup.h"

#include <gtest/gtest.h>

#include "weapons/AttackManager.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/support/EmitterKit.h"
#include "zelmoCore/AniPlayer.h"

namespace {

using weapontest::EmitterTest;
using zelmo::BulletEmitter;
using zelmo::BulletEmitterGroup;
using zelmo::BulletEmitterGroupM;
using zelmo::BulletEmitterM;
using zelmo::GroupProp;

using Recorder = weapontest::RecordingGroup;

// An attacker with a box of its own in the battle's space.
class Box : public zelmo::Attacker {
public:
    Box(eng::Vec2 at, float halfW, float halfH, int attack) : at_(at), hw_(halfW), hh_(halfH), attack_(attack) {}
    // The shape is built around its own origin and the transform alone carries the position. The
    // requested kind is ignored, so this attacker offers the same box whatever is asked for.
    void getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) override {
        shape.SetAsBox(hw_, hh_);
        shape.m_radius = zelmo::kShapeRadius;
        transform.Set(b2Vec2(at_.x, at_.y), 0.f);
    }
    // Covers the bare half sizes: the radius given to the shape in getShapeAndTrans is not added
    // here.
    void getAABB(int, b2AABB& box) override {
        box.lowerBound.Set(at_.x - hw_, at_.y - hh_);
        box.upperBound.Set(at_.x + hw_, at_.y + hh_);
    }
    int getAttack() const override { return attack_; }
    void onAttackedTarget(zelmo::Attackable*, const eng::Vec2& point) override { hits.push_back(point); }
    bool hasNearAttacked() const override { return near_; }
    void setNearAttacked(bool on) override { near_ = on; }
    // Offers itself to the target as the hit pass would.
    bool hit(zelmo::Attackable* target, bool bomb = false) {
        b2PolygonShape shape = zelmo::emptyCollisionShape();
        b2Transform t;
        getShapeAndTrans(0, shape, t);
        // While the target tests the hit it calls back into this object through onAttackedTarget,
        // so hits may have grown by the time this returns.
        return target->attackBy(this, shape, t, bomb);
    }
    std::vector<eng::Vec2> hits;

private:
    eng::Vec2 at_;
    float hw_, hh_;
    int attack_;
    bool near_ = false;
};

// Owns the two emitter definitions that groupOf points at. Group definitions store addresses, not
// copies, so they are valid only while the fixture lives, and a test that needs a different main
// emitter puts in the address of its own local definition.
class Groups : public EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        body = weapontest::stillGun();
        body.name = "body";
        body.aniName = "enemy";
        body.aniId = 0;
        // A negative life stands for hit points, here 1200, while a positive one is a lifetime in
        // frames. With a wave count of 0 the emitters never fire, so no bullets of their own
        // disturb the hit tests.
        body.life = -1200;
        body.waveCount = 0;
        // Copied after the shared fields are set, so gun differs from body only in its name and
        // its 100 hit points.
        gun = body;
        gun.name = "gun";
        gun.life = -100;
    }
    // Main emitter at the origin, sub-emitters at (300 k, 0), k = 1 ...
    BulletEmitterGroupM groupOf(std::vector<bool> movable) const {
        BulletEmitterGroupM g;
        const int e = static_cast<int>(movable.size()) + 1;
        g.mainEmitter.emitter = &body;
        // Orders rise from the main emitter to the last sub-emitter and stay below zero. With two
        // sub-emitters e is 3: the main emitter gets -4 and the sub-emitters get 1 - 3 - 1 = -3
        // and 2 - 3 - 1 = -2.
        g.mainEmitter.z = -e - 1;
        for (size_t k = 0; k < movable.size(); ++k) {
            zelmo::BulletEmitterEntryM entry;
            entry.emitter = &gun;
            entry.offset = eng::Vec2(300.f * static_cast<float>(k + 1), 0.f);
            entry.movable = movable[k];
            entry.z = static_cast<int>(k + 1) - e - 1;
            g.subEmitters.push_back(entry);
        }
        return g;
    }
    Recorder* place(const BulletEmitterGroupM& d, bool playerSide, eng::Vec2 at = {200.f, 500.f}) {
        // The definition goes in by address, so callers keep it in a local that lives as long as
        // they use the group.
        Recorder* g = Recorder::create(&d, playerSide);
        // Placed before the first update, since a group with fixed sub-emitters ignores moves
        // after that.
        g->setPosition(at);
        scene->addChild(g);
        return g;
    }

    BulletEmitterM body;
    BulletEmitterM gun;
};

TEST_F(Groups, BuildsItsEmittersAtTheirOffsetsAndOrders) {
    const BulletEmitterGroupM d = groupOf({true, true});
    Recorder* g = place(d, false);
    ASSERT_NE(g->getMainEmitter(), nullptr);
    EXPECT_EQ(g->getSubEmitterCount(), 2);
    EXPECT_EQ(g->getSubEmitter(1)->getPosition(), eng::Vec2(600.f, 0.f));
    EXPECT_EQ(g->getSubEmitter(1)->getLocalZOrder(), -2);
    EXPECT_EQ(g->getMainEmitter()->getMaxHp(), 1200);
    EXPECT_EQ(g->getSubEmitter(0)->getHp(), 100);
    // Two sub-emitters fill slots 0 and 1, so 2 is the first number past the end. Numbers outside
    // the range give null.
    EXPECT_EQ(g->getSubEmitter(2), nullptr);
    EXPECT_EQ(g->getSubEmitter(-1), nullptr);
    EXPECT_EQ(g->getMainEmitter()->getClip()->getRotation(), -90.f) << "enemy clips turn by -90";
}

// Runs once with one fixed sub-emitter and once with two. The lock is reported from the start but
// only takes effect with the first update, and it blocks setPosition and the position properties
// alike.
TEST_F(Groups, FixedSubEmittersLockThePositionAfterTheFirstUpdate) {
    for (int fixed : {1, 2}) {
        SCOPED_TRACE(fixed);
        const BulletEmitterGroupM d = groupOf(fixed == 1 ? std::vector<bool>{true, false} : std::vector<bool>{false, false});
        Recorder* g = place(d, false, {10.f, 10.f});
        EXPECT_TRUE(g->isPositionLocked());
        g->setPosition(eng::Vec2(50.f, 50.f));
        EXPECT_EQ(g->getPosition(), eng::Vec2(50.f, 50.f)) << "placing before the first update works";
        frames(1);
        g->setProp(0, static_cast<int>(GroupProp::PosX), 90.f, {});
        EXPECT_EQ(g->getPosition(), eng::Vec2(50.f, 50.f));
        // Kills just the fixed sub-emitters. With one of them its death releases the group, which
        // then moves to (70, 70); with two the group stays at (50, 50) even after both are gone.
        for (int k = 0; k < 2; ++k)
            if (BulletEmitter* sub = g->getSubEmitter(k); sub && !d.subEmitters[static_cast<size_t>(k)].movable)
                g->onEmitterDie(sub);
        g->setPosition(eng::Vec2(70.f, 70.f));
        EXPECT_EQ(g->getPosition(), fixed == 1 ? eng::Vec2(70.f, 70.f) : eng::Vec2(50.f, 50.f));
        g->removeFromParent();
    }
}

TEST_F(Groups, DamageRules) {
    const BulletEmitterGroupM d = groupOf({true});
    Recorder* g = place(d, false);
    BulletEmitter* main = g->getMainEmitter();
    frames(1);

    // A bomb on 2000 hit points deals 2000 x 0.15 + 15000.
    main->setMaxHp(2000);
    // The damage of 15300 is far more than the 2000 hit points, yet the emitter ends at exactly 0
    // and never goes below it. The recorded damage is the full amount, not the part that was
    // absorbed.
    EXPECT_TRUE(main->attackBy(nullptr, true));
    ASSERT_EQ(g->hurts.size(), 1u);
    EXPECT_FLOAT_EQ(g->hurts[0].damage, 15300.f);
    EXPECT_EQ(main->getHp(), 0);
    // A hit on a dead emitter changes nothing.
    g->hurts.clear();
    const size_t deaths = g->deaths.size();
    // The call still returns true, so the return value alone does not show that damage was dealt.
    EXPECT_TRUE(main->attackBy(nullptr, false));
    EXPECT_TRUE(g->hurts.empty());
    EXPECT_EQ(g->deaths.size(), deaths);

    // setMaxHp also fills the current hit points, which is why the 50 % raise gives 1500 for both
    // values. With a maximum of 0 there is nothing to raise and it stays 0.
    main->setMaxHp(1000);
    main->addHpByPercent(50);
    EXPECT_EQ(main->getMaxHp(), 1500);
    EXPECT_EQ(main->getHp(), 1500);
    main->setMaxHp(0);
    main->addHpByPercent(50);
    EXPECT_EQ(main->getMaxHp(), 0);
}

// At 60 frames a second a fifth of a second is 12 frames. The second hit comes 3 frames after the
// first, inside that window, and the third comes 18 frames after the first, outside it. The
// running actions on the clip serve as the sign of a flash.
TEST_F(Groups, TwoHitsWithinAFifthOfASecondFlashOnce) {
    const BulletEmitterGroupM d = groupOf({});
    Recorder* g = place(d, false);
    frames(1);
    BulletEmitter* main = g->getMainEmitter();
    Box bullet(eng::Vec2(200.f, 500.f), 5.f, 5.f, 10);
    EXPECT_TRUE(bullet.hit(g));
    EXPECT_EQ(main->getClip()->getNumberOfRunningActions(), 1u);
    frames(3);
    EXPECT_TRUE(bullet.hit(g));
    EXPECT_EQ(main->getClip()->getNumberOfRunningActions(), 1u) << "no second flash";
    // 1200 - 10 - 10 = 1180: the window holds back the flash, not the damage.
    EXPECT_EQ(main->getHp(), 1180) << "the second hit still deals its damage";
    frames(15);
    EXPECT_EQ(main->getClip()->getNumberOfRunningActions(), 0u);
    // The flash must leave the clip in its plain colour, or each hit would tint it further.
    EXPECT_EQ(main->getClip()->getColor(), eng::Color3B::WHITE);
    EXPECT_TRUE(bullet.hit(g));
    EXPECT_EQ(main->getClip()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(bullet.hits.size(), 3u);
}

TEST_F(Groups, WhoCanBeHit) {
    // A timed emitter never; a player-side emitter reports its death on any hit.
    BulletEmitterGroupM timed = groupOf({});
    BulletEmitterM shortLived = body;
    // Being positive, this is a lifetime of 120 frames rather than hit points, and that alone
    // makes the emitter impossible to hit.
    shortLived.life = 120;
    timed.mainEmitter.emitter = &shortLived;
    Recorder* t = place(timed, false);
    frames(1);
    EXPECT_FALSE(t->getMainEmitter()->canBeAttackBy());
    Box bullet(eng::Vec2(200.f, 500.f), 5.f, 5.f, 1);
    EXPECT_FALSE(bullet.hit(t));

    BulletEmitterGroupM player = groupOf({});
    BulletEmitterM plane = body;
    plane.life = -1000;
    player.mainEmitter.emitter = &plane;
    Recorder* p = place(player, true, {700.f, 700.f});
    frames(1);
    Box enemyBullet(eng::Vec2(700.f, 700.f), 5.f, 5.f, 1);
    // A single point of damage against 1000 hit points is enough, because a player-side emitter
    // does not count damage down.
    EXPECT_TRUE(enemyBullet.hit(p));
    ASSERT_EQ(p->deaths.size(), 1u);
    EXPECT_EQ(p->getMainEmitter(), nullptr);

    // Without a clip there are no boxes.
    BulletEmitterGroupM bare = groupOf({});
    BulletEmitterM noClip = body;
    noClip.aniId = -1;
    noClip.aniName.clear();  // as the reader leaves it
    bare.mainEmitter.emitter = &noClip;
    Recorder* b = place(bare, false, {100.f, 1500.f});
    frames(1);
    // The box lies right over the emitter, so the miss comes from the lack of a clip and not from
    // the distance.
    Box near(eng::Vec2(100.f, 1500.f), 50.f, 50.f, 1);
    EXPECT_FALSE(near.hit(b));
    EXPECT_EQ(b->getMainEmitter()->getHp(), 1200);
}

TEST_F(Groups, OneTargetPerBulletMainFirstAndBombsStopAtADeadMain) {
    const BulletEmitterGroupM d = groupOf({true});
    Recorder* g = place(d, false, {0.f, 500.f});
    frames(1);
    // A box over both the main emitter (at 0) and sub-emitter 0 (at 300).
    Box wide(eng::Vec2(150.f, 500.f), 200.f, 10.f, 7);
    // The box spans x from -50 to 350, so both emitters are under it, but only the main one pays:
    // 1200 - 7 = 1193, and sub-emitter 0 keeps its 100.
    EXPECT_TRUE(wide.hit(g));
    EXPECT_EQ(g->getMainEmitter()->getHp(), 1193);
    EXPECT_EQ(g->getSubEmitter(0)->getHp(), 100);
    Box subOnly(eng::Vec2(300.f, 500.f), 10.f, 10.f, 7);
    EXPECT_TRUE(subOnly.hit(g));
    EXPECT_EQ(g->getSubEmitter(0)->getHp(), 93);

    // A bomb that kills the main emitter spares the sub-emitters.
    g->getMainEmitter()->setMaxHp(10);
    EXPECT_TRUE(wide.hit(g, true));
    EXPECT_TRUE(g->wasLastHitABomb());
    EXPECT_EQ(g->getMainEmitter(), nullptr);
    EXPECT_EQ(g->getSubEmitter(0)->getHp(), 93);

    // A bomb on a group whose main emitter survives damages every hittable sub-emitter.
    Recorder* h = place(d, false, {0.f, 900.f});
    // The bomb takes 100000 x 0.15 + 15000 = 30000, so the main emitter lives and the bomb goes on
    // to the sub-emitters.
    h->getMainEmitter()->setMaxHp(100000);
    frames(1);
    // The box is centred on y 500 while this group stands at y 900. The bomb lands all the same,
    // as a bomb does not depend on where its box is.
    EXPECT_TRUE(wide.hit(h, true));
    EXPECT_EQ(h->getSubEmitter(0), nullptr) << "100 hit points do not survive 15015";
    // The bomb flag follows the hits that land.
    EXPECT_TRUE(h->wasLastHitABomb());
    Box miss(eng::Vec2(900.f, 100.f), 2.f, 2.f, 7);
    EXPECT_FALSE(miss.hit(h));
    EXPECT_TRUE(h->wasLastHitABomb()) << "a test that misses changes nothing";
    Box onMain(eng::Vec2(0.f, 900.f), 2.f, 2.f, 7);
    EXPECT_TRUE(onMain.hit(h));
    EXPECT_FALSE(h->wasLastHitABomb());
}

TEST_F(Groups, PropertiesMovementAndReactivation) {
    const BulletEmitterGroupM d = groupOf({true, true, true});
    Recorder* g = place(d, false, {500.f, 1000.f});
    g->getMainEmitter()->setMaxHp(1200);
    // A hit without an attacker that is not a bomb takes no hit points, as the percentage read
    // below confirms.
    g->getMainEmitter()->attackBy(nullptr, false);
    Box hit(eng::Vec2(500.f, 1000.f), 2.f, 2.f, 900);
    hit.hit(g);
    // Read as a number, Position gives the main emitter's remaining hit points in percent: (1200 -
    // 900) / 1200 = 25. Read as a vector, the same property gives the place of the group.
    EXPECT_FLOAT_EQ(g->getProp(0, static_cast<int>(GroupProp::Position)), 25.f);
    EXPECT_EQ(g->getPropVec(0, static_cast<int>(GroupProp::Position)), eng::Vec2(500.f, 1000.f));

    g->setRotation(90.f);
    // The speed is cut to a whole number, so 5.9 becomes 5. At 90 degrees the group moves down the
    // screen, and two frames take y from 1000 to 990.
    g->setProp(0, static_cast<int>(GroupProp::Speed), 5.9f, {});
    EXPECT_EQ(g->getSpeed(), 5);
    frames(2);
    EXPECT_NEAR(g->getPositionX(), 500.f, 1e-3);
    EXPECT_NEAR(g->getPositionY(), 990.f, 1e-3);
    g->setProp(0, static_cast<int>(GroupProp::Rotation), 0.f, {});
    frames(1);
    EXPECT_NEAR(g->getPositionX(), 505.f, 1e-3);
    // A moving enemy's sub-emitter is hit where it is drawn.
    BulletEmitter* sub = g->getSubEmitter(0);
    const eng::Vec2 drawn = sub->convertToWorldSpace(eng::Vec2());
    EXPECT_NEAR(sub->getWorldPos().x, drawn.x, 1e-3);
    Box there(drawn, 3.f, 3.f, 1);
    EXPECT_TRUE(there.hit(g));
    EXPECT_EQ(sub->getHp(), 99);

    // Deactivate sub-emitter 2 and activate it again: fresh from its definition.
    g->setProp(0, static_cast<int>(GroupProp::DeactivateEmitter), 2.f, {});
    EXPECT_FALSE(g->getSubEmitter(2)->isActive());
    // Alters the sleeping emitter on purpose: if activation merely switched it back on, it would
    // show 1 hit point instead of the 100 in its definition.
    g->getSubEmitter(2)->setMaxHp(1);
    g->setProp(0, static_cast<int>(GroupProp::ActivateEmitter), 2.f, {});
    EXPECT_TRUE(g->getSubEmitter(2)->isActive());
    EXPECT_EQ(g->getSubEmitter(2)->getHp(), 100);
    EXPECT_EQ(g->getSubEmitter(2)->getFramesAlive(), 0);
    // A dead slot is made again; numbers out of range are ignored.
    g->onEmitterDie(g->getSubEmitter(1));
    // Unlike a deactivated sub-emitter, which stays in its slot, a dead one leaves the slot null
    // until activation fills it again.
    EXPECT_EQ(g->getSubEmitter(1), nullptr);
    g->setProp(0, static_cast<int>(GroupProp::ActivateEmitter), 1.f, {});
    ASSERT_NE(g->getSubEmitter(1), nullptr);
    EXPECT_TRUE(g->getSubEmitter(1)->isActive());
    g->setProp(0, static_cast<int>(GroupProp::ActivateEmitter), 3.f, {});
    g->setProp(0, static_cast<int>(GroupProp::DeactivateEmitter), -1.f, {});

    g->setProp(0, static_cast<int>(GroupProp::VarA), 7.8f, {});
    // The group's variables are shared with its emitters: a value set on the group is read through
    // a sub-emitter, and one set through a sub-emitter is read on the group. VarA is cut to a
    // whole number, 7.8 to 7.
    EXPECT_EQ(g->getSubEmitter(0)->getProp(0, static_cast<int>(zelmo::EmitterProp::GroupVarA)), 7.f);
    g->getSubEmitter(0)->setProp(0, static_cast<int>(zelmo::EmitterProp::GroupVarB), 3.f, {});
    EXPECT_EQ(g->getProp(0, static_cast<int>(GroupProp::VarB)), 3.f);
}

TEST_F(Groups, MainEmitterDeathEndsTheGroup) {
    BulletEmitterGroupM d = groupOf({true});
    Recorder* g = place(d, false);
    // The death takes the group out of the scene, which drops the scene's reference. This extra
    // one keeps the group valid for the checks below and is given back at the end.
    g->retain();
    frames(1);
    g->getMainEmitter()->setMaxHp(5);
    Box hit(eng::Vec2(200.f, 500.f), 2.f, 2.f, 10);
    EXPECT_TRUE(hit.hit(g));
    EXPECT_EQ(g->getParent(), nullptr);
    EXPECT_EQ(g->getMainEmitter(), nullptr);
    g->release();
}

TEST_F(Groups, HitBoundsHoldOffCentreBoxes) {
    // The turret's body box sits 20 above its anchor: it reaches 70 up and 30 down.
    BulletEmitterGroupM d = groupOf({});
    BulletEmitterM turret = body;
    turret.aniName = "turret";
    d.mainEmitter.emitter = &turret;
    Recorder* g = place(d, false, {400.f, 400.f});
    frames(1);
    b2AABB bounds;
    ASSERT_TRUE(g->getHitBounds(bounds));
    // With the group at y 400 the raised box spans 370 to 470. A box of the same height centred on
    // the anchor would span 350 to 450, so it would miss the top box at 465 and wrongly catch the
    // lower one at 355.
    EXPECT_GE(bounds.upperBound.y, 400.f + 65.f);
    Box top(eng::Vec2(400.f, 465.f), 2.f, 2.f, 1);
    b2AABB topBox;
    top.getAABB(0, topBox);
    EXPECT_TRUE(b2TestOverlap(bounds, topBox));
    EXPECT_TRUE(top.hit(g));
    Box below(eng::Vec2(400.f, 355.f), 2.f, 2.f, 1);
    EXPECT_FALSE(below.hit(g)) << "45 below the anchor is outside the raised box";
}

TEST_F(Groups, HitBoundsHoldJustTheBoxesAHitMayTest) {
    // Sub-emitters 300 and 600 to the right: the enemy's bodies are hit there, the player's are not.
    const BulletEmitterGroupM d = groupOf({true, true});
    const auto boxOf = [](BulletEmitter* e, int kind) {
        b2PolygonShape shape = zelmo::emptyCollisionShape();
        b2Transform transform;
        // Box2D's default constructor leaves a b2Transform unset, so it gets a defined value
        // before the emitter is asked to fill it.
        transform.SetIdentity();
        e->getShapeAndTrans(kind, shape, transform);
        b2AABB box;
        // A failed EXPECT lets the lambda go on to its return, whereas ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(zelmo::collisionBounds(shape, transform, box));
        return box;
    };
    const auto holds = [](const b2AABB& outer, const b2AABB& inner) {
        return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
               outer.upperBound.x >= inner.upperBound.x && outer.upperBound.y >= inner.upperBound.y;
    };
    for (bool playerSide : {false, true}) {
        SCOPED_TRACE(playerSide ? "player" : "enemy");
        Recorder* g = place(d, playerSide);
        frames(1);
        b2AABB bounds;
        ASSERT_TRUE(g->getHitBounds(bounds));
        EXPECT_TRUE(holds(bounds, boxOf(g->getMainEmitter(), zelmo::ShapeKind::Body)));
        if (playerSide) {
            // On the player's side the bounds must also hold the Near box, since it is tested
            // besides the body.
            EXPECT_TRUE(holds(bounds, boxOf(g->getMainEmitter(), zelmo::ShapeKind::Near)));
        }
        const eng::Vec2 sub = g->getSubEmitter(1)->getWorldPos();
        // The group stands at x 200, so sub-emitter 1 is at x 800. For the player the bounds have
        // to end before 700.
        Box atSub(sub, 2.f, 2.f, 1);
        if (playerSide) {
            EXPECT_LT(bounds.upperBound.x, sub.x - 100.f) << "the player's sub-emitters are never hit";
            EXPECT_FALSE(atSub.hit(g));
            EXPECT_TRUE(atSub.hits.empty());
        } else {
            EXPECT_TRUE(holds(bounds, boxOf(g->getSubEmitter(1), zelmo::ShapeKind::Body)));
            EXPECT_TRUE(atSub.hit(g));
            EXPECT_EQ(atSub.hits.size(), 1u);
        }
        g->removeFromParent();
    }
}

TEST_F(Groups, AnImmediateScriptOnThePositionMovesTheGroupToTheOrigin) {
    BulletEmitterGroupM d = groupOf({true});
    zelmo::BulletScriptM rule;
    rule.conditions[0] = {0, zelmo::BulletScriptCompare::Equal, 3};
    rule.conditionCount = 1;
    rule.prop = static_cast<int>(GroupProp::Position);
    // The number is not used by Position, which takes the vector argument. That is why the group
    // lands on (0, 0) and not at 50.
    rule.target = 50.f;
    rule.easing = zelmo::PropEasingKind::Immediate;
    zelmo::BulletScriptGroupM script;
    script.scripts.push_back(rule);
    d.scriptGroups.push_back(script);
    Recorder* g = place(d, false, {300.f, 700.f});
    // The condition asks for 3, so two frames leave the group in place and the third one moves it.
    frames(2);
    EXPECT_EQ(g->getPosition(), eng::Vec2(300.f, 700.f));
    frames(1);
    EXPECT_EQ(g->getPosition(), eng::Vec2(0.f, 0.f)) << "scripts pass the zero vector";
    EXPECT_EQ(g->getSubEmitter(0)->getWorldPos(), eng::Vec2(300.f, 0.f)) << "its emitters follow";
}

}  // namespace
