/*
 * Moves one numbered property of a node over time: the start records the property's present value
 * and its distance to the target value, and each progress update writes the eased point between
 * them through the delegate interface.
 */
#include "weapons/PropEasing.h"

#include "engine/scene/Node.h"
#include "weapons/PropEasingDelegate.h"

namespace zelmo {

PropEasing* PropEasing::create(int duration, int group, int prop, float target, PropEasingKind easing) {
    auto* a = new PropEasing();
    a->initWithDuration(duration);
    a->group_ = group;
    a->prop_ = prop;
    a->end_ = target;
    a->easing_ = easing;
    a->autorelease();
    return a;
}

void PropEasing::startWithTarget(eng::Node* target) {
    FrameBasedAction::startWithTarget(target);
    // The cast gives null for a node that is no PropEasingDelegate; start_ is then 0 and update
    // writes nothing.
    delegate_ = dynamic_cast<PropEasingDelegate*>(target);
    start_ = delegate_ ? delegate_->getProp(group_, prop_) : 0.f;
    difference_ = end_ - start_;
}

float PropEasing::ease(PropEasingKind easing, float t) {
    if (easing != PropEasingKind::EaseInOut) return t;
    // Quadratic in and out: u = 2t, u^2 / 2 for the first half, 1 - (2 - u)^2 / 2 after.
    const float u = 2.f * t;
    return u < 1.f ? u * u / 2.f : 1.f - (2.f - u) * (2.f - u) / 2.f;
}

void PropEasing::update(float t) {
    if (delegate_) delegate_->setProp(group_, prop_, start_ + ease(easing_, t) * difference_, eng::Vec2());
}

}  // namespace zelmo
