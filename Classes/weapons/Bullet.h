#pragma once
// A projectile sprite. Bullets are made by the pool's factory at start-up and reused.
#include "engine/scene/Sprite.h"

namespace zelmo {

class Bullet : public eng::Sprite {
public:
    static Bullet* create();
};

}  // namespace zelmo
