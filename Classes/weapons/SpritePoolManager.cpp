#include "weapons/SpritePoolManager.h"

#include "engine/scene/Sprite.h"

namespace zelmo {

SpritePoolManager::~SpritePoolManager() {
    clear();
}

eng::Sprite* SpritePoolManager::getSprite() {
    eng::Sprite* sprite = nullptr;
    if (!freeSprites.empty()) {
        sprite = freeSprites.back();
        freeSprites.pop_back();
    } else {
        sprite = eng::Sprite::create();
        if (!sprite) return nullptr;
        sprite->retain();  // the pool's reference
    }
    usedSprites.insert(sprite);
    return sprite;
}

void SpritePoolManager::recoverSprite(eng::Sprite* sprite) {
    if (usedSprites.erase(sprite) == 0) return;
    freeSprites.push_back(sprite);
}

void SpritePoolManager::clear() {
    for (eng::Sprite* s : freeSprites) s->release();
    for (eng::Sprite* s : usedSprites) s->release();
    freeSprites.clear();
    usedSprites.clear();
}

}  // namespace zelmo
