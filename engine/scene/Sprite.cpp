/*
 * Creates sprites and keeps texture, frame, texture rectangle and content size in step. File and
 * name lookups go through the shared caches, then meet in initWithTexture() and setTextureRect(),
 * which sets the content size. Texture and frame are retained while held and released on
 * replacement or destruction. When one of the renderer headers is absent, loading by file or frame
 * fails with false, while plain and texture-based creation still works, keeping a bare pointer.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"

#if __has_include("engine/renderer/Texture2D.h") &&                                \
                  __has_include("engine/renderer/SpriteFrame.h") &&                \
                                __has_include("engine/renderer/TextureCache.h") && \
                                              __has_include("engine/renderer/SpriteFrameCache.h")
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
// Defined only when all four headers exist, since retaining or querying a texture needs its full
// type.
#define ENG_SPRITE_HAS_TEXTURES 1
#endif

namespace eng {

namespace {
// Each factory runs its initialiser here, so a failed one deletes the half-built sprite and gives
// null. A successful one comes back autoreleased, and the caller must retain it to keep it.
template <typename F>
Sprite* makeSprite(F&& initFn) {
    auto* s = new Sprite();
    if (initFn(*s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite& s) { return s.init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite::~Sprite() {
#ifdef ENG_SPRITE_HAS_TEXTURES
    safeRelease(texture_);
    safeRelease(spriteFrame_);
#endif
}

bool Sprite::init() {
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    init();
#ifdef ENG_SPRITE_HAS_TEXTURES
    if (filename.empty()) {
        ENG_LOGE("Sprite: empty file name");
        return false;
    }
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!tex) {
        ENG_LOGE("Sprite: cannot load '%s'", filename.c_str());
        return false;
    }
    // Recorded only after loading succeeds, so a failure leaves the previous name in place.
    resourceName_ = filename;
    const Size s = tex->getContentSize();
    return initWithTexture(tex, Rect(0.f, 0.f, s.width, s.height), false);
#else
    ENG_LOGE("Sprite: no texture support for '%s'", filename.c_str());
    return false;
#endif
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    // The whole image is loaded first and sets the size; the rectangle then narrows it, so a 256
    // by 256 file with a 32 by 32 rectangle gives a 32 by 32 sprite.
    if (!initWithFile(filename)) return false;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
#ifdef ENG_SPRITE_HAS_TEXTURES
    // A null texture is not a failure: the sprite initialises with an empty rectangle and zero
    // size.
    if (!texture) return initWithTexture(nullptr, Rect::ZERO, false);
    const Size s = texture->getContentSize();
    return initWithTexture(texture, Rect(0.f, 0.f, s.width, s.height), false);
#else
    return initWithTexture(texture, Rect::ZERO, false);
#endif
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    init();
    setTexture(texture);
    rectRotated_ = rotated;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENG_LOGE("Sprite: null sprite frame");
        return false;
    }
#ifdef ENG_SPRITE_HAS_TEXTURES
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Comes second because it replaces the trimmed size with the original one: a 40 by 30
    // rectangle cut from a 64 by 64 image first gives 40 by 30, then 64 by 64.
    setSpriteFrame(frame);
    return true;
#else
    return false;
#endif
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
#ifdef ENG_SPRITE_HAS_TEXTURES
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOGE("Sprite: no sprite frame named '%s'", name.c_str());
        return false;
    }
    resourceName_ = name;
    return initWithSpriteFrame(frame);
#else
    ENG_LOGE("Sprite: no sprite frame named '%s'", name.c_str());
    return false;
#endif
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
#ifdef ENG_SPRITE_HAS_TEXTURES
    safeRetain(texture);
    safeRelease(texture_);
#endif
    texture_ = texture;
}

void Sprite::setTexture(const std::string& filename) {
#ifdef ENG_SPRITE_HAS_TEXTURES
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!tex) {
        ENG_LOGE("Sprite: cannot load '%s'", filename.c_str());
        return;
    }
    resourceName_ = filename;
    setTexture(tex);
    const Size s = tex->getContentSize();
    // The old rectangle belonged to the old image, so it is reset to cover the whole new one.
    setTextureRect(Rect(0.f, 0.f, s.width, s.height));
#else
    ENG_LOGE("Sprite: no texture support for '%s'", filename.c_str());
#endif
}

void Sprite::setTextureRect(const Rect& rect) {
    // Also clears the rotated flag, so a rotated region needs the three-argument form.
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // Overwrites a size set earlier with setContentSize(), so a custom size must be applied after
    // the rectangle.
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current frame in place, and setting the same frame again does no work.
    if (!frame || frame == spriteFrame_) return;
#ifdef ENG_SPRITE_HAS_TEXTURES
    frame->retain();
    safeRelease(spriteFrame_);
    spriteFrame_ = frame;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
#endif
}

void Sprite::setSpriteFrame(const std::string& frameName) {
#ifdef ENG_SPRITE_HAS_TEXTURES
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ENG_LOGE("Sprite: no sprite frame named '%s'", frameName.c_str());
        return;
    }
    // Reached only once the frame is found; an unknown name leaves picture, size and recorded name
    // unchanged.
    resourceName_ = frameName;
    setSpriteFrame(frame);
#else
    ENG_LOGE("Sprite: no sprite frame named '%s'", frameName.c_str());
#endif
}

}  // namespace eng
