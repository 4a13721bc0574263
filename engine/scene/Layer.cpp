/*
 * Builds nodes that take the director's window size by default and come back autoreleased, so a
 * caller keeps one by retaining it or adding it to a parent.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer::Layer() {
    // Written without the setters: toParentDirty_ starts true, so the first transform picks both
    // up. A 200x100 layer at (0, 0) scaled by 0.5 shrinks about (100, 50), its corner landing on
    // (50, 25).
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
}

Layer* Layer::create() {
    auto* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    const Size s = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // No parent's share is mixed in here; a cascading parent applies its own when this node is
    // added.
    realColor_ = displayedColor_ = Color3B(color.r, color.g, color.b);
    realOpacity_ = displayedOpacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

}  // namespace eng
