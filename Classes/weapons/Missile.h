#pragma once
// A homing projectile. Missiles are made by the pool's factory at start-up and reused.
#include "engine/scene/Sprite.h"

namespace zelmo {

class Missile : public eng::Sprite {
public:
    static Missile* create();
};

}  // namespace zelmo
