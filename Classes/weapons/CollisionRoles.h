#pragma once
// The collision roles: an attacker hits, a target (attackable) can be hit, a shape delegate only
// supplies boxes. All shapes are Box2D polygon boxes with radius 0.01 in one common space; the
// hit pass tests them with Box2D's narrow phase, there is no physics world.
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace zelmo {

class Attackable;
class AttackTargets;
class Bullet;

// Which side an object fights on, as its isPlayerGroup() tells.
enum class AttackSide { Player, Enemy };

// The kind argument of getShapeAndTrans and getAABB.
struct ShapeKind {
    enum : int {
        Attack = 0,     // the box an attacker hits with
        Body = 1,       // the box a target is hit in; also a pick-up's box
        PickupBox = 2,  // the box of the player's main emitter that collects pick-ups
        Near = 3,       // the larger near-miss box of an emitter
    };
};

// The radius every collision polygon carries.
constexpr float kShapeRadius = 0.01f;

// An empty polygon of the collision radius, ready for getShapeAndTrans to fill.
inline b2PolygonShape emptyCollisionShape() {
    b2PolygonShape shape;
    shape.m_radius = kShapeRadius;
    shape.m_count = 0;
    return shape;
}

// The single contact point of a world manifold, or the middle of its first two points.
eng::Vec2 contactPoint(const b2Manifold& manifold, const b2Transform& xfA, float radiusA,
                       const b2Transform& xfB, float radiusB);

// Where the registry's lists keep an attacker or a target (the two sides, and the queues of a
// pass's additions and removals); the lists check it, so a stale value only means "not a member".
class RegistrySlots {
public:
    enum : int { PlayerList = 0, EnemyList = 1, AddedList = 2, RemovedList = 3 };
    uint32_t registrySlot(int list) const { return slots_[list]; }
    void setRegistrySlot(int list, uint32_t at) { slots_[list] = at; }

private:
    uint32_t slots_[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

class ShapeDelegate {
public:
    virtual void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) = 0;
    virtual void getAABB(int kind, b2AABB& box) = 0;
    // The player's pick-up box touched this object.
    virtual void onShapeCollide() {}

protected:
    ~ShapeDelegate() = default;
};

class Attacker : public ShapeDelegate, public RegistrySlots {
public:
    static constexpr int kDefaultAttack = 10000000;

    virtual bool hasNearAttacked() const { return false; }
    virtual void setNearAttacked(bool) {}
    virtual bool isPlayerGroup() const { return false; }
    virtual int getAttack() const { return kDefaultAttack; }
    // No attacker of the game answers true, the laser included.
    virtual bool canAttackMulti() const { return false; }
    // A target tells its attacker that it was hit, with the contact point in the common space.
    virtual void onAttackedTarget(Attackable* target, const eng::Vec2& hitPoint) = 0;
    // This attacker's share of the pass; the default builds the attack shape once and offers it
    // to the targets whose boxes it touches, in registration order.
    virtual void attackLogic(const AttackTargets& targets);
    // True once this attacker died during the pass (its death ran): its walk ends there, so a
    // single shot never damages a second target after its own death.
    virtual bool isSpent() const { return false; }
    // A box certainly holding the box of its attack shape that the pass compares with the
    // targets' boxes, found more cheaply than the shape; false when it cannot tell. The pass
    // builds no shape for an attacker whose reach touches no target.
    virtual bool getAttackReach(b2AABB& reach) { return false; }
    // The pooled bullet this attacker is, or null: the clears recycle only those, and a bomb
    // asks thousands at once.
    virtual Bullet* asBullet() { return nullptr; }

protected:
    ~Attacker() = default;
    // The rest of attackLogic once its attack shape is built: offers it to the targets whose
    // boxes it touches (among those selectNear picked, when `selected`), in registration order.
    void offerShape(const AttackTargets& targets, const b2PolygonShape& shape, const b2Transform& transform,
                    bool selected);
};

class Attackable : public RegistrySlots {
public:
    virtual bool isPlayerGroup() const = 0;
    virtual bool canBeAttackBy() const { return !hasDie(); }
    // Nothing in the game calls it.
    virtual bool checkAABB(const b2AABB&) { return false; }
    // Tests the attacker's shape against this target and applies the hit; true when the
    // attacker's walk should count a hit here. A bomb passes a null attacker.
    virtual bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                          bool bomb) {
        return false;
    }
    virtual void lockedByMissile() {}
    // Monsters answer true: a bomb on the monsters hits them and spares bosses and the rest.
    virtual bool isMonster() const { return false; }
    virtual bool hasDie() const = 0;
    // The node of this target nearest to the point, only when strictly nearer than best, which
    // then becomes the new distance; null otherwise.
    virtual eng::Node* getNearestTarget(const eng::Vec2& from, float& best) { return nullptr; }
    // Nothing in the game calls it.
    virtual bool hasTarget(const b2PolygonShape*, const b2Transform&) { return false; }
    // The height that orders targets along a laser.
    virtual float getPosY() const = 0;
    // A box holding every shape this target's attackBy would test now (near boxes included),
    // with the shapes' radius; false when it cannot tell, and then no attacker skips it.
    virtual bool getHitBounds(b2AABB& box) { return false; }

protected:
    ~Attackable() = default;
};

}  // namespace zelmo
