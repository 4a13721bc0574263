/*
 * Runs actions by counting steps instead of adding up time. The base step() advances stepped_,
 * turns it into a progress from 0 to 1 and passes that to the derived update(), which moves a
 * node, shakes it or fills a progress bar; isDone() compares the same counter with frames_.
 * startWithTarget() resets the counter for a new run.
 */
#include "weapons/FrameBasedAction.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace zelmo {

namespace {

constexpr float kFramesPerSecond = 60.f;
// What a count below 1 divides by, so progress is 0 or capped at 1 and never NaN.
constexpr float kTinyFrames = 1.1920929e-7f;

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The frame contract (see the header).

bool FrameBasedAction::initWithDuration(int frames) {
    frames_ = frames;
    stepped_ = 0;
    firstStep_ = true;
    // 90 frames last 1.5 s. A negative count gives 0 here, but frames_ keeps it as it is, which
    // DynamicMoveBy needs for its -1.
    duration_ = static_cast<float>(std::max(frames, 0)) / kFramesPerSecond;
    return true;
}

void FrameBasedAction::startWithTarget(eng::Node* target) {
    eng::FiniteTimeAction::startWithTarget(target);
    stepped_ = 0;
    firstStep_ = true;
}

// Two frames take three steps: progress 0, 0.5 and 1, with stepped_ at 0, 1 and 2.
void FrameBasedAction::step(float) {
    if (firstStep_) firstStep_ = false;
    else ++stepped_;
    const float frames = frames_ < 1 ? kTinyFrames : static_cast<float>(frames_);
    update(std::min(static_cast<float>(stepped_) / frames, 1.f));
}

void FrameBasedAction::update(float) {}

bool FrameBasedAction::isDone() const { return stepped_ >= frames_; }

// ---------------------------------------------------------------------------------------------

FrameDelay* FrameDelay::create(int frames) {
    auto* a = new FrameDelay();
    a->initWithDuration(frames);
    return autoreleased(a);
}

void FrameDelay::update(float) {}

eng::Action* afterFrames(eng::Node* node, int frames, std::function<void()> work) {
    if (!node) return nullptr;
    return node->runAction(
        eng::Sequence::create(FrameDelay::create(frames), eng::CallFunc::create(std::move(work)), nullptr));
}

// ---------------------------------------------------------------------------------------------

DynamicMoveBy* DynamicMoveBy::create(int frames, const eng::Vec2& offset) {
    auto* a = new DynamicMoveBy();
    a->initWithDuration(frames);
    a->offset_ = offset;
    return autoreleased(a);
}

// stepped_ stands still for -1. A counted move of 10 frames updates 11 times, so an offset of (2,
// 0) shifts the target by 22.
void DynamicMoveBy::step(float dt) {
    if (frames_ == -1) update(0.f);
    else FrameBasedAction::step(dt);
}

void DynamicMoveBy::update(float) {
    if (target_) target_->setPosition(target_->getPosition() + offset_);
}

// Without the -1 test the base would find 0 >= -1 and end the endless move at once.
bool DynamicMoveBy::isDone() const { return frames_ != -1 && FrameBasedAction::isDone(); }

// ---------------------------------------------------------------------------------------------

DynamicMoveTo* DynamicMoveTo::create(int frames, const eng::Vec2& point) {
    auto* a = new DynamicMoveTo();
    a->initWithDuration(std::max(frames, 1));
    a->end_ = point;
    return autoreleased(a);
}

void DynamicMoveTo::startWithTarget(eng::Node* target) {
    FrameBasedAction::startWithTarget(target);
    // Must follow the base call, which sets the flag. From x 10 to 40 in 3 frames each step adds
    // 10; an uncounted first step would make four updates and end at 50.
    firstStep_ = false;
    start_ = target ? target->getPosition() : eng::Vec2();
    step_ = (end_ - start_) / static_cast<float>(frames_);
}

void DynamicMoveTo::update(float) {
    if (!target_) return;
    const eng::Vec2 p = target_->getPosition();
    target_->setPosition(eng::Vec2(p.x + step_.x, p.y + step_.y));
}

// ---------------------------------------------------------------------------------------------

ShakeScreen* ShakeScreen::create(int frames, int period, int amplitude) {
    auto* a = new ShakeScreen();
    a->initWithDuration(frames);
    a->period_ = std::max(period, 1);
    a->amplitude_ = amplitude;
    return autoreleased(a);
}

void ShakeScreen::update(float) {
    if (!target_) return;
    // Period 3 and amplitude 5 give x 0 for stepped 0 to 2, then 5, 0 and -5 for three frames
    // each, and then start over.
    const int i = (stepped_ / period_) % 4;
    target_->setPositionX(static_cast<float>(amplitude_ * positionXs[i]));
}

void ShakeScreen::stop() {
    if (target_) target_->setPositionX(0.f);
    FrameBasedAction::stop();
}

void ShakeScreen::removedUnfinished() {
    if (target_) target_->setPositionX(0.f);
}

// ---------------------------------------------------------------------------------------------

FBProgressFromTo* FBProgressFromTo::create(int frames, float from, float to, eng::CallFunc* callback) {
    auto* a = new FBProgressFromTo();
    a->initWithDuration(frames);
    a->from_ = from;
    a->to_ = to;
    a->callback_ = callback;
    // Keeps the callback alive until the last step; the destructor gives the reference back.
    eng::safeRetain(callback);
    return autoreleased(a);
}

FBProgressFromTo::~FBProgressFromTo() { eng::safeRelease(callback_); }

void FBProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<eng::ProgressTimer*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
    // step() counts before it updates, so the update with progress 1 already finds the action
    // done. The callback runs even when the target is no progress timer.
    if (callback_ && isDone()) callback_->execute();
}

}  // namespace zelmo
