#pragma once
// The enemy that closes a boss level or guards a wave.
#include "battle/Enemy.h"

namespace zelmo {

class Boss : public Enemy {
public:
    // Null without a definition.
    static Boss* create(const BulletEmitterGroupM* definition, int objectId) { return make<Boss>(definition, objectId); }
    Boss(const BulletEmitterGroupM* definition, int objectId) : Enemy(definition, objectId) {}
};

}  // namespace zelmo
