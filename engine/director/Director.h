#pragma once
// The director owns the frame: the running scene, the view, the scheduler and action manager,
// the event dispatcher and the texture cache. It is headless: the host (or a test) calls
// stepFrame(dt) once per frame.
//
// stepFrame(dt) runs exactly one frame, in this order:
//   (input is delivered between frames, through the view's entry points)
//   1. the scheduler ticks: its action manager (system priority), then updates by ascending
//      priority (a nested scheduler such as the battle clock, ticked at -100, runs its own
//      action manager and then its targets), then timers, then the posted functions;
//   2. a requested scene replacement takes effect (the old scene leaves, the new one enters);
//   3. the running scene is visited (headless: nothing is drawn);
//   4. the auto-release pool is drained;
//   5. the frame number goes up by one.
// While the animation is stopped stepFrame does nothing.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    // Makes the director on first use.
    static Director* getInstance();
    // True while a director exists; asks without making one.
    static bool hasInstance();
    // Ends the running scenes, drops unrun posted work and frees the director.
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_; }
    // Replaces the scheduler; the action manager is moved onto the new one.
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return actionManager_; }
    void setActionManager(ActionManager* manager);
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    TextureCache* getTextureCache();

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    // In design units: the view's design size (or the frame size without a design resolution).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float f) { contentScaleFactor_ = f; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Seconds per frame; 1/60 by default.
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return animationInterval_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimationRunning() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene: runs at once (enters now).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of the current (or next) frame; the old scene
    // stays alive until then. Without a running scene it behaves as runWithScene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // True while a replacement is waiting for the end of the frame.
    bool isSceneReplacementPending() const { return nextScene_ != nullptr; }
    // Scenes that have taken over as the running scene so far (a fade counts when it hands
    // over to its incoming scene, not when it starts).
    unsigned long long getSceneTakeOvers() const { return sceneTakeOvers_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Exactly one frame; see the order above.
    void stepFrame(float dt);
    // One frame at the animation interval.
    void mainLoop() { stepFrame(animationInterval_); }
    // Frames completed so far.
    unsigned long long getFrameNumber() const { return frameNumber_; }
    // dt of the frame being run (or last run).
    float getDeltaTime() const { return deltaTime_; }
    // Total simulated seconds.
    double getTotalTime() const { return totalTime_; }

    // Tells the running scene to leave and drops it; the next stepFrame does nothing until a
    // new scene runs.
    void end();

    // Called by TransitionFade when it has finished (used internally).
    void setNextScene(Scene* scene);

private:
    Director();
    ~Director();
    void switchToNextScene();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    TextureCache* textureCache_ = nullptr;
    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    float animationInterval_ = 1.f / 60.f;
    float contentScaleFactor_ = 1.f;
    bool animating_ = true;
    bool paused_ = false;
    bool displayStats_ = false;
    float deltaTime_ = 0.f;
    double totalTime_ = 0.0;
    unsigned long long frameNumber_ = 0;
    unsigned long long sceneTakeOvers_ = 0;
};

}  // namespace eng
