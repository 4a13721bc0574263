#pragma once
// A rectangle of a texture that a sprite shows: its place in the texture (possibly rotated by
// 90 degrees in the sheet), its offset from the centre of the untrimmed image and the untrimmed
// size.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Through the director's texture cache; a missing file gives a placeholder texture.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    // In points and pixels (equal: the content scale factor is 1).
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool r) { rotated_ = r; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& o) { offset_ = o; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& s) { originalSize_ = s; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }

    // Retained.
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return textureFilename_; }
    void setTextureFilename(const std::string& f) { textureFilename_ = f; }

    // True for the stand-in handed out for a frame that does not exist.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string textureFilename_;
    bool placeholder_ = false;
};

}  // namespace eng
