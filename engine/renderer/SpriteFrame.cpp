/*
 * Builds frames that hold a counted reference to their texture. The `create` overloads fetch the
 * texture from the director's cache and pass through `createWithTexture` and `initWithTexture`,
 * which fill in the geometry; the result is autoreleased, so a caller that keeps it must retain
 * it.
 */
#include "engine/renderer/SpriteFrame.h"

#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    // With only a rectangle the frame counts as untrimmed: no rotation, zero offset, original size
    // equal to the rectangle's.
    return create(filename, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(filename);
    SpriteFrame* f = createWithTexture(tex, rect, rotated, offset, originalSize);
    // Replaces the path `initWithTexture` took from the texture with the name that was asked for.
    if (f) f->textureFilename_ = filename;
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->initWithTexture(texture, rect, rotated, offset, originalSize);
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    if (texture && textureFilename_.empty()) textureFilename_ = texture->getPath();
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Retain comes before release, so a texture kept alive only through the old one is not freed
    // in between.
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* f = new SpriteFrame();
    f->initWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
    // Copied after init, which fills an empty name from the texture's path; the texture itself is
    // shared, not duplicated.
    f->textureFilename_ = textureFilename_;
    f->placeholder_ = placeholder_;
    f->autorelease();
    return f;
}

}  // namespace eng
