/*
 * Gives actions their do-nothing defaults, and wraps an inner action so that it runs on scaled
 * time: with a speed of 2, a frame of 0.5 s reaches it as a step of 1 s.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const {
    // Finished from the start, so a subclass that needs time must override this.
    return true;
}

Speed* Speed::create(Action* inner, float speed) {
    auto* s = new Speed();
    if (s->initWithAction(inner, speed)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Speed::initWithAction(Action* inner, float speed) {
    if (!inner) {
        ENG_LOGE("Speed: null inner action");
        return false;
    }
    // Taken only after the null check; the destructor gives this reference back.
    inner->retain();
    inner_ = inner;
    speed_ = speed;
    return true;
}

Speed::~Speed() {
    safeRelease(inner_);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    inner_->step(dt * speed_);
}

bool Speed::isDone() const {
    return inner_->isDone();
}

Speed* Speed::clone() const {
    Action* c = inner_->clone();
    return c ? create(c, speed_) : nullptr;
}

}  // namespace eng
