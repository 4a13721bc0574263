#pragma once
// A homing projectile: a bullet with a movement of its own, pooled in the missile pool.
#include "weapons/Bullet.h"

namespace zelmo {

class Missile : public Bullet {
public:
    static Missile* create();

protected:
    Missile() = default;
    void returnToPool() override;
};

}  // namespace zelmo
