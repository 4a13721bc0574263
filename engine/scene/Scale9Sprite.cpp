/*
 * Wraps a source sprite that it retains but does not add as a child, and records the insets and
 * size of a nine-patch. The file and frame factories make a source and pass it through finish()
 * and initWithSprite() to updateWithSprite(), where the reference, original size, insets and
 * content size are set together. Later frame changes use the same last step.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
// Takes ownership of s: it comes back autoreleased, or is deleted when the source could not be
// made.
Scale9Sprite* finish(Scale9Sprite* s, Sprite* source, const Rect& insets) {
    if (!source || !s->initWithSprite(source, insets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return finish(new Scale9Sprite(), Sprite::create(file), Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return finish(new Scale9Sprite(), Sprite::create(file, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return finish(new Scale9Sprite(), frame ? Sprite::createWithSpriteFrame(frame) : nullptr, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return finish(new Scale9Sprite(), Sprite::createWithSpriteFrameName(name), capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    safeRelease(sprite_);
}

bool Scale9Sprite::init() {
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    cascadeColor_ = true;
    cascadeOpacity_ = true;
    return true;
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& capInsets) {
    init();
    return updateWithSprite(sprite, sprite ? sprite->getTextureRect() : Rect::ZERO,
                            sprite && sprite->isTextureRectRotated(), capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool, const Rect& capInsets) {
    // The same sprite may be passed again, so releasing first could destroy it.
    safeRetain(sprite);
    safeRelease(sprite_);
    sprite_ = sprite;
    originalSize_ = sprite ? sprite->getContentSize() : rect.size;
    // For a 90 by 60 source, zero insets end up as Rect(30, 20, 30, 20); a source of zero width
    // keeps them zero.
    capInsets_ = capInsets;
    // An empty inset rectangle means "centre third", as designers expect.
    if (capInsets_.equals(Rect::ZERO) && originalSize_.width > 0.f)
        capInsets_ = Rect(originalSize_.width / 3.f, originalSize_.height / 3.f, originalSize_.width / 3.f,
                          originalSize_.height / 3.f);
    setContentSize(originalSize_);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Sprite* s = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!s) {
        ENG_LOGE("Scale9Sprite: null sprite frame");
        return;
    }
    // updateWithSprite() resets the content size to the new source's, so a preferred size set
    // earlier is put back. A zero width counts as unset.
    const Size keep = contentSize_;
    updateWithSprite(s, s->getTextureRect(), s->isTextureRectRotated(), capInsets);
    if (keep.width > 0.f) setContentSize(keep);
}

}  // namespace eng
