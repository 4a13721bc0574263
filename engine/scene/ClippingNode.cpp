/*
 * Carries the stencil through the same lifecycle as this node. The stencil is held apart from the
 * children, so each enter and exit call is passed on by hand: after the base class on the way in,
 * before it on the way out.
 */
#include "engine/scene/ClippingNode.h"

namespace eng {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init()) {
        c->setStencil(stencil);
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
}

bool ClippingNode::init() {
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not make it exit and re-enter.
    if (stencil == stencil_) return;
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    safeRetain(stencil);
    safeRelease(stencil_);
    stencil_ = stencil;
    // A stencil set while this node is running has missed both enter calls, so it gets them here
    // in the usual order.
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

}  // namespace eng
