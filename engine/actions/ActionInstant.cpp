/*
 * Implements actions whose whole effect happens in one update() call. An action manager reaches it
 * through step(), which marks the action done and calls update(1); a composite calls update(1)
 * directly. The factories build, fill in and autorelease the objects.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {
// The setup callback fills in the members before the object is handed out. There is no failure
// path, so the result is never null.
template <typename T, typename F>
T* makeInstant(F&& setup) {
    auto* a = new T();
    setup(*a);
    a->autorelease();
    return a;
}
}  // namespace

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so that the same object can run again.
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), and nothing is touched afterwards: if the update starts this action
    // again, the cleared flag stays cleared.
    done_ = true;
    update(1.f);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeInstant<CallFunc>([&](CallFunc& a) { a.fn_ = std::move(fn); });
}

void CallFunc::execute() {
    if (fn_) fn_();
}

void CallFunc::update(float) {
    execute();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeInstant<CallFuncN>([&](CallFuncN& a) { a.fnN_ = std::move(fn); });
}

void CallFuncN::execute() {
    // The target is null if this runs before startWithTarget() or after stop().
    if (fnN_) fnN_(target_);
}

Show* Show::create() {
    return makeInstant<Show>([](Show&) {});
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Action* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return makeInstant<Hide>([](Hide&) {});
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Action* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return makeInstant<ToggleVisibility>([](ToggleVisibility&) {});
}
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& pos) {
    return makeInstant<Place>([&](Place& a) { a.pos_ = pos; });
}
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeInstant<RemoveSelf>([&](RemoveSelf& a) { a.cleanup_ = cleanup; });
}
void RemoveSelf::update(float) {
    // Kept as the last statement, because removing the node can have wide effects.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

FlipX* FlipX::create(bool flipped) {
    return makeInstant<FlipX>([&](FlipX& a) { a.flipped_ = flipped; });
}
void FlipX::update(float) {
    // The cast gives null for a null target as well as for a node that is not a sprite.
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    return makeInstant<FlipY>([&](FlipY& a) { a.flipped_ = flipped; });
}
void FlipY::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedY(flipped_);
}

}  // namespace eng
