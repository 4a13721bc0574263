/*
 * Keeps one counted reference to the sprite whose progress is shown and takes its content size
 * from it; a null sprite is accepted and gives zero size.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ProgressTimer::~ProgressTimer() {
    safeRelease(sprite_);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retained first, in case the old sprite holds the last reference to the new one.
    safeRetain(sprite);
    safeRelease(sprite_);
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = percentage >= 0.f ? std::min(percentage, 100.f) : 0.f;  // NaN reads as 0
}

}  // namespace eng
