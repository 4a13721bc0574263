/*
 * Holds the shared services and advances the game one frame at a time. A frame runs the scheduled
 * updates, makes a pending scene change, visits the running scene and then drains the auto-release
 * pool. replaceScene only notes the new scene while another is running, so the old one is not torn
 * down in the middle of its own update. The first scene is entered at once.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#if __has_include("engine/renderer/TextureCache.h")
#include "engine/renderer/TextureCache.h"
#define ENG_HAS_TEXTURE_CACHE 1
#endif

namespace eng {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() {
    return g_director != nullptr;
}

void Director::destroyInstance() {
    Director* d = g_director;
    if (!d) return;
    // The pointer is cleared after the delete, so getInstance called during teardown returns this
    // object instead of creating a second one.
    delete d;
    g_director = nullptr;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    eventDispatcher_ = new EventDispatcher();
    // The action manager runs before every update of the director's scheduler.
    ActionManager* am = actionManager_;
    scheduler_->scheduleUpdate(am, Scheduler::PRIORITY_SYSTEM, false, [am](float dt) { am->update(dt); });
}

Director::~Director() {
    // The scenes leave first, while the scheduler, the action manager and the dispatcher they may
    // use still exist.
    end();
    AutoreleasePool::current().clear();
    safeRelease(view_);
    view_ = nullptr;
#ifdef ENG_HAS_TEXTURE_CACHE
    safeRelease(textureCache_);
#endif
    textureCache_ = nullptr;
    if (scheduler_) {
        // Unrun work goes now, not with the last node that holds the scheduler: it may hold
        // those very nodes.
        scheduler_->removeAllFunctionsToBePerformedInMainThread();
        // The scheduled callback holds a bare pointer to the action manager, and another holder
        // may keep the scheduler alive, so the callback must go before the manager is released.
        scheduler_->unscheduleUpdate(actionManager_);
        scheduler_->release();
    }
    safeRelease(actionManager_);
    safeRelease(eventDispatcher_);
    scheduler_ = nullptr;
    actionManager_ = nullptr;
    eventDispatcher_ = nullptr;
}

// Moves the action manager's update to the new scheduler. Other work scheduled on the old one is
// not carried over.
void Director::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler->retain();
    ActionManager* am = actionManager_;
    if (scheduler_) {
        scheduler_->unscheduleUpdate(am);
        scheduler_->release();
    }
    scheduler_ = scheduler;
    if (am)
        scheduler_->scheduleUpdate(am, Scheduler::PRIORITY_SYSTEM, false, [am](float dt) { am->update(dt); });
}

void Director::setActionManager(ActionManager* manager) {
    if (!manager || manager == actionManager_) return;
    manager->retain();
    if (actionManager_) {
        scheduler_->unscheduleUpdate(actionManager_);
        actionManager_->release();
    }
    actionManager_ = manager;
    scheduler_->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false,
                               [manager](float dt) { manager->update(dt); });
}

// Created on first request. In a build without the texture cache header the result is null.
TextureCache* Director::getTextureCache() {
#ifdef ENG_HAS_TEXTURE_CACHE
    if (!textureCache_) textureCache_ = new TextureCache();
#endif
    return textureCache_;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    // Retained before the old view is released, in case that view holds the last other reference
    // to the new one.
    safeRetain(view);
    safeRelease(view_);
    view_ = view;
}

Size Director::getWinSize() const {
    if (!view_) return Size::ZERO;
    if (view_->getResolutionPolicy() == ResolutionPolicy::UNKNOWN) return view_->getFrameSize();
    return view_->getDesignResolutionSize();
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setAnimationInterval(float interval) {
    if (interval <= 0.f) {
        ENG_LOGW("Director::setAnimationInterval: %f ignored", static_cast<double>(interval));
        return;
    }
    animationInterval_ = interval;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE("Director::runWithScene: null scene");
        return;
    }
    if (runningScene_) {
        ENG_LOGW("Director::runWithScene: a scene is running already; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    ++sceneTakeOvers_;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE("Director::replaceScene: null scene");
        return;
    }
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == runningScene_) {
        ENG_LOGW("Director::replaceScene: the scene is already running");
        return;
    }
    setNextScene(scene);
}

// Keeps one reference to the pending scene. The last request before the switch wins, and a scene
// it displaces is released without being entered.
void Director::setNextScene(Scene* scene) {
    if (scene == nextScene_) return;
    safeRetain(scene);
    safeRelease(nextScene_);
    nextScene_ = scene;
}

// From scene A to B directly, A gets its three exit calls, then B gets both enter calls. Through a
// fade, A to the fade calls only the fade's onEnter. When the finished fade gives way to B, the
// fade gets onExit and cleanup, and B gets just onEnterTransitionDidFinish. Either way the
// take-over count rises once.
void Director::switchToNextScene() {
    Scene* next = nextScene_;
    // Cleared before any scene callback runs, so a replaceScene made from onEnter or onExit is
    // kept as a new request for the next frame.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    const bool nextIsTransition = dynamic_cast<TransitionFade*>(next) != nullptr;
    auto* oldTransition = dynamic_cast<TransitionFade*>(old);
    // A finished transition hands over its incoming scene, which is running already.
    const bool handedOver =
        oldTransition && oldTransition->isFinished() && oldTransition->getInScene() == next;
    runningScene_ = next;  // takes over the reference of nextScene_
    if (old && !nextIsTransition) {
        if (!handedOver) old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // A transition keeps the old scene running until it ends; it holds its own reference.
    if (!handedOver) next->onEnter();
    if (!nextIsTransition) {
        next->onEnterTransitionDidFinish();
        ++sceneTakeOvers_;
    }
    safeRelease(old);
}

// While paused, the updates stop and time stands still, but scene changes, visits, the pool and
// the frame number go on: 60 paused frames add 60 to the number and 0 to the total time. With
// animation stopped nothing runs, not even the drain.
void Director::stepFrame(float dt) {
    if (!animating_) return;
    deltaTime_ = paused_ ? 0.f : dt;
    if (!paused_) scheduler_->update(deltaTime_);
    // Placed between update and visit, so the new scene is visited in the same frame.
    if (nextScene_) switchToNextScene();
    if (runningScene_) runningScene_->visit();
    AutoreleasePool::current().clear();
    totalTime_ += deltaTime_;
    ++frameNumber_;
}

void Director::end() {
    if (nextScene_) {
        // The pending scene was not entered from here, so it is released without exit calls.
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* s = runningScene_;
        // Cleared first, so a nested call to end from the exit callbacks does not exit and release
        // the scene twice.
        runningScene_ = nullptr;
        s->onExitTransitionDidStart();
        s->onExit();
        s->cleanup();
        s->release();
    }
}

}  // namespace eng
