#include "zelmoCore/ui/UITeachLayerBase.h"

#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "zelmoCore/ui/TeachManager.h"

UITeachLayerBase::UITeachLayerBase() {
    setNames("teach", "teach");
    setName("teach");
    setAnchorPoint(eng::Vec2(0, 0));
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    setPosition(eng::Director::getInstance()->getVisibleOrigin());
    stencil_ = eng::Node::create();
    clipping_ = eng::ClippingNode::create(stencil_);
    clipping_->setInverted(true);
    clipping_->setAlphaThreshold(0.5f);
    addChild(clipping_);
    setSwallowTouches(true);
}

void UITeachLayerBase::onEnter() {
    UIBase::onEnter();
    scheduleUpdate();
}

void UITeachLayerBase::onExit() {
    unscheduleUpdate();
    UIBase::onExit();
}

void UITeachLayerBase::update(float dt) {
    // The step's update sees the count of frames before this one.
    retain();
    stepReset_ = false;
    TeachManager::getInstance()->onUpdate(this, dt);
    // A step that began inside the update starts counting from 0 on the next frame.
    if (!stepReset_) ++stepFrames_;
    release();
}

// The whole screen is the overlay's: whether a touch is claimed is the step kind's choice.
bool UITeachLayerBase::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isShownInTree()) return false;
    return TeachManager::getInstance()->onTouchBegan(this, touch, event);
}

void UITeachLayerBase::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    TeachManager::getInstance()->onTouchMoved(this, touch, event);
}

void UITeachLayerBase::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    TeachManager::getInstance()->onTouchEnded(this, touch, event);
}

void UITeachLayerBase::onTouchCancelled(eng::Touch*, eng::Event*) {}
