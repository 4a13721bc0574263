#pragma once
// A horizontal bar that reveals a sprite from its left edge: the sprite sits in a clipping
// window whose width follows the percentage. Centred on its own position.
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class DrawNode;
class Sprite;
}  // namespace eng

namespace zelmo {

class HLProgressTimer : public eng::Node {
public:
    // Null (and a log line) without a sprite.
    static HLProgressTimer* create(eng::Sprite* sprite);

    virtual float getPercentage() const { return m_percentage; }
    // The window becomes percentage / 100 of the full width; its height stays.
    virtual void setPercentage(float percentage);

    // The clipping window's current size; starts at the full size.
    eng::Size getViewSize() const { return m_viewSize; }
    eng::Sprite* getSprite() const { return m_sprite; }

protected:
    HLProgressTimer() = default;
    bool initWithSprite(eng::Sprite* sprite);

private:
    void setViewSize(const eng::Size& size);

    float m_percentage = 0.f;
    eng::ClippingNode* m_view = nullptr;  // child of the bar
    eng::DrawNode* m_window = nullptr;    // the view's stencil
    eng::Size m_size;                     // the sprite's size plus 2 each way
    eng::Sprite* m_sprite = nullptr;      // content of the view
    eng::Size m_viewSize;
};

}  // namespace zelmo
