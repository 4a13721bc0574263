#pragma once
// An ordinary enemy; a bomb that spares bosses still hits every monster.
#include "battle/Enemy.h"

namespace zelmo {

class Monster : public Enemy {
public:
    // Null without a definition.
    static Monster* create(const BulletEmitterGroupM* definition, int objectId) {
        return make<Monster>(definition, objectId);
    }
    Monster(const BulletEmitterGroupM* definition, int objectId) : Enemy(definition, objectId) {}

    bool isMonster() const override { return true; }

protected:
    Monster() : Enemy(nullptr, -1) {}
};

}  // namespace zelmo
