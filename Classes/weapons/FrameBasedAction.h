#pragma once
// Actions whose length is a number of frames: each step advances one frame whatever the time
// step, so battle movement and timing stay in step with the frame-counted bullet scripts and
// stop exactly when the clock that runs their target stops.
//
// The frame contract, run by an action manager:
//   - startWithTarget: stepped = 0 and the next step is the first one;
//   - the first step applies progress 0 and counts nothing; every later step counts a frame;
//   - each step calls update(min(stepped / frames, 1)) (frames below 1 divide by FLT_EPSILON);
//   - done once stepped >= frames.
// So an action of n frames (n >= 1) calls update n + 1 times (0, 1/n ... 1) and is done after
// its (n + 1)-th step; one of 0 frames calls update(0) once and is done.
//
// Inside the engine's composites (Sequence, Spawn, Repeat) the composite drives update by time
// instead, and the action lasts its duration of frames / 60 s, exactly as a DelayTime of that
// length does (engine/actions/ActionInterval.h).
#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace eng {
class CallFunc;
class Node;
}  // namespace eng

namespace zelmo {

class FrameBasedAction : public eng::FiniteTimeAction {
public:
    // Frames set, nothing stepped, duration frames / 60 s (0 for a negative count).
    bool initWithDuration(int frames);

    int getFrames() const { return frames_; }
    int getStepped() const { return stepped_; }

    bool isDone() const override;
    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    void update(float t) override;

protected:
    int frames_ = 0;
    int stepped_ = 0;
    bool firstStep_ = true;
};

// Waits its frames.
class FrameDelay : public FrameBasedAction {
public:
    static FrameDelay* create(int frames);
    void update(float t) override;
};

// The one way to do something a number of frames from now: runs on the node a sequence of a
// FrameDelay of `frames` and then `work`, so the work waits frames / 60 s of the node's clock (the
// battle clock for a battle node: a paused battle holds it back) and runs in that clock's action
// step. It belongs to the node: stopping the node's actions or cleaning the node up drops it
// unrun. Answers the running action (to tag it), or null without a node.
eng::Action* afterFrames(eng::Node* node, int frames, std::function<void()> work);

// Adds the offset to the target's position at every step, the starting step included; with
// frames -1 it never ends (stopped from outside).
class DynamicMoveBy : public FrameBasedAction {
public:
    static DynamicMoveBy* create(int frames, const eng::Vec2& offset);
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;

private:
    eng::Vec2 offset_;
};

// Moves the target to the point in its frames (at least 1) with a constant step; the first
// step already counts as frame 1, and moves made by others in between remain.
class DynamicMoveTo : public FrameBasedAction {
public:
    static DynamicMoveTo* create(int frames, const eng::Vec2& point);
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    eng::Vec2 end_;
    eng::Vec2 start_;
    eng::Vec2 step_;
};

// Sets the target's x to amplitude x positionXs[(stepped / period) mod 4] at every step, and
// puts x back to 0 when it ends or is removed early (a new shake replacing it included).
class ShakeScreen : public FrameBasedAction {
public:
    static constexpr int positionXs[4] = {0, 1, 0, -1};

    // A period below 1 counts as 1.
    static ShakeScreen* create(int frames, int period, int amplitude);
    void update(float t) override;
    void stop() override;
    void removedUnfinished() override;

private:
    int period_ = 1;
    int amplitude_ = 0;
};

// Animates an engine progress timer's percentage from -> to, then runs the callback in the
// step that reaches `to`.
class FBProgressFromTo : public FrameBasedAction {
public:
    static FBProgressFromTo* create(int frames, float from, float to, eng::CallFunc* callback);
    ~FBProgressFromTo() override;
    void update(float t) override;

private:
    float from_ = 0.f;
    float to_ = 0.f;
    eng::CallFunc* callback_ = nullptr;  // retained
};

}  // namespace zelmo
