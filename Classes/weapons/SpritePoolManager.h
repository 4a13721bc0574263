#pragma once
// Plain sprites for the debris of dying enemies.
#include <set>
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace eng {
class Sprite;
}

namespace zelmo {

class SpritePoolManager {
public:
    ~SpritePoolManager();

    eng::Sprite* getSprite();
    void recoverSprite(eng::Sprite* sprite);
    // Forgets every sprite (between battles) and gives back its reference.
    void clear();

    std::vector<eng::Sprite*> freeSprites;
    std::set<eng::Sprite*> usedSprites;
};

}  // namespace zelmo
