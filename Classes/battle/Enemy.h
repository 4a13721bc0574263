#pragma once
// The common base of the enemies of a battle: shooters of the enemy side that also hurt the
// plane by touching it. No plain enemy is ever made.
//
// For now an enemy is the stage object it was spawned for and the emitter-group definition it
// flies: it carries the object's id as its tag and tells the stage when it dies.
#include "engine/scene/Node.h"
#include "weapons/CollisionRoles.h"

namespace zelmo {

class BulletEmitterGroupM;

class Enemy : public eng::Node, public Attackable {
public:
    bool isPlayerGroup() const override { return false; }
    bool hasDie() const override { return dead_; }
    float getPosY() const override { return getPositionY(); }

    int getObjectId() const { return objectId_; }
    const BulletEmitterGroupM* getDefinition() const { return definition_; }

    // Dies once: marks the stage object dead, tells the battle's stage and leaves the battle.
    void die();

protected:
    Enemy(const BulletEmitterGroupM* definition, int objectId);

    // Builds E auto-released, or null without a definition.
    template <typename E>
    static E* make(const BulletEmitterGroupM* definition, int objectId) {
        if (!definition) return nullptr;
        return eng::createAutoreleased<E>(definition, objectId);
    }

private:
    const BulletEmitterGroupM* definition_;
    int objectId_;
    bool dead_ = false;
};

}  // namespace zelmo
