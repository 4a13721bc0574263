/*
 * Declares one-shot actions: function calls, visibility changes, placement, removal and flipping.
 * They keep the default length of 0, so a sequence runs them as soon as it reaches them and goes
 * straight on to the next child. Each subclass puts its effect in update() and ignores the
 * progress value.
 */
#pragma once
// Actions that do their work in one step.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Applies update(1) once; done afterwards.
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    // Only step() sets this. Composites call update() directly and go by the length, so the flag
    // stays false there.
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Runs the function (also usable outside an action manager).
    virtual void execute();
    void update(float t) override;
    // The copy gets its own copy of the function object, including what it captured by value.
    CallFunc* clone() const override { return create(fn_); }
    // A call has no opposite, so a reversed sequence makes the same call at its mirrored place.
    CallFunc* reverse() const override { return create(fn_); }

protected:
    std::function<void()> fn_;
};

// A call with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void execute() override;
    CallFuncN* clone() const override { return create(fnN_); }

protected:
    std::function<void(Node*)> fnN_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    // The opposite action, not a restore: it hides the node even if it was visible before Show
    // ran.
    Action* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    Action* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
};

// The old position is not kept, so there is no reverse, and reversing a sequence that holds this
// returns null.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);
    void update(float t) override;
    Place* clone() const override { return create(pos_); }

protected:
    Vec2 pos_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    bool cleanup_ = true;
};

// Flips a sprite target; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    void update(float t) override;
    FlipX* clone() const override { return create(flipped_); }
    // Sets the opposite flag, whatever the sprite's state was before the first flip.
    FlipX* reverse() const override { return create(!flipped_); }

protected:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    void update(float t) override;
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }

protected:
    bool flipped_ = false;
};

}  // namespace eng
