#pragma once
// Plain sprites for the debris of dying enemies.
#include "weapons/ObjectPool.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class Sprite;
}

namespace zelmo {

class SpritePoolManager {
public:
    SpritePoolManager();
    ~SpritePoolManager();

    eng::Sprite* getSprite();
    // Ignored unless the sprite is in use.
    void recoverSprite(eng::Sprite* sprite);
    // Forgets every sprite (between battles) and gives back its reference.
    void clear();

    size_t getFreeCount() const { return pool_.freeCount(); }
    size_t getInUseCount() const { return pool_.inUseCount(); }

private:
    ObjectPool<eng::Sprite> pool_;
};

}  // namespace zelmo
