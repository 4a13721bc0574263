#pragma once
// The full-screen tutorial overlay: an inverted clipping node whose stencil cuts the highlight
// holes, a frame counter of the current step, a touch lock the step kinds keep, and its own
// one-touch listener that hands touches to the current step kind.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

namespace eng {
class ClippingNode;
}

class UITeachLayerBase : public CreateSimpleT<UITeachLayerBase, UIBase> {
public:
    UITeachLayerBase();

    eng::ClippingNode* getClippingNode() const { return clipping_; }
    eng::Node* getStencil() const { return stencil_; }

    // Frames the current step has run: 0 when it becomes current, +1 after each update.
    int getStepFrameCount() const { return stepFrames_; }
    void resetStepFrameCount() {
        stepFrames_ = 0;
        stepReset_ = true;
    }

    void setTouchCallBackLocked(bool locked) { touchLocked_ = locked; }
    bool isTouchCallBackLocked() const { return touchLocked_; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    bool wantsTouch() const override { return true; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    eng::ClippingNode* clipping_ = nullptr;  // a child
    eng::Node* stencil_ = nullptr;           // held by the clipping node
    int stepFrames_ = 0;
    bool touchLocked_ = false;
    bool stepReset_ = false;  // a new step began during this frame's update
};
