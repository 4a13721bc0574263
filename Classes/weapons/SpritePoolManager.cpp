/*
 * Passes its work on to one ObjectPool and supplies only the maker of new sprites, a bare
 * Sprite::create without an image.
 */
#include "weapons/SpritePoolManager.h"

#include "engine/scene/Sprite.h"

namespace zelmo {

// Defined here, where Sprite is a complete type; the header only declares it.
SpritePoolManager::SpritePoolManager() = default;
SpritePoolManager::~SpritePoolManager() = default;

void SpritePoolManager::clear() {
    pool_.clear();
}

eng::Sprite* SpritePoolManager::getSprite() {
    return pool_.take([] { return eng::Sprite::create(); });
}

void SpritePoolManager::recoverSprite(eng::Sprite* sprite) {
    pool_.recover(sprite);
}

}  // namespace zelmo
