#pragma once
// Draws many sprites of one texture in one batch. Headless: it keeps the texture and links its
// sprite children to itself.
#include <string>

#include "engine/scene/Sprite.h"

namespace eng {

class SpriteBatchNode : public Node {
public:
    SpriteBatchNode() = default;
    static constexpr int DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& filename, int capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;
    bool init() override;
    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& filename, int capacity);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;

private:
    bool link(Node* child);
    // A sprite of another texture is told once per batch: bullets are added every frame.
    bool otherTextureTold_ = false;
};

}  // namespace eng
