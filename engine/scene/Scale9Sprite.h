#pragma once
// A nine-patch sprite: the cap insets stay unscaled when the preferred size changes. Headless:
// it keeps the source sprite, insets and preferred size (its content size).
#include <string>

#include "engine/scene/Sprite.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;
    bool init() override;
    bool initWithSprite(Sprite* sprite, const Rect& capInsets);

    // The insets measured from the source's edges (left, bottom, width and height of the centre).
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float v) { capInsets_.origin.x = v; }
    void setInsetTop(float v) { insetTop_ = v; }
    void setInsetRight(float v) { insetRight_ = v; }
    void setInsetBottom(float v) { capInsets_.origin.y = v; }
    void setPreferredSize(const Size& s) { setContentSize(s); }
    const Size& getPreferredSize() const { return contentSize_; }
    const Size& getOriginalSize() const { return originalSize_; }
    Sprite* getSprite() const { return sprite_; }
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);

protected:
    Sprite* sprite_ = nullptr;
    Rect capInsets_;
    float insetTop_ = 0.f, insetRight_ = 0.f;
    Size originalSize_;
};

}  // namespace eng
