/*
 * Runs a scene change as a scene of its own, with a colour layer whose opacity rises and falls
 * over the two scenes. Its onEnter starts the incoming scene hidden and queues the whole timeline
 * on the cover; at the midpoint the visibility swaps, and at the end the director is asked for the
 * incoming scene. Both scenes are retained until destruction but are not added as children here,
 * so their enter and exit calls are passed on by hand.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        ENG_LOGE("TransitionFade: null scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration;
    color_ = color;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = Director::getInstance()->getRunningScene();
    if (outScene_ == scene) {
        ENG_LOGE("TransitionFade: the incoming scene is the running scene");
        inScene_->release();
        // outScene_ is not retained yet, so both pointers are cleared to keep the destructor from
        // releasing what is not held.
        inScene_ = nullptr;
        outScene_ = nullptr;
        return false;
    }
    safeRetain(outScene_);
    return true;
}

TransitionFade::~TransitionFade() {
    safeRelease(inScene_);
    safeRelease(outScene_);
}

uint8_t TransitionFade::getCoverOpacity() const {
    return cover_ ? cover_->getOpacity() : 0;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    inScene_->setVisible(false);

    cover_ = LayerColor::create(Color4B(color_, 0));
    addChild(cover_, 2);
    // With a duration of 1 the swap comes at 0.5, when the cover is opaque and hides it.
    const float half = duration_ / 2.f;
    cover_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                       FadeOut::create(half), CallFunc::create([this] { finish(); }),
                                       nullptr));
}

void TransitionFade::hideOutShowIn() {
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionFade::finish() {
    // Set before the switch is asked for, so that onExit leaves the incoming scene running.
    finished_ = true;
    Director::getInstance()->setNextScene(inScene_);
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    // Interrupted by another scene change: the incoming scene leaves too.
    if (!finished_ && inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
}

}  // namespace eng
