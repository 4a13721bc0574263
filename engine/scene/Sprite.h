#pragma once
// A textured quad. Headless: it keeps its texture, rectangle, flags and blend function; its
// content size is the rectangle's size.
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    Sprite() = default;
    static Sprite* create();
    // Through the director's texture cache; a file that cannot be read gives the cache's
    // placeholder texture (the cache logs it).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache; an unknown name gives its placeholder frame (logged).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    virtual void setTexture(Texture2D* texture);
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame last set (retained), or null.
    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame == spriteFrame_; }
    // The texture or frame name the sprite was made from, for tests and logs.
    const std::string& getResourceName() const { return resourceName_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The batch node that draws this sprite, or null.
    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    virtual void setBatchNode(SpriteBatchNode* batch) { batchNode_ = batch; }

protected:
    // First: leaving the batch reads it with the node's last fields.
    SpriteBatchNode* batchNode_ = nullptr;
    Texture2D* texture_ = nullptr;
    SpriteFrame* spriteFrame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string resourceName_;
};

}  // namespace eng
