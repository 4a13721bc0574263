#pragma once
// One gun and one hit box, built from an emitter definition: usually the main emitter or a
// sub-emitter of an emitter group, or alone as a one-off effect. Once active it fires waves of
// shots, each a fan of pooled bullets or missiles, and runs its bullet scripts, which may change
// any of its numbered properties (EmitterProp) while it fires. Its clip supplies the boxes it
// is hit in; it takes hits only through its group.
//
// Timing: the next shot (tag -1), the next wave or its retry (tag -2), the first-wave delay and
// the repeated wave sound are slots of one firing clock, an action of the emitter made once
// and reused, so firing allocates nothing per shot or wave. A slot armed for n frames fires on
// the (n + 1)-th step of the clock after it was armed, as a wait of n frames followed by a call
// does (a step that is running when it is armed does not count).
#include <array>
#include <cstdint>

#include "weapons/CollisionRoles.h"
#include "weapons/ScriptHolder.h"
#include "weapons/ScriptProps.h"
#include "zelmoCore/SelfWatcher.h"

class AniPlayer;

namespace eng {
class Action;
class SpriteBatchNode;
}  // namespace eng

namespace zelmo {

class BulletEmitterGroup;
class BulletEmitterM;

class BulletEmitter : public ScriptHolder, public Attackable, public Attacker {
public:
    // An auto-released emitter on the battle clock; unless startInactive it activates at once.
    // A null definition gives an emitter that never fires.
    static BulletEmitter* create(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase,
                                 bool startInactive, int angleOffset, bool mainMenuHost);
    ~BulletEmitter() override;
    // A one-off effect emitter of definition |index| (the angle offset only for a negative
    // index), without group, started at once; none for an unknown definition.
    static BulletEmitter* createEffect(int index, int angleOffset, bool showcase, bool mainMenuHost);
    // Gives an effect its attack, place, bullet node, side, owner and scale and adds it to the
    // node at z.
    void placeEffect(eng::Node* node, const eng::Vec2& position, bool playerSide, int z, int owner,
                     int attack, float scale);

    void update(float dt) override;
    int getObjID() override { return 0; }
    virtual void pauseBulletEmitter();
    virtual void resumeBulletEmitter();
    // Moves the emitter and refreshes the cached world position of its clip; engine actions
    // that move it refresh it too.
    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;
    float getProp(int group, int prop) override;
    eng::Vec2 getPropVec(int, int) override { return {}; }
    void setProp(int group, int prop, float value, const eng::Vec2& vec) override;
    bool isPlayerGroup() const override;
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) override;
    void getAABB(int kind, b2AABB& box) override;
    bool canBeAttackBy() const override;
    bool checkAABB(const b2AABB& box) override;
    // Applies one hit; true when the emitter is dead afterwards. (The target role's shape test
    // stays the base's: an emitter is hit only through its group.)
    virtual bool attackBy(Attacker* attacker, bool bomb);
    using Attackable::attackBy;
    bool hasDie() const override;
    float getPosY() const override { return worldPos_.y; }
    int getAttack() const override;
    void onAttackedTarget(Attackable*, const eng::Vec2&) override {}

    // (Re)activates: every property from the definition, hit points in a group, the clip, and
    // the firing cycle from the first-wave delay.
    void active();
    // Stops firing at once: every action and schedule of the emitter.
    void inActive();
    bool isActive() const { return active_; }
    // Refreshes the cached world position only (the group calls it after moving).
    void updateWorldPos();
    const eng::Vec2& getWorldPos() const { return worldPos_; }

    // The firing cycle.
    void lazyInit();
    void emitOneWave();
    void emitOneBullet();
    void restartOneWave();
    void restartOneBullet();
    void showEmitEffect(const eng::Vec2& position, float angle);
    void playEmitBullutSoundEffect();

    // Hit points.
    void setMaxHp(int value) { maxHp_ = hp_ = value; }
    void setHp(int value) { hp_ = value; }
    void addHpByPercent(int percent);
    int getHp() const { return hp_; }
    int getMaxHp() const { return maxHp_; }
    // The narrow-phase test the group runs for each emitter; true when the body was hit.
    bool checkAttack(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                     bool nearAllowed);
    // Touching test of the body polygon.
    bool touchesBody(const b2PolygonShape& shape, const b2Transform& transform);
    void showDieEffect();
    void showDieSound();

