/*
 * Samples the director's window size once, in init(), so that size must be set before create() for
 * the scene to match.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene::Scene() {
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
}

Scene* Scene::create() {
    auto* s = new Scene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
