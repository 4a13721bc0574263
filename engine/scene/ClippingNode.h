#pragma once
// Clips its children to a stencil node. Headless: it keeps the stencil, the inverted flag and
// the alpha threshold.
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;

    Node* getStencil() const { return stencil_; }
    // Retained; the stencil enters and leaves with this node.
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }
    // Pixels of the stencil with alpha above this value clip (1 = no alpha test).
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace eng
