#pragma once
// Base of every action: something an action manager steps once a frame on a target node.
#include <climits>

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Tag of an action that was never given one. It is not -1, so -1 (and every other int)
    // is an ordinary tag: stopActionByTag(-1) never reaches untagged actions.
    static constexpr int INVALID_TAG = INT_MIN;

    ~Action() override = default;

    // Called by the action manager when the action is added; subclasses read their start state here.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes; the target is forgotten.
    virtual void stop();
    // Called instead of stop() when the action is removed before it finished (stopActionByTag,
    // stopAllActions, the target going away, when this may run inside the target's destructor).
    // Removal only forgets an action, so this does nothing by default; an action whose effect
    // must not outlive it (a screen shake) undoes it here.
    virtual void removedUnfinished() {}
    // Advances by the frame's dt (seconds). Called once a frame by the action manager.
    virtual void step(float dt);
    // Applies progress t in [0, 1]. Composite actions drive their children through this.
    virtual void update(float t);
    virtual bool isDone() const;
    // A fresh copy that can run on its own; null for actions that cannot be copied.
    virtual Action* clone() const { return nullptr; }
    // The action that undoes this one; null when there is none.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    unsigned getFlags() const { return flags_; }
    void setFlags(unsigned flags) { flags_ = flags; }

protected:
    Action() = default;

    Node* originalTarget_ = nullptr;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
    unsigned flags_ = 0;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Takes the length anew from the parts (sequences, spawns and eases) after they were given
    // new values, so an action made once can run again with other lengths. Others keep theirs.
    virtual void refreshDuration() {}

protected:
    float duration_ = 0.f;
};

// Runs an inner action at a multiple of the frame's time.
class Speed : public Action {
public:
    static Speed* create(Action* inner, float speed);
    bool initWithAction(Action* inner, float speed);
    ~Speed() override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;

protected:
    Action* inner_ = nullptr;
    float speed_ = 1.f;
};

}  // namespace eng
