/*
 * Turns frame time into progress from 0 to 1 and uses it to drive composites, moves, scales,
 * rotations, paths, colours and progress bars. ActionInterval::step() keeps the clock and calls
 * update(t). Leaf actions read their start state in startWithTarget() and work from it on each
 * update, so starting must come first. Sequence, Spawn and Repeat split t among their children and
 * start, update and stop them directly, without step(); RepeatForever instead steps its inner
 * action, which keeps its own clock. The create() functions return autoreleased objects, or null
 * when init fails.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace eng {

namespace {

// Shared end of the factories. The init call runs while the arguments are evaluated, so ok already
// holds its result; a failed object is deleted here and never reaches the pool.
template <typename T>
T* autoreleased(T* a, bool ok) {
    if (!ok) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float clamp01(float t) {
    return std::clamp(t, 0.f, 1.f);
}

// Rounds to the nearest step, so halfway from 0 to 255 is 128. The clamp comes before the cast
// because an overshooting ease can pass t above 1: 0 to 255 at t = 1.1 is about 280, which would
// wrap in a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// The children's clones (reversed copies when `reversed`), or an empty list if one cannot be
// made.
template <typename Self>
std::vector<FiniteTimeAction*> ActionList<Self>::copyChildren(bool reversed) const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Reversing also turns the order round: children A, B give the reverse of B, then the
        // reverse of A.
        const FiniteTimeAction* a = actions_[reversed ? actions_.size() - 1 - i : i].action;
        auto* c = dynamic_cast<FiniteTimeAction*>(reversed ? a->reverse() : a->clone());
        // All or nothing: one child without a copy or a reverse empties the list, and the callers
        // then return null rather than a shortened composite.
        if (!c) return {};
        copies.push_back(c);
    }
    return copies;
}

// ---------------------------------------------------------------------------------------------
// Stepping rule (see the header).

bool ActionInterval::initWithDuration(float duration) {
    // Negative lengths become 0. The clock is rewound as well, so a new length also means a new
    // run. The result is always true, which lets the subclasses' init methods end with this call.
    duration_ = std::max(0.f, duration);
    elapsed_ = 0.f;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

// The first step after a start counts as time 0 and ignores dt, so the start state is shown for
// one frame. With a length of 1 and steps of 0.5, update() receives 0, 0.5 and 1.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.f;
    } else {
        elapsed_ += dt;
    }
    // Testing for the end first gives the last update exactly 1 and keeps a zero length away from
    // the division.
    const float t =
        elapsed_ >= duration_ - TIME_TOLERANCE ? 1.f : clamp01(static_cast<float>(elapsed_ / duration_));
    update(t);
}

bool ActionInterval::isDone() const {
    // Without the firstTick_ test a zero-length action would count as done before its single
    // update.
    return !firstTick_ && elapsed_ >= duration_ - TIME_TOLERANCE;
}

// ---------------------------------------------------------------------------------------------
// Sequence

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleased(s, s->initWithList(actions));
}

bool Sequence::initWithList(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainList(actions)) {
        ENG_LOGE("Sequence: no actions");
        return false;
    }
    return retime();
}

// Gives each child its start time and adds up the total: lengths 1 and 2 get starts 0 and 1 and a
// total of 3. Start times are not recomputed while running, so changed child lengths need another
// pass through here.
bool Sequence::retime() {
    float total = 0.f;
    for (Child& c : actions_) {
        c.start = total;
        total += c.action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the running child needs this: earlier ones were stopped when they ended, and later ones
    // were never started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Walks forward through the children and may finish several in one call, so a long frame skips
// none. With lengths 1 and 2, t = 0.5 is time 1.5: the first child is finished, the second is
// started and gets (1.5 - 1) / 2 = 0.25. It never goes back to a finished child, even if t falls.
void Sequence::update(float t) {
    // Kept in a local because a child's update can lead to stop(), which clears target_ while the
    // loop still needs the node.
    Node* target = target_;
    if (!target) return;
    const float time = t >= 1.f ? duration_ : t * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].action;
        if (!currentStarted_) {
            // Started only when its turn comes, so the child reads the state its predecessors left
            // behind.
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        const float start = actions_[current_].start;
        const float d = a->getDuration();
        // At t >= 1 every remaining child is finished, whatever rounding did to the start times. A
        // zero-length child also ends here, with a single update(1).
        if (t >= 1.f || time >= start + d - TIME_TOLERANCE) {
            // The child ends within this step: finish it and go on with the next one.
            currentStarted_ = false;
            // The position moves on before the child's last update, so a stop() called from inside
            // it does not stop this child a second time.
            ++current_;
            a->update(1.f);
            a->stop();
            continue;
        }
        a->update(d > 0.f ? clamp01((time - start) / d) : 1.f);
        break;
    }
}

Sequence* Sequence::clone() const {
    const auto copies = copyChildren(false);
    return copies.empty() ? nullptr : createWithList(copies);
}

// Null as soon as one child has no reverse.
Sequence* Sequence::reverse() const {
    const auto copies = copyChildren(true);
    return copies.empty() ? nullptr : createWithList(copies);
}

// ---------------------------------------------------------------------------------------------
// Spawn

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleased(s, s->initWithList(actions));
}

bool Spawn::initWithList(const std::vector<FiniteTimeAction*>& actions) {
    if (!retainList(actions)) {
        ENG_LOGE("Spawn: no actions");
        return false;
    }
    return retime();
}

// Runs as long as its longest child; shorter ones finish early and then wait.
bool Spawn::retime() {
    float longest = 0.f;
    for (const Child& c : actions_) longest = std::max(longest, c.action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All flags are cleared before the first child starts, so no child starts while a sibling
    // still carries a finished mark from the last run.
    for (Child& c : actions_) c.finished = false;
    for (Child& c : actions_) c.action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!actions_[i].finished) {
            // Marked before the call, so a nested stop() passes over this child.
            actions_[i].finished = true;
            actions_[i].action->stop();
        }
    ActionInterval::stop();
}

// All children share one time axis. With lengths 1 and 2, t = 0.5 is time 1: the first child ends
// with update(1) and stop(), the second gets 0.5. A finished child is left out until the next
// start.
void Spawn::update(float t) {
    if (!target_) return;
    const float time = t >= 1.f ? duration_ : t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].finished) continue;
        FiniteTimeAction* a = actions_[i].action;
        const float d = a->getDuration();
        if (t >= 1.f || time >= d - TIME_TOLERANCE) {
            actions_[i].finished = true;
            a->update(1.f);
            a->stop();
        } else {
            // With time at 0 or more, d is above the tolerance here, so a zero length is not
            // divided by.
            a->update(clamp01(time / d));
        }
    }
}

Spawn* Spawn::clone() const {
    const auto copies = copyChildren(false);
    return copies.empty() ? nullptr : createWithList(copies);
}

// ---------------------------------------------------------------------------------------------
// Repeat, RepeatForever

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    return autoreleased(r, r->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        ENG_LOGE("Repeat: null action");
        return false;
    }
    action->retain();
    inner_ = action;
    times_ = times;
    // Zero times gives zero length; update() then returns early and the inner action is never
    // started.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    safeRelease(inner_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    if (!target || times_ == 0) return;
    const float d = inner_->getDuration();
    // Runs completed so far, as a fraction; a zero-length inner action runs every time at once.
    const float runs = (t >= 1.f || d <= TIME_TOLERANCE) ? static_cast<float>(times_) : t * duration_ / d;
    // The time tolerance expressed in runs, so that a run ending a rounding error early still
    // counts as complete.
    const float tol = d > 0.f ? TIME_TOLERANCE / d : 0.f;
    // A long frame can complete several runs here, each with its own start, update(1) and stop.
    while (count_ < times_ && runs >= static_cast<float>(count_ + 1) - tol) {
        if (!innerStarted_) inner_->startWithTarget(target);
        // Cleared before the inner update, so a stop() coming from inside it does not stop the
        // inner action twice.
        innerStarted_ = false;
        ++count_;
        inner_->update(1.f);
        inner_->stop();
    }
    if (count_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target);
            innerStarted_ = true;
        }
        inner_->update(clamp01(runs - static_cast<float>(count_)));
    }
}

bool Repeat::isDone() const {
    return ActionInterval::isDone();
}

Repeat* Repeat::clone() const {
    auto* c = dynamic_cast<FiniteTimeAction*>(inner_->clone());
    return c ? create(c, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    // The null check comes before the retain, and the unused object is deleted because it was
    // never autoreleased.
    if (!action) {
        ENG_LOGE("RepeatForever: null action");
        delete r;
        return nullptr;
    }
    action->retain();
    r->inner_ = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    safeRelease(inner_);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    inner_->step(dt);
    // Checks target_ again because the inner step may have stopped this action; restarting then
    // would revive it.
    if (!inner_->isDone() || !target_) return;
    const float d = inner_->getDuration();
    float carry = std::max(0.f, inner_->getElapsed() - d);
    // Leftover time longer than a whole loop is reduced to its remainder: 2.3 with length 1
    // becomes 0.3, and the loops in between are not played.
    if (d > 0.f && carry > d) carry = std::fmod(carry, d);
    inner_->stop();
    inner_->startWithTarget(target);
    if (d > 0.f) {
        // Starting step plus the time left over, so the loop keeps its period.
        inner_->step(0.f);
        // The step of 0 used up the first tick, which ignores dt; without it this leftover time
        // would be lost.
        if (carry > 0.f) inner_->step(carry);
    }
}

RepeatForever* RepeatForever::clone() const {
    auto* c = dynamic_cast<ActionInterval*>(inner_->clone());
    return c ? create(c) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// DelayTime, moves, scales, rotations, skews

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return autoreleased(a, a->initWithDuration(duration));
}

// start_ is the base for the offsets, and previous_ is the position this action last wrote, used
// to notice moves by others.
void StackedMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    startZ_ = previousZ_ = target->getPositionZ();
}

// Sets the position to the base plus the offset. If this action last wrote 10 and the node is now
// at 15, the base moves from 0 to 5, and an offset of 20 puts the node at 25. This is how two
// moves on one node add up.
void StackedMove::moveToOffset(const Vec2& offset) {
    // Moves made by others since the last step are kept (actions stack).
    start_ += target_->getPosition() - previous_;
    const Vec2 pos = start_ + offset;
    target_->setPosition(pos);
    // Must match what was written, or the next call would take this action's own move for someone
    // else's.
    previous_ = pos;
}

void StackedMove::moveToOffset(const Vec3& offset) {
    startZ_ += target_->getPositionZ() - previousZ_;
    const float z = startZ_ + offset.z;
    target_->setPositionZ(z);
    previousZ_ = z;
    // x and y go through the 2D version, which shifts its own base in the same way.
    moveToOffset(Vec2(offset.x, offset.y));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return autoreleased(a, a->initWithDuration(duration, delta));
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
    auto* a = new MoveBy();
    // Set before init; the 2D init leaves both fields alone.
    a->deltaZ_ = delta.z;
    a->is3D_ = true;
    return autoreleased(a, a->initWithDuration(duration, Vec2(delta.x, delta.y)));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::update(float t) {
    if (!target_) return;
    if (is3D_)
        moveToOffset(Vec3(delta_.x, delta_.y, deltaZ_) * t);
    else
        moveToOffset(delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return is3D_ ? create(duration_, Vec3(delta_.x, delta_.y, deltaZ_)) : create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return is3D_ ? create(duration_, -Vec3(delta_.x, delta_.y, deltaZ_)) : create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return autoreleased(a, a->initToPosition(duration, position));
}

bool MoveTo::initToPosition(float duration, const Vec2& position) {
    end_ = position;
    // A placeholder: the real distance is known only once the target is, in startWithTarget().
    return initWithDuration(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out anew on each start, so a rerun from another place still heads for end_. During
    // the run it is an ordinary offset, so moves by other actions shift the end point too.
    delta_ = end_ - target->getPosition();
}

namespace {
// Start angle folded into (-360, 360) and the shorter difference to `end`.
void shortestRotation(float start, float end, float& foldedStart, float& diff) {
    foldedStart = std::fmod(start, 360.f);
    diff = end - foldedStart;
    // From 350 to 10 the difference is -340, which becomes 20. From 10 to 350 it is 340, which
    // becomes -20. A single full turn is added or taken away.
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
}
}  // namespace

template <typename T>
T* PairTween::createPair(float duration, float x, float y) {
    auto* a = new T();
    return autoreleased(a, a->initWithDuration(duration, x, y));
}

template <typename T>
T* PairTween::createTriple(float duration, const Vec3& v) {
    auto* a = new T();
    // The arguments are stored directly and the one-argument init is called, because the init with
    // x and y would reset is3D_ to false.
    a->is3D_ = true;
    a->argX_ = v.x;
    a->argY_ = v.y;
    a->argZ_ = v.z;
    return autoreleased(a, a->initWithDuration(duration));
}

// Rebuilds the tween as type T from its arguments, not from its running state. Inverted, a factor
// of 2 becomes 0.5 under Multiply, while other rules change the sign, so 30 becomes -30.
template <typename T>
T* PairTween::copyAs(bool invert) const {
    auto flip = [&](float v) {
        if (!invert) return v;
        return rule_ == Rule::Multiply ? 1.f / v : -v;
    };
    if (is3D_) return createTriple<T>(duration_, Vec3(flip(argX_), flip(argY_), flip(argZ_)));
    return createPair<T>(duration_, flip(argX_), flip(argY_));
}

bool PairTween::initWithDuration(float duration, float x, float y) {
    is3D_ = false;
    argX_ = x;
    argY_ = y;
    return ActionInterval::initWithDuration(duration);
}

// Reads the start values of the chosen pair and turns the arguments into differences, so update()
// needs no knowledge of the rule. Starting at 2 with argument 5, To gives 3, Add gives 5 and
// Multiply gives 2 * 5 - 2 = 8.
void PairTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Pairs that read no z still go through the three-axis loop below, so z needs a defined value;
    // update() writes it only in 3D.
    startZ_ = 0.f;
    switch (pair_) {
        case Pair::Scale:
            startX_ = target->getScaleX();
            startY_ = target->getScaleY();
            startZ_ = target->getScaleZ();
            break;
        case Pair::Rotation:
            if (is3D_) {
                const Vec3 r = target->getRotation3D();
                startX_ = r.x;
                startY_ = r.y;
                startZ_ = r.z;
            } else {
                startX_ = target->getRotationSkewX();
                startY_ = target->getRotationSkewY();
            }
            break;
        case Pair::Skew:
            startX_ = target->getSkewX();
            startY_ = target->getSkewY();
            break;
    }
    const float start[3] = {startX_, startY_, startZ_};
    const float arg[3] = {argX_, argY_, argZ_};
    float* folded[3] = {&startX_, &startY_, &startZ_};
    float* delta[3] = {&deltaX_, &deltaY_, &deltaZ_};
    for (int i = 0; i < 3; ++i) {
        switch (rule_) {
            case Rule::To:
                *delta[i] = arg[i] - start[i];
                break;
            case Rule::ShorterTurn:
                // Replaces the start value with its folded form too, since the difference is
                // measured from there.
                shortestRotation(start[i], arg[i], *folded[i], *delta[i]);
                break;
            case Rule::Add:
                *delta[i] = arg[i];
                break;
            case Rule::Multiply:
                *delta[i] = start[i] * arg[i] - start[i];
                break;
        }
    }
}

// Linear from the start values. A shorter turn from 350 to 10 therefore ends at 370, the same
// direction as 10.
void PairTween::update(float t) {
    if (!target_) return;
    const float x = startX_ + deltaX_ * t, y = startY_ + deltaY_ * t, z = startZ_ + deltaZ_ * t;
    switch (pair_) {
        case Pair::Scale:
            target_->setScaleX(x);
            target_->setScaleY(y);
            if (is3D_) target_->setScaleZ(z);
            break;
        case Pair::Rotation:
            if (is3D_) {
                target_->setRotation3D(Vec3(x, y, z));
            } else {
                target_->setRotationSkewX(x);
                target_->setRotationSkewY(y);
            }
            break;
        case Pair::Skew:
            target_->setSkewX(x);
            target_->setSkewY(y);
            break;
    }
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return createPair<ScaleTo>(duration, sx, sy);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy, float sz) {
    return createTriple<ScaleTo>(duration, Vec3(sx, sy, sz));
}
ScaleTo* ScaleTo::clone() const {
    return copyAs<ScaleTo>(false);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return createPair<ScaleBy>(duration, sx, sy);
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy, float sz) {
    return createTriple<ScaleBy>(duration, Vec3(sx, sy, sz));
}
ScaleBy* ScaleBy::clone() const {
    return copyAs<ScaleBy>(false);
}
// Undoes the factor relative to the scale found when the reversed action starts, not to a
// remembered one.
ScaleBy* ScaleBy::reverse() const {
    return copyAs<ScaleBy>(true);
}

RotateTo* RotateTo::create(float duration, float degreesX, float degreesY) {
    return createPair<RotateTo>(duration, degreesX, degreesY);
}
RotateTo* RotateTo::create(float duration, const Vec3& degrees) {
    return createTriple<RotateTo>(duration, degrees);
}
RotateTo* RotateTo::clone() const {
    return copyAs<RotateTo>(false);
}

RotateBy* RotateBy::create(float duration, float degreesX, float degreesY) {
    return createPair<RotateBy>(duration, degreesX, degreesY);
}
RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
    return createTriple<RotateBy>(duration, degrees);
}
RotateBy* RotateBy::clone() const {
    return copyAs<RotateBy>(false);
}
RotateBy* RotateBy::reverse() const {
    return copyAs<RotateBy>(true);
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createPair<SkewTo>(duration, skewX, skewY);
}

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    return createPair<SkewBy>(duration, deltaSkewX, deltaSkewY);
}

// ---------------------------------------------------------------------------------------------
// Jumps and curves

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    return autoreleased(a, a->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    // A count of 0 is allowed and gives a straight move without arcs.
    if (jumps < 0) {
        ENG_LOGE("JumpBy: negative jump count %d", jumps);
        return false;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Position within the current jump, from 0 to 1. The arc 4 * frac * (1 - frac) peaks at 1 in
    // the middle: with 2 jumps and height 50, t = 0.25 gives frac 0.5 and the full 50, plus a
    // quarter of delta_.y. At t = 1 frac is 0, so the node lands exactly on the offset.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    moveToOffset(Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    return autoreleased(a, a->initToPosition(duration, position, height, jumps));
}

bool JumpTo::initToPosition(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return initWithDuration(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero offset passed at init, after the base class has recorded the start
    // position.
    delta_ = end_ - target->getPosition();
}

namespace {
// Cubic Bezier on one axis: a and d are the ends, b and c pull the curve. At t = 0.5 the weights
// are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return autoreleased(a, a->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    config_ = config;
    return ActionInterval::initWithDuration(duration);
}

// The points are offsets from the start position, so the curve's first point is 0 on both axes.
void BezierBy::update(float t) {
    if (!target_) return;
    const float x =
        bezierAt(0.f, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    const float y =
        bezierAt(0.f, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    moveToOffset(Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    // The absolute points are kept apart from config_, which each start overwrites with relative
    // ones; a second run would otherwise subtract the position twice.
    a->toConfig_ = config;
    return autoreleased(a, a->initWithDuration(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 p = target->getPosition();
    config_.controlPoint_1 = toConfig_.controlPoint_1 - p;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - p;
    config_.endPosition = toConfig_.endPosition - p;
}

PointArray* PointArray::create(size_t capacity) {
    auto* p = new PointArray();
    p->points_.reserve(capacity);
    p->autorelease();
    return p;
}

// Indexes outside the array give the nearest end point, so -1 returns the first. The spline relies
// on this for the neighbours it lacks at both ends.
Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (points_.empty()) return Vec2::ZERO;
    const long last = static_cast<long>(points_.size()) - 1;
    return points_[static_cast<size_t>(std::clamp(index, 0L, last))];
}

PointArray* PointArray::clone() const {
    auto* p = create(points_.size());
    p->points_ = points_;
    return p;
}

// Goes from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes there. The slope at p1 is
// s * (p2 - p0), so a tension of 1 makes s zero and the path a straight line.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension,
                      float t) {
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1.f - tension) / 2.f;
    const float b1 = s * ((-t3 + (2.f * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    const float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    const float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineTo();
    return autoreleased(a, a->initWithDuration(duration, points, tension));
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) {
        ENG_LOGE("CardinalSpline: needs a control point");
        return false;
    }
    // The array is shared with the caller, not copied; the destructor gives the reference back.
    points->retain();
    points_ = points;
    tension_ = tension;
    return ActionInterval::initWithDuration(duration);
}

CardinalSplineTo::~CardinalSplineTo() {
    safeRelease(points_);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A single point is one segment that stays on it.
    deltaT_ = points_->count() > 1 ? 1.f / static_cast<float>(points_->count() - 1) : 1.f;
    previous_ = target->getPosition();
    // Moves by others are collected per run, so the sum starts from zero.
    accumulatedDiff_ = Vec2::ZERO;
}

// Picks the segment and the place within it. With 5 points deltaT_ is 0.25, so t = 0.6 falls in
// segment 2 at (0.6 - 0.5) / 0.25 = 0.4, between points 2 and 3. The neighbours 1 and 4 shape the
// curve.
void CardinalSplineTo::update(float t) {
    if (!target_) return;
    long p;
    float lt;
    if (t >= 1.f) {
        // Here p + 1 is clamped to the last point, so a local time of 1 ends exactly on it.
        p = static_cast<long>(points_->count()) - 1;
        lt = 1.f;
    } else {
        p = static_cast<long>(t / deltaT_);
        lt = (t - deltaT_ * static_cast<float>(p)) / deltaT_;
    }
    Vec2 pos = cardinalSplineAt(points_->getControlPointAtIndex(p - 1), points_->getControlPointAtIndex(p),
                                points_->getControlPointAtIndex(p + 1),
                                points_->getControlPointAtIndex(p + 2), tension_, lt);
    // What others moved the node since the last write. It is summed up because each spline
    // position is computed from scratch.
    const Vec2 diff = target_->getPosition() - previous_;
    if (!diff.isZero()) accumulatedDiff_ += diff;
    pos += accumulatedDiff_;
    updatePosition(pos);
}

void CardinalSplineTo::updatePosition(const Vec2& newPos) {
    target_->setPosition(newPos);
    previous_ = newPos;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    // The points are copied too, so changing the clone's array leaves this one alone.
    return create(duration_, points_->clone(), tension_);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    auto* a = new CardinalSplineBy();
    return autoreleased(a, a->initWithDuration(duration, points, tension));
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    start_ = target->getPosition();
}

// Treats the spline points as offsets from the start position. previous_ must include start_,
// since update() compares it with the node's real position.
void CardinalSplineBy::updatePosition(const Vec2& newPos) {
    const Vec2 p = newPos + start_;
    target_->setPosition(p);
    previous_ = p;
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(duration_, points_->clone(), tension_);
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    auto* a = new CatmullRomTo();
    // A Catmull-Rom action here is the cardinal spline with tension fixed at 0.5, which is why the
    // clones pass no tension.
    return autoreleased(a, a->initWithDuration(duration, points, 0.5f));
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    auto* a = new CatmullRomBy();
    return autoreleased(a, a->initWithDuration(duration, points, 0.5f));
}

// Clones keep their kind.
CatmullRomTo* CatmullRomTo::clone() const {
    return create(duration_, points_->clone());
}
CatmullRomBy* CatmullRomBy::clone() const {
    return create(duration_, points_->clone());
}

// ---------------------------------------------------------------------------------------------
// Opacity, colour, visibility

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return autoreleased(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades from the current opacity, so a FadeIn on a half-visible node starts at that value and
    // not at 0.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return autoreleased(a, a->initWithDuration(duration, 255));
}
Action* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return autoreleased(a, a->initWithDuration(duration, 0));
}
Action* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return autoreleased(a, a->initWithDuration(duration, color));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return autoreleased(a, a->initWithDuration(duration));
}

// The start channels are kept in wider integers, so adding a negative change does not wrap.
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    fromR_ = c.r;
    fromG_ = c.g;
    fromB_ = c.b;
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](int16_t from, int16_t d) {
        // Computed from the start colour each time, so clamping does not build up: 200 with a
        // change of 100 holds at 255 once it gets there.
        return static_cast<uint8_t>(std::clamp(std::lround(from + d * t), 0L, 255L));
    };
    target_->setColor(Color3B(channel(fromR_, dr_), channel(fromG_, dg_), channel(fromB_, db_)));
}

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    // At least one blink, because update() divides by the count.
    a->times_ = std::max(1, blinks);
    return autoreleased(a, a->initWithDuration(duration));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base stop(), which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // The last update changes nothing; stop() brings back the original visibility.
    if (!target_ || t >= 1.f) return;
    const float slice = 1.f / static_cast<float>(times_);
    const float m = std::fmod(t, slice);
    // Each blink hides the node first and then shows it. With 2 blinks a slice is 0.5, so t = 0.1
    // is hidden and t = 0.3 is visible.
    target_->setVisible(m > slice / 2.f);
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* a = new OrbitCamera();
    a->radius_ = radius;
    a->deltaRadius_ = deltaRadius;
    a->angleZ_ = angleZ;
    a->deltaAngleZ_ = deltaAngleZ;
    a->angleX_ = angleX;
    a->deltaAngleX_ = deltaAngleX;
    // The current values begin at the start values, so they can be read before the first update.
    a->radiusNow_ = radius;
    a->angleZNow_ = angleZ;
    a->angleXNow_ = angleX;
    return autoreleased(a, a->initWithDuration(duration));
}

// Only the action's own values change; the target node is not touched.
void OrbitCamera::update(float t) {
    radiusNow_ = radius_ + deltaRadius_ * t;
    angleZNow_ = angleZ_ + deltaAngleZ_ * t;
    angleXNow_ = angleX_ + deltaAngleX_ * t;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

// ---------------------------------------------------------------------------------------------
// Progress

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo();
    a->from_ = fromPercentage;
    a->to_ = toPercentage;
    return autoreleased(a, a->initWithDuration(duration));
}

namespace {
void tweenPercentage(Node* target, float from, float to, float t) {
    // Does nothing for a null target or a node that is not a ProgressTimer, so the callers need no
    // check of their own.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(from + (to - from) * t);
}
}  // namespace

void ProgressFromTo::update(float t) {
    tweenPercentage(target_, from_, to_, t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo();
    a->to_ = percentage;
    return autoreleased(a, a->initWithDuration(duration));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starts from the percentage shown at that moment, so a bar can be sent to a new value halfway
    // through without a jump.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
    tweenPercentage(target_, from_, to_, t);
}

}  // namespace eng
