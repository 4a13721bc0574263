#pragma once
// The frame-counted easing a bullet-script rule starts: moves one numbered property of its
// target (a PropEasingDelegate) from its value at the start to the target value.
#include "weapons/BulletScriptM.h"
#include "weapons/FrameBasedAction.h"

namespace zelmo {

class PropEasingDelegate;

class PropEasing : public FrameBasedAction {
public:
    static PropEasing* create(int duration, int group, int prop, float target, PropEasingKind easing);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

    // Progress t in [0, 1] as the easing shapes it.
    static float ease(PropEasingKind easing, float t);

private:
    PropEasingDelegate* delegate_ = nullptr;
    int group_ = 0;
    int prop_ = 0;
    float start_ = 0.f;
    float end_ = 0.f;
    PropEasingKind easing_ = PropEasingKind::Linear;
    float difference_ = 0.f;
};

}  // namespace zelmo
