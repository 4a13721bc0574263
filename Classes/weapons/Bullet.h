#pragma once
// Projectiles. BulletBase is what every projectile has in common: the firing emitter and its
// definition, the side, the damage, the life, the owner id, the near-miss flag and the lock
// point, and both collision roles (an attacker, and a target when its definition makes it
// shootable). Bullet is the ordinary pooled projectile: each frame of the battle clock it
// moves, may change speed toward a target speed, may lock once on the nearest enemy, ages, and
// leaves the battle when its life ends, when it hits or when it leaves the screen.
#include <cstdint>

#include "engine/scene/Sprite.h"
#include "weapons/CollisionRoles.h"

namespace eng {
class SpriteFrame;
}

namespace zelmo {

class BulletEmitter;
class BulletEmitterM;

// Aligned, so a bullet starts on a cache line and the lines its fields are grouped into below are
// the lines its walks touch.
class alignas(64) BulletBase : public Attacker, public Attackable {
public:
    bool hasNearAttacked() const override { return nearAttacked_; }
    void setNearAttacked(bool on) override { nearAttacked_ = on; }
    bool isPlayerGroup() const override { return playerSide_; }
    int getAttack() const override { return attack_; }
    // A life below 1 counts as dead for hit tests, so a life of -1 (no limit) is never hit.
    bool hasDie() const override { return life_ < 1; }
    bool isSpent() const final { return spent_; }

    virtual ~BulletBase();
    virtual void onEnter();
    // Death effects where it died; the kinds add their removal and return to the pool.
    virtual void onDie(const eng::Vec2& point, int angleOffset);
    virtual void setLockPoint(eng::Vec2 point) = 0;

    BulletEmitter* getEmitter() const { return emitter_; }
    const BulletEmitterM* getDefinition() const { return definition_; }
    int getLife() const { return life_; }
    int getOwnerId() const { return ownerId_; }
    void setOwnerId(int id) { ownerId_ = id; }
    int getBulletZ() const { return bulletZ_; }
    void setBulletZ(int z) { bulletZ_ = z; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    const eng::Vec2& getVelocity() const { return velocity_; }
    void setVelocity(const eng::Vec2& v) { velocity_ = v; }
    bool isLocked() const { return locked_; }
    float getLockAngle() const { return lockAngle_; }

protected:
    // The common part of a new shot (emitter, definition, side, life, attack, cleared state).
    void initBase(BulletEmitter* emitter);
    // A hit on this projectile as a target: tests the attacker's shape against its body box,
    // tells the attacker, takes the damage (all its life for a bomb) and, when no life is left
    // and the definition has dieFlag, dies at |at|. True only for that death (or when it was
    // already dead), so a hit it survives never stops the attacker.
    bool takeShot(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform, bool bomb,
                  int dieFlag, const eng::Vec2& at);

    // The first line: both roles' tables and slots (the hit pass calls through the attacker's)
    // and what the pass reads of a bullet far from every target (with its position). The reach
    // is Bullet's: its half size, less the slack that grows with the position, and whether it
    // and the box are to be made anew.
    float reachCorner_ = 0.f;
    bool spent_ = false;  // its death ran since the last shot
    bool scaleChanged_ = true;
    bool playerSide_ = false;
    bool nearAttacked_ = false;
    int ownerId_ = -1;
    int attack_ = 0;
    // The second line: what the update reads every frame, with the kind's own such fields right
    // after (Bullet's).
    const BulletEmitterM* definition_ = nullptr;
    eng::Vec2 velocity_;
    float speed_ = 0.f;
    int life_ = 0;
    float lockAngle_ = 0.f;
    int bulletZ_ = 0;
    bool locked_ = false;
    BulletEmitter* emitter_ = nullptr;
    eng::Vec2 lockPoint_;
};

class Bullet : public eng::Sprite, public BulletBase {
public:
    // A bare, auto-released bullet without image or emitter; the pool keeps it.
    static Bullet* create();

    // Makes a pooled bullet ready for a new shot of the emitter.
    virtual void initWith(eng::SpriteFrame* frame, BulletEmitter* emitter);
    // Returns the bullet to the pool and removes both collision roles.
    virtual void recover();

    bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                  bool bomb) override;
    // Its hit box, the same for every kind; the reach bounds it whatever the turn.
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) final;
    bool getAttackReach(b2AABB& reach) final;
    bool canAttackMulti() const final { return false; }
    // The default walk, with the reach and the box read in place (thousands a pass).
    void attackLogic(const AttackTargets& targets) final;
    // The axis-aligned box of the last computed hit box, without rotation.
    void getAABB(int kind, b2AABB& box) override;
    bool getHitBounds(b2AABB& box) override;
    void onDie(const eng::Vec2& point, int angleOffset) override;
    void onAttackedTarget(Attackable* target, const eng::Vec2& hitPoint) override;
    float getPosY() const override { return getPositionY(); }
    Bullet* asBullet() override { return this; }
    void setLockPoint(eng::Vec2 point) override;

    void setScale(float s) override;
    void setScale(float sx, float sy) override;
    void setScaleX(float sx) override;
    void setScaleY(float sy) override;
    void setRotation(float degrees) override;
    void onEnter() override;
    // Leaves the scene and stays alive to the end of the frame.
    void onExit() override;
    void update(float dt) override;

    // Where its pool keeps it, so a return needs no lookup by address (checked by the pool);
    // UINT32_MAX while no pool holds it (the pool sets it back when it lets the bullet go).
    uint32_t poolSlotHint() const { return poolSlot_; }
    void setPoolSlotHint(uint32_t slot) { poolSlot_ = slot; }

    // Starts fetching what leaving the tree, the clock and the pool reads of the bullet, for a
    // caller that removes many in a row (they lie all over the heap).
    void prefetchForRemoval() const {
        __builtin_prefetch(this);         // reference count, running flag
        __builtin_prefetch(&parent_);     // slot among its siblings, exit flags, scheduler
        __builtin_prefetch(&batchNode_);  // with the action manager and dispatcher
        __builtin_prefetch(static_cast<const Attacker*>(this));  // registry slots, spent flag, attack
        __builtin_prefetch(&poolSlot_);
    }

    int getFrameCounter() const { return frames_; }
    bool isSlowed() const { return slowed_; }
    const eng::Vec2& getDirection() const { return direction_; }

protected:
    Bullet() = default;
    // The pool the bullet goes back to.
    virtual void returnToPool();

    // Read by the update, on the line of the base's such fields.
    int frames_ = 0;

private:
    bool slowed_ = false;
    // The next line: the box, read only near a target (the hit pass's reach is the base's).
    float scaledCentreX_ = 0.f;
    float scaledCentreY_ = 0.f;
    float halfWidth_ = 0.f;
    float halfHeight_ = 0.f;
    b2Rot boxRotation_{0.f};
    bool rotationChanged_ = true;
    // Cold.
    uint32_t poolSlot_ = UINT32_MAX;
    eng::Vec2 direction_;
    eng::Vec2 boxCentre_;
    eng::Size boxSize_;
    float boxAngle_ = 0.f;

    // The bodies of getAttackReach and getShapeAndTrans, inlined into attackLogic.
    inline void refreshScaledBox();
    inline bool reachBox(b2AABB& reach);
    inline void hitBox(b2PolygonShape& shape, b2Transform& transform);
};

}  // namespace zelmo
