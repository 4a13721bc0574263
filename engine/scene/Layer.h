/*
 * Declares a node placed by its bottom-left corner and a variant that keeps its colour and opacity
 * in Node's own fields, adding only a blend function.
 */
#pragma once
// A full-window node, and one filled with a colour.
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    LayerColor() = default;
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    // Going through setContentSize marks the transform stale; an unscaled, unrotated layer keeps
    // its bottom-left corner where it was.
    void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
    void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }

protected:
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
