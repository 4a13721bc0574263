#pragma once
// The common base of the enemies of a battle: shooters of the enemy side that also hurt the
// plane by touching it. No plain enemy is ever made.
#include "engine/scene/Node.h"
#include "weapons/CollisionRoles.h"

namespace zelmo {

class Enemy : public eng::Node, public Attackable {
public:
    bool isPlayerGroup() const override { return false; }

protected:
    Enemy() = default;
};

}  // namespace zelmo
