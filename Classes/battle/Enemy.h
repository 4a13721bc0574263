#pragma once
// The common base of the enemies of a battle: shooters of the enemy side (emitter groups) that
// also hurt the plane by touching it. An enemy scales its hit points by the battle's factor,
// leaves the battle 256 points below the screen, shatters, explodes, counts its kill, drops
// pick-ups, releases the camera lock of its stage object and pauses its guns while the plane
// asks it to. No plain enemy is ever made: monsters and bosses derive from it.
//
// An enemy outlives its wave (it is a child of the battle layer, not of the stage), while the
// wave-scene reader holds only the scene loaded last. So everything it needs of its stage object
// is read once, when it is made, and it tells only the stage that spawned it, while that stage
// is still the battle's.
#include <new>

#include "engine/math/Geometry.h"
#include "weapons/BulletEmitterGroup.h"
#include "weapons/CollisionRoles.h"
#include "zelmoCore/SelfWatcher.h"

class AniPlayer;
class ParticleGroupPool;

namespace eng {
class Sprite;
}

namespace zelmo {

class BulletEmitterGroupM;
class PickupPool;
class Scene;

// The stage-object properties an enemy reads when it is made.
struct EnemyStageProps {
    int lockObject = -1;  // 16: camera-lock object of its group, -1 none
    int kind = 0;         // 18: -1 cannot be hit, 4 clears enemy bullets at death, 6 not a kill
    int impactRow = -1;   // 19: impact-table row of the charge
    int dropKind = -1;    // 20: -1 none, 1 or 2 a pick-up of that kind, 3 or more a plane
    int dropChance = 0;   // 21: percent
    int hpBonus = 0;      // 25: percent added to the main emitter's hit points
    int scale = 100;      // 29: percent
    int fireSwitch = 0;   // 30: 0 its guns fire every wave, else by the chance below
    int barCount = 1;     // 31: bars a boss's hit points are drawn in
    int chargeMode = 0;   // 32: 1 one charge, 2 repeated charges
    int fireChance = 0;   // 33: percent of the waves its guns fire

    // Reads them from the wave-scene reader for object `objectId`.
    static EnemyStageProps read(int objectId);

    static constexpr int kLockObject = 16;
    static constexpr int kKind = 18;
    static constexpr int kImpactRow = 19;
    static constexpr int kDropKind = 20;
    static constexpr int kDropChance = 21;
    static constexpr int kHpBonus = 25;
    static constexpr int kScale = 29;
    static constexpr int kFireSwitch = 30;
    static constexpr int kBarCount = 31;
    static constexpr int kChargeMode = 32;
    static constexpr int kFireChance = 33;
};

class Enemy : public BulletEmitterGroup, public Attacker {
public:
    static constexpr int kKindUnhittable = -1;
    static constexpr int kKindClearsBullets = 4;
    static constexpr int kKindNoKill = 6;
    static constexpr float kLeaveBelowY = -256.f;
    static constexpr int kSubEmitterExtraAttack = 15;
    static constexpr int kDamageZ = 6;
    static constexpr int kPickupZ = 6;
    static constexpr int kExplosionZ = 7;
    static constexpr int kExplosionKinds = 3;

    // Builds `count` of each explosion a death plays into `effects`, so the first deaths build none.
    static void prepareExplosions(ParticleGroupPool& effects, int count);
    // Readies `count` shatter pieces: their flights and sprites.
    static void prepareDebris(int count);
    // Readies `count` of each pick-up kind an enemy drops.
    static void preparePickups(PickupPool& pickups, int count);

    // How far and how long the pieces of a shatter fly.
    struct ShatterSpread {
        int minDistance;
        int maxDistance;
        float baseSeconds;
        float scaleBase;  // the target scale is u x scaleSpan + scaleBase
        float scaleSpan;
    };

    ~Enemy() override;

    // --- node -----------------------------------------------------------------------------
    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // --- emitter group --------------------------------------------------------------------
    int getObjID() override { return objectId_; }
    void activeEmitter(int n) override;
    // The emitter's current hit points: a bomb deals them x 0.15 + 15000.
    int getBombCostHp(BulletEmitter* emitter) override;
    void onDie() override;
    void onEmitterHurtBy(BulletEmitter*, int, int, float) override {}

    // --- enemy ----------------------------------------------------------------------------
    // The pieces of the animation fly apart (none with one piece or a hidden first piece).
    virtual void createDeadEffect(AniPlayer* animation);
    virtual bool isBoss() const { return false; }
    virtual void doDropLogic();
    // The end of a death: the enemy's bullets while the plane is transformed (unless a bomb
    // killed it), the camera lock, then the group's own death, which removes the enemy.
    virtual void onDropEffectReady();

    // --- contact attacker -----------------------------------------------------------------
    bool isPlayerGroup() const override { return false; }
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) override;
    void getAABB(int kind, b2AABB& box) override;
    bool hasNearAttacked() const override { return true; }
    void onAttackedTarget(Attackable*, const eng::Vec2&) override {}
    void attackLogic(const AttackTargets& targets) override;

    int getObjectId() const { return objectId_; }
    const EnemyStageProps& getStageProps() const { return props_; }
    bool hasMovedSinceUpdate() const { return movedFlag_; }
    const eng::Rect& getExplosionArea() const { return explosionArea_; }
    // The stage that spawned it, while it is still the battle's; else none.
    Scene* getOwnStage() const;

protected:
    Enemy(const BulletEmitterGroupM* definition, int objectId);

    // Builds E auto-released (E's constructor does all), or null without a definition.
    template <typename E>
    static E* make(const BulletEmitterGroupM* definition, int objectId) {
        if (!definition) return nullptr;
        E* enemy = new (std::nothrow) E(definition, objectId);
        if (!enemy) return nullptr;
        enemy->autorelease();
        return enemy;
    }

    static constexpr ShatterSpread kEnemyShatter{5, 100, 0.5f, 0.1f, 0.5f};
    void shatter(AniPlayer* animation, float pieceScale, const ShatterSpread& spread);

    // Sets the owner id of every present emitter to the object id, so their projectiles can be
    // cleared by owner.
    void ownEmitterBullets();
    // A damage number rising from the point on the battle layer.
    static void showDamageNumber(const eng::Vec2& position, float damage, float scale);
    // A pick-up at the point, spreading, on the battle layer at z (with the glow of enemies'
    // drops when `glow`); null when none is made.
    static eng::Node* dropPickup(int type, int value, const eng::Vec2& position, int z, bool glow = false);
    // An unlocked plane other than the current one, or -1 when there is none.
    static int drawOtherPlane();
    // Tells the stage that spawned it that it died or left, while that stage is the battle's.
    void tellStage();

    SelfWatcher alive_;
    eng::Rect explosionArea_;  // filled and used by bosses

private:
    void initCustomEvent();
    void leaveBattle();

    int objectId_;
    bool movedFlag_ = true;
    EnemyStageProps props_;
    Scene* stage_ = nullptr;  // not owned; valid while stageAlive_ lives
    SelfWatcher::Weak stageAlive_;
};

}  // namespace zelmo
