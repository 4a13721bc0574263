#pragma once
// One gun and one hit box, built from an emitter definition. What is here is what projectiles
// and the hit pass read of their emitter: the definition, the side, the owner's attack and id,
// the z of the projectiles and the numbered properties.
#include <array>

#include "engine/scene/Node.h"
#include "weapons/CollisionRoles.h"
#include "weapons/ScriptProps.h"

namespace zelmo {

class BulletEmitterGroup;
class BulletEmitterM;

class BulletEmitter : public eng::Node, public Attackable, public Attacker {
public:
    // An auto-released emitter on the battle clock.
    static BulletEmitter* create(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase,
                                 bool startInactive, int angleOffset, bool mainMenuHost);
    ~BulletEmitter() override;

    const BulletEmitterM* getDefinition() const { return definition_; }
    BulletEmitterGroup* getGroup() const { return group_; }

    // The side of an emitter without group (true: the player's).
    void setIsPlayerGroup(bool playerSide) { playerSide_ = playerSide; }
    bool isPlayerGroup() const override { return playerSide_; }

    // The stage object that monsters and bosses set; copied into every projectile.
    int ownerId = -1;
    // The owner's attack; projectiles use it when it is larger than the definition's.
    int extraAttack = 0;
    // The z of the projectiles and effects.
    int bulletZ = 0;

    // Where the projectiles and effects go, and at which z.
    void setBulletEnv(eng::Node* node, int z) {
        bulletNode_ = node;
        bulletZ = z;
    }
    eng::Node* getBulletNode() const { return bulletNode_; }

    float getProp(int group, int prop) const;
    void setProp(int group, int prop, float value, const eng::Vec2& vec);

    void pauseBulletEmitter();
    void resumeBulletEmitter();
    // Refreshes the cached world position of the clip (the emitter's origin in world space).
    void updateWorldPos();

    // Collision roles. Without a clip there are no attack or body boxes, so it is never hit.
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) override;
    void getAABB(int kind, b2AABB& box) override;
    bool hasDie() const override;
    float getPosY() const override { return worldPos_.y; }
    int getAttack() const override;
    void onAttackedTarget(Attackable*, const eng::Vec2&) override {}

    void setMaxHp(int value) { maxHp_ = hp_ = value; }
    int getHp() const { return hp_; }

protected:
    BulletEmitter(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase, int angleOffset,
                  bool mainMenuHost);

private:
    const BulletEmitterM* definition_;
    BulletEmitterGroup* group_;
    bool playerSide_ = false;
    bool showcase_;
    bool mainMenuHost_;
    eng::Node* bulletNode_ = nullptr;
    int angleOffset_;
    int hp_ = 0;
    int maxHp_ = 0;
    eng::Vec2 worldPos_;
    std::array<float, 30> props_{};
};

}  // namespace zelmo