    const BulletEmitterM* getDefinition() const { return definition_; }
    BulletEmitterGroup* getGroup() const { return group_; }
    AniPlayer* getClip() const { return clip_; }
    int getAngleOffset() const { return angleOffset_; }
    bool isShowcase() const { return showcase_; }
    int getFramesAlive() const { return framesAlive_; }
    int getWavesDone() const { return wavesDone_; }

    // The side of an emitter without group (true: the player's).
    void setIsPlayerGroup(bool playerSide) { playerSide_ = playerSide; }

    // Where the projectiles and effects go, and at which z.
    void setBulletEnv(eng::Node* node, int z) {
        bulletNode_ = node;
        bulletZ = z;
    }
    eng::Node* getBulletNode() const { return bulletNode_; }
    eng::SpriteBatchNode* getBatchNode() const { return batchNode_; }

    // The stage object that monsters and bosses set; copied into every projectile.
    int ownerId = -1;
    // Sets `ownerId` with the owner's fire switch (stage-object value 30: 0 fires every wave)
    // and fire chance (33, percent), as read when the owner was made: an enemy outlives the
    // wave scene that placed it, and the scene loaded later holds other objects.
    void setOwner(int objectId, int fireSwitch, int fireChance) {
        ownerId = objectId;
        ownerFireSwitch_ = fireSwitch;
        ownerFireChance_ = fireChance;
    }
    // The owner's attack; projectiles use it when it is larger than the definition's.
    int extraAttack = 0;
    // The z of the projectiles and effects.
    int bulletZ = 0;

    // Clip rotation on each side when in a group.
    static constexpr float kPlayerClipRotation = 90.f;
    static constexpr float kEnemyClipRotation = -90.f;
    static constexpr float kEnemySpeedFactor = 0.85f;
    static constexpr int kLaserTag = 1;

protected:
    BulletEmitter(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase, int angleOffset,
                  bool mainMenuHost);

private:
    class FiringClock;
    enum Slot : int { FirstWave, NextShot, NextWave, WaveSound, SlotCount };
    struct Pending {
        int left = 0;        // clock steps to go; 0: idle
        bool fresh = false;  // armed during the current clock step
        int repeats = 0;     // wave sound: plays still to come after this one
        int gap = 0;
    };

    void arm(Slot slot, int frames);
    void disarm(Slot slot) { pending_[slot].left = 0; }
    void tickFiring();
    void fire(Slot slot);
    void startFiringClock();
    void buildClip();
    void makeShot(int count, float speed);
    void runMotionEffects(eng::Node* bullet) const;
    void flashClip();
    void facePlayer();
    void expire();
    eng::Vec2 spawnPoint(int globalRotation) const;
    float scaleForBullets() const;
    uint32_t tint() const;

    const BulletEmitterM* definition_;
    BulletEmitterGroup* group_;
    bool playerSide_ = false;
    int ownerFireSwitch_ = 0;
    int ownerFireChance_ = 0;
    bool showcase_;
    bool mainMenuHost_;
    int angleOffset_;
    bool active_ = false;
    int framesAlive_ = 0;
    int wavesDone_ = 0;
    int shotsFired_ = 0;
    int shotsThisWave_ = 0;
    int waveAim_ = 0;
    int hp_ = 0;
    int maxHp_ = 0;
    bool flashing_ = false;
    eng::Action* flash_ = nullptr;  // retained, made on the first flash and run again after
    int lifetime_ = 0;              // EmitterProp::LifeOrHp as set: frames, below 1 no limit
    std::array<float, 30> props_{};
    AniPlayer* clip_ = nullptr;  // a child
    eng::Node* bulletNode_ = nullptr;
    eng::SpriteBatchNode* batchNode_ = nullptr;  // a child of the bullet node or the hub's
    bool ownBatchNode_ = false;
    eng::Vec2 worldPos_;
    FiringClock* clock_ = nullptr;  // retained, reused
    std::array<Pending, SlotCount> pending_{};
    bool clockStepping_ = false;
    SelfWatcher watcher_;
};

}  // namespace zelmo
