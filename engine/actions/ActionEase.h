/*
 * Declares the easing curves and the wrapper classes that apply them to an interval action. The
 * base class holds the inner action and forwards start, stop and update to it; a concrete class
 * supplies only the curve, through ease(). Two middle classes add a tunable rate or period. Macros
 * declare the concrete classes and are undefined at the end, so they do not leak into files that
 * include this one.
 */
#pragma once
// Ease wrappers: run an inner interval action with its progress reshaped by a curve.
#include "engine/actions/ActionInterval.h"

namespace eng {

// Curves on t in [0, 1]; f(0) = 0 and f(1) = 1.
namespace ease {
// A rate of 1 leaves t unchanged; with a rate of 2 this is t squared and quadOut the square root.
float quadIn(float t, float rate);
float quadOut(float t, float rate);
float quadInOut(float t, float rate);
// The falling and bouncing curve itself; the three bounce eases are built from it.
float bounceTime(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// The back curves leave [0, 1] on the way: backIn goes below 0, backOut above 1, and backInOut
// does both.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// The period is the length of one swing in units of t, so a smaller one gives more swings.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Powers of t: quadratic (2), cubic (3), quartic (4) and quintic (5).
float powerIn(float t, int power);
float powerOut(float t, int power);
float powerInOut(float t, int power);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
}  // namespace ease

// Keeps one reference to the inner action from a successful init until destruction.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // Fails on null, and then create() returns null as well.
    bool initWithAction(ActionInterval* inner);
    ActionInterval* getInnerAction() const { return inner_; }
    // Call this after the inner action's length changed; it also rewinds the wrapper's clock.
    void refreshDuration() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Maps the wrapper's progress to the inner action's progress. Called on each update, so it
    // must not depend on earlier calls.
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;
};

// Holds the exponent that the rate-based curves read on each update, so setRate() also acts on a
// running ease.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    // Starting value only; create() overwrites it with its argument.
    float rate_ = 2.f;
};

// clone() narrows its return type to the concrete class, so copying through that type needs no
// cast.
#define ENG_DECLARE_EASE(Name)                      \
    class Name : public ActionEase {                \
    public:                                         \
        static Name* create(ActionInterval* inner); \
        Name* clone() const override;               \
                                                    \
    protected:                                      \
        float ease(float t) const override;         \
    };

// The base must provide rate_, which the generated create() writes. The rate has no default here,
// unlike the period of the elastic eases.
#define ENG_DECLARE_EASE_RATE(Name, Base)                        \
    class Name : public Base {                                   \
    public:                                                      \
        static Name* create(ActionInterval* inner, float param); \
        Name* clone() const override;                            \
                                                                 \
    protected:                                                   \
        float ease(float t) const override;                      \
    };

// A class added here also needs its definition line in the source file, otherwise its virtual
// methods do not link.
ENG_DECLARE_EASE_RATE(EaseIn, EaseRateAction)
ENG_DECLARE_EASE_RATE(EaseOut, EaseRateAction)
ENG_DECLARE_EASE_RATE(EaseInOut, EaseRateAction)
ENG_DECLARE_EASE(EaseBounceIn)
ENG_DECLARE_EASE(EaseBounceOut)
ENG_DECLARE_EASE(EaseBounceInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBackInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)
ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseQuadraticActionIn)
ENG_DECLARE_EASE(EaseQuadraticActionOut)
ENG_DECLARE_EASE(EaseQuadraticActionInOut)
ENG_DECLARE_EASE(EaseCubicActionIn)
ENG_DECLARE_EASE(EaseCubicActionOut)
ENG_DECLARE_EASE(EaseCubicActionInOut)
ENG_DECLARE_EASE(EaseQuarticActionIn)
ENG_DECLARE_EASE(EaseQuarticActionOut)
ENG_DECLARE_EASE(EaseQuarticActionInOut)
ENG_DECLARE_EASE(EaseQuinticActionIn)
ENG_DECLARE_EASE(EaseQuinticActionOut)
ENG_DECLARE_EASE(EaseQuinticActionInOut)
ENG_DECLARE_EASE(EaseCircleActionIn)
ENG_DECLARE_EASE(EaseCircleActionOut)
ENG_DECLARE_EASE(EaseCircleActionInOut)

// Elastic eases take a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }
    void setPeriod(float p) { period_ = p; }

protected:
    // Also read on each update, so setPeriod() takes effect at once.
    float period_ = 0.3f;
};

#define ENG_DECLARE_EASE_ELASTIC(Name)                                   \
    class Name : public EaseElastic {                                    \
    public:                                                              \
        static Name* create(ActionInterval* inner, float period = 0.3f); \
        Name* clone() const override;                                    \
                                                                         \
    protected:                                                           \
        float ease(float t) const override;                              \
    };

ENG_DECLARE_EASE_ELASTIC(EaseElasticIn)
ENG_DECLARE_EASE_ELASTIC(EaseElasticOut)
ENG_DECLARE_EASE_ELASTIC(EaseElasticInOut)

#undef ENG_DECLARE_EASE
#undef ENG_DECLARE_EASE_RATE
#undef ENG_DECLARE_EASE_ELASTIC

}  // namespace eng
