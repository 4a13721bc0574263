/*
 * Reshapes the progress of an inner interval action with easing curves. An ease runs on its own
 * inherited clock; each update() sends t through the subclass's curve and passes the result to the
 * inner action's update(), so the inner action's step() is never called. The curves are stateless
 * free functions, and the macros write create(), clone() and ease() for the concrete classes. The
 * inner action is retained at init, started and stopped along with the wrapper, and released by
 * the destructor.
 */
#include "engine/actions/ActionEase.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace ease {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.f;
}  // namespace

float quadIn(float t, float rate) {
    return std::pow(t, rate);
}
// Takes the root where quadIn takes the power: with rate 2, 0.25 becomes 0.5, so the motion starts
// fast and slows down.
float quadOut(float t, float rate) {
    return std::pow(t, 1.f / rate);
}
// Doubling t gives each half its own run from 0 to 1, and the second half mirrors the first. With
// rate 2, 0.25 gives 0.125 and 0.75 gives 0.875; both halves meet at 0.5.
float quadInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

// Four parabolas that touch 1 where they join. The factor 7.5625 is 2.75 squared, so the first
// reaches 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 at their centres.
// Changing one constant alone opens a jump at a join.
float bounceTime(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// Runs the bounce backwards and upside down, so the small bounces come first and the curve still
// goes from 0 to 1.
float bounceIn(float t) {
    return 1.f - bounceTime(1.f - t);
}
float bounceOut(float t) {
    return bounceTime(t);
}
float bounceInOut(float t) {
    if (t < 0.5f) return (1.f - bounceTime(1.f - t * 2.f)) * 0.5f;
    return bounceTime(t * 2.f - 1.f) * 0.5f + 0.5f;
}

// Dips below 0 before it rises: t = 0.5 gives about -0.088. The action being eased therefore
// receives progress outside [0, 1].
float backIn(float t) {
    const float overshoot = 1.70158f;
    return t * t * ((overshoot + 1.f) * t - overshoot);
}
float backOut(float t) {
    const float overshoot = 1.70158f;
    t -= 1.f;
    return t * t * ((overshoot + 1.f) * t + overshoot) + 1.f;
}
// The overshoot is widened by 1.525 because each half is scaled down by 2.
float backInOut(float t) {
    const float overshoot = 1.70158f * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((overshoot + 1.f) * t - overshoot)) / 2.f;
    t -= 2.f;
    return (t * t * ((overshoot + 1.f) * t + overshoot)) / 2.f + 1.f;
}

// The ends are returned exactly, since the wave only comes close to 0 at t = 0. The quarter-period
// shift s puts the sine at -1 when t reaches 1, which the leading minus turns into 1.
float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
}
float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
}
float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    // A period of 0 would divide by zero below, so it is replaced by 0.45.
    if (period == 0.f) period = 0.3f * 1.5f;
    const float s = period / 4.f;
    t -= 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) * 0.5f + 1.f;
}

// Without the correction the power would still be about 0.00098 near t = 0; subtracting 0.001 * (1
// - t) removes nearly all of that and fades to nothing at t = 1.
float expoIn(float t) {
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)) - 0.001f * (1.f - t);
}
float expoOut(float t) {
    return t >= 1.f ? 1.f : -std::pow(2.f, -10.f * t) + 1.f;
}
// Both ends need the guard: the formulas stop about 0.0005 short of 0 and 1. They meet at 0.5 for
// t = 0.5.
float expoInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (-std::pow(2.f, -10.f * (t - 1.f)) + 2.f);
}

// The guard makes the end exactly 1 whatever the cosine of a rounded half pi gives.
float sineIn(float t) {
    return t >= 1.f ? 1.f : -1.f * std::cos(t * kHalfPi) + 1.f;
}
float sineOut(float t) {
    return t >= 1.f ? 1.f : std::sin(t * kHalfPi);
}
float sineInOut(float t) {
    return t >= 1.f ? 1.f : -0.5f * (std::cos(kPi * t) - 1.f);
}

float powerIn(float t, int power) {
    float v = 1.f;
    for (int i = 0; i < power; ++i) v *= t;
    return v;
}
// Mirrors powerIn around the centre: power 3 at t = 0.5 gives 1 - 0.125 = 0.875.
float powerOut(float t, int power) {
    return 1.f - powerIn(1.f - t, power);
}
float powerInOut(float t, int power) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * powerIn(t, power);
    return 1.f - 0.5f * powerIn(2.f - t, power);
}

// max() keeps rounding just outside [0, 1] away from a negative root.
float circleIn(float t) {
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
float circleOut(float t) {
    t -= 1.f;
    return std::sqrt(std::max(0.f, 1.f - t * t));
}
float circleInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * circleIn(t);
    return 0.5f + 0.5f * circleOut(t - 1.f);
}

}  // namespace ease

ActionEase::~ActionEase() {
    safeRelease(inner_);
}

