#pragma once
// A shooter: one main emitter and numbered sub-emitters built from a group definition, placed
// at their offsets and drawing orders, with bullet scripts of its own that can move it, turn it,
// switch sub-emitters on and off and keep free variables. It is the collision target of its
// side and passes each hit test on to its emitters; when its main emitter dies the group dies
// with its death effects. The plane, wingmen, enemies, monsters and bosses derive from it and
// override the defaults given here.
#include <vector>

#include "weapons/CollisionRoles.h"
#include "weapons/ScriptHolder.h"
#include "weapons/ScriptProps.h"

namespace zelmo {

class BulletEmitter;
class BulletEmitterGroupM;

class BulletEmitterGroup : public ScriptHolder, public Attackable {
public:
    ~BulletEmitterGroup() override;

    void setPosition(const eng::Vec2& position) override;
    using eng::Node::setPosition;
    void setRotation(float angle) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setOpacity(uint8_t opacity) override;
    int getObjID() override { return 0; }
    virtual void pauseAllBulletEmitter();
    virtual void resumeAllBulletEmitter();
    virtual void setBulletEnv(eng::Node* node, int z);
    virtual void activeEmitter(int n);
    virtual int getBombCostHp(BulletEmitter* emitter);
    virtual void onDie();
    // True when the group died with it (its main emitter).
    virtual bool onEmitterDie(BulletEmitter* emitter);
    virtual void onEmitterNearAttack(BulletEmitter* emitter, const eng::Vec2& point) {}
    virtual void onEmitterHurtBy(BulletEmitter* emitter, int hp, int maxHp, float damage) {}
    float getProp(int group, int prop) override;
    eng::Vec2 getPropVec(int group, int prop) override;
    void setProp(int group, int prop, float value, const eng::Vec2& vec) override;
    bool isPlayerGroup() const override { return playerSide_; }
    bool hasDie() const override { return false; }
    bool canBeAttackBy() const override { return !hasDie(); }
    bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform, bool bomb) override;
    bool checkAABB(const b2AABB& box) override;
    eng::Node* getNearestTarget(const eng::Vec2& from, float& best) override;
    bool hasTarget(const b2PolygonShape* shape, const b2Transform& transform) override;
    float getPosY() const override { return getPositionY(); }
    bool getHitBounds(b2AABB& box) override;

    // (Re)builds the emitters from the definition.
    void setGroupM(const BulletEmitterGroupM* definition);
    // setGroupM, then the new definition's own script groups (the plane changes guns so).
    void replaceEmitters(const BulletEmitterGroupM* definition);
    // Activates the main emitter and every sub-emitter that is not active.
    void activeAllEmitters();

    const BulletEmitterGroupM* getDefinition() const { return definition_; }
    BulletEmitter* getMainEmitter() const { return mainEmitter_; }
    int getSubEmitterCount() const { return static_cast<int>(subEmitters_.size()); }
    // None for an empty slot or a number out of range.
    BulletEmitter* getSubEmitter(int n) const;
    bool isPositionLocked() const { return positionLocked_; }
    bool isShowcase() const { return showcase_; }
    bool isMainMenuHost() const { return mainMenuHost_; }
    bool isTarget() const { return target_; }
    bool hasMovedThisFrame() const { return moved_; }
    // How the last hit that landed came (a contact or a bomb); misses change nothing.
    bool wasLastHitABomb() const { return lastHitBomb_; }
    int getSpeed() const { return speed_; }
    int getVarA() const { return varA_; }
    int getVarB() const { return varB_; }
    void setVarA(int v) { varA_ = v; }
    void setVarB(int v) { varB_ = v; }

    static constexpr int kPlayerBulletZ = 4;
    static constexpr int kEnemyBulletZ = 8;

protected:
    // Binds to the battle clock, builds the emitters, takes the battle layer (or none) as the
    // bullet node, installs the group's own scripts and starts its update. Derived classes
    // finish with init() (the node's) and autorelease, as engine objects do.
    BulletEmitterGroup(const BulletEmitterGroupM* definition, bool isPlayerSide, bool isTarget, bool showcase,
                       bool mainMenuHost);

private:
    BulletEmitter* makeEmitter(int n, bool startInactive);
    void lockFromEntries(int dying);
    void removeEmitters();

    const BulletEmitterGroupM* definition_ = nullptr;
    BulletEmitter* mainEmitter_ = nullptr;          // a child
    std::vector<BulletEmitter*> subEmitters_;       // children; null for an empty slot
    bool positionLocked_ = false;
    int frames_ = 0;
    bool playerSide_;
    bool target_;
    bool showcase_;
    bool mainMenuHost_;
    eng::Node* bulletNode_ = nullptr;
    int bulletZ_ = 0;
    int speed_ = 0;
    eng::Vec2 velocity_;
    bool velocityDirty_ = true;
    int varA_ = 0;
    int varB_ = 0;
    bool lastHitBomb_ = false;
    bool moved_ = false;
};

}  // namespace zelmo