// Takes over the inner action's length as it is now. If that length changes later,
// refreshDuration() has to copy it again.
bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        ENG_LOGE("ease: null inner action");
        return false;
    }
    inner->retain();
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::refreshDuration() {
    // Inner first, so that a nested composite has added up its new length before it is read here.
    inner_->refreshDuration();
    initWithDuration(inner_->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped before the base class forgets this wrapper's target.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

namespace {
// Last step of the generated create() functions: an ease whose init refuses the inner action is
// deleted and null returned, otherwise the caller gets an autoreleased object.
template <typename T>
T* finishEase(T* a, ActionInterval* inner) {
    if (!a->initWithAction(inner)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}
// Null when the inner action cannot be copied or its copy is not an interval action; the generated
// clone() then returns null too.
ActionInterval* cloneInner(ActionInterval* inner) {
    return dynamic_cast<ActionInterval*>(inner->clone());
}
}  // namespace

// The expression is pasted into the body of ease(), so it can use the parameter t and the class's
// own members.
#define ENG_DEFINE_EASE(Name, expr)             \
    Name* Name::create(ActionInterval* inner) { \
        return finishEase(new Name(), inner);   \
    }                                           \
    Name* Name::clone() const {                 \
        ActionInterval* c = cloneInner(inner_); \
        return c ? create(c) : nullptr;         \
    }                                           \
    float Name::ease(float t) const {           \
        return expr;                            \
    }

// Same as above, with rate_ set before init and handed on to the clone.
#define ENG_DEFINE_EASE_RATE(Name, expr)                     \
    Name* Name::create(ActionInterval* inner, float param) { \
        auto* a = new Name();                                \
        a->rate_ = param;                                    \
        return finishEase(a, inner);                         \
    }                                                        \
    Name* Name::clone() const {                              \
        ActionInterval* c = cloneInner(inner_);              \
        return c ? create(c, rate_) : nullptr;               \
    }                                                        \
    float Name::ease(float t) const {                        \
        return expr;                                         \
    }

// Same again for the period, so a clone keeps a period changed through setPeriod().
#define ENG_DEFINE_EASE_ELASTIC(Name, expr)                   \
    Name* Name::create(ActionInterval* inner, float period) { \
        auto* a = new Name();                                 \
        a->period_ = period;                                  \
        return finishEase(a, inner);                          \
    }                                                         \
    Name* Name::clone() const {                               \
        ActionInterval* c = cloneInner(inner_);               \
        return c ? create(c, period_) : nullptr;              \
    }                                                         \
    float Name::ease(float t) const {                         \
        return expr;                                          \
    }

// Each line needs a matching declaration in the header. The quadratic to quintic classes share the
// power curves and differ only in the exponent.
ENG_DEFINE_EASE_RATE(EaseIn, ease::quadIn(t, rate_))
ENG_DEFINE_EASE_RATE(EaseOut, ease::quadOut(t, rate_))
ENG_DEFINE_EASE_RATE(EaseInOut, ease::quadInOut(t, rate_))
ENG_DEFINE_EASE(EaseBounceIn, ease::bounceIn(t))
ENG_DEFINE_EASE(EaseBounceOut, ease::bounceOut(t))
ENG_DEFINE_EASE(EaseBounceInOut, ease::bounceInOut(t))
ENG_DEFINE_EASE(EaseBackIn, ease::backIn(t))
ENG_DEFINE_EASE(EaseBackOut, ease::backOut(t))
ENG_DEFINE_EASE(EaseBackInOut, ease::backInOut(t))
ENG_DEFINE_EASE(EaseExponentialIn, ease::expoIn(t))
ENG_DEFINE_EASE(EaseExponentialOut, ease::expoOut(t))
ENG_DEFINE_EASE(EaseExponentialInOut, ease::expoInOut(t))
ENG_DEFINE_EASE(EaseSineIn, ease::sineIn(t))
ENG_DEFINE_EASE(EaseSineOut, ease::sineOut(t))
ENG_DEFINE_EASE(EaseSineInOut, ease::sineInOut(t))
ENG_DEFINE_EASE(EaseQuadraticActionIn, ease::powerIn(t, 2))
ENG_DEFINE_EASE(EaseQuadraticActionOut, ease::powerOut(t, 2))
ENG_DEFINE_EASE(EaseQuadraticActionInOut, ease::powerInOut(t, 2))
ENG_DEFINE_EASE(EaseCubicActionIn, ease::powerIn(t, 3))
ENG_DEFINE_EASE(EaseCubicActionOut, ease::powerOut(t, 3))
ENG_DEFINE_EASE(EaseCubicActionInOut, ease::powerInOut(t, 3))
ENG_DEFINE_EASE(EaseQuarticActionIn, ease::powerIn(t, 4))
ENG_DEFINE_EASE(EaseQuarticActionOut, ease::powerOut(t, 4))
ENG_DEFINE_EASE(EaseQuarticActionInOut, ease::powerInOut(t, 4))
ENG_DEFINE_EASE(EaseQuinticActionIn, ease::powerIn(t, 5))
ENG_DEFINE_EASE(EaseQuinticActionOut, ease::powerOut(t, 5))
ENG_DEFINE_EASE(EaseQuinticActionInOut, ease::powerInOut(t, 5))
ENG_DEFINE_EASE(EaseCircleActionIn, ease::circleIn(t))
ENG_DEFINE_EASE(EaseCircleActionOut, ease::circleOut(t))
ENG_DEFINE_EASE(EaseCircleActionInOut, ease::circleInOut(t))
ENG_DEFINE_EASE_ELASTIC(EaseElasticIn, ease::elasticIn(t, period_))
ENG_DEFINE_EASE_ELASTIC(EaseElasticOut, ease::elasticOut(t, period_))
ENG_DEFINE_EASE_ELASTIC(EaseElasticInOut, ease::elasticInOut(t, period_))

}  // namespace eng
