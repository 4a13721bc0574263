#pragma once
// Actions that run over a length of time, and the composites that combine them.
//
// The stepping rule of every interval action (ActionInterval::step):
//   - startWithTarget sets elapsed = 0 and marks the next step as the first one;
//   - the first step does not advance time: elapsed stays 0 and update(0) is applied;
//   - every later step adds its dt: elapsed += dt;
//   - each step applies update(t) with t = elapsed / duration clamped to [0, 1], and t = 1 as
//     soon as elapsed >= duration - TIME_TOLERANCE;
//   - the action is done once elapsed >= duration - TIME_TOLERANCE (a zero-length action is
//     done after its first step).
// TIME_TOLERANCE absorbs float rounding, so 60 steps of 1/60 s make exactly 1.0 s. Run alone,
// an action of n/60 s is thus stepped n + 1 times at 60 fps: the start frame plus n frames.
//
// Composites (Sequence, Spawn, Repeat) step by the same rule and drive their children by time
// through update(). Inside a Sequence a child starts when the time before it has elapsed, so in
// Sequence::create(DelayTime::create(n / 60.f), CallFunc::create(f), nullptr) f runs on the
// (n + 1)-th step of the sequence: the first step (time 0) plus n frames of 1/60 s. A child
// that ends exactly at a frame boundary is finished in that frame and the next child (an
// instant action) runs in the same frame.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float TIME_TOLERANCE = 1e-4f;

    bool initWithDuration(float duration);

    float getElapsed() const { return elapsed_; }
    bool isFirstTick() const { return firstTick_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    float elapsed_ = 0.f;
    bool firstTick_ = true;
};

// Runs actions one after another. The list ends with nullptr (create) or is a vector.
class Sequence : public ActionInterval {
public:
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        std::vector<FiniteTimeAction*> list{first, static_cast<FiniteTimeAction*>(rest)...};
        return createWithList(list);
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithList(actions); }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithList(std::vector<FiniteTimeAction*>(actions));
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
        return createWithList({a, b});
    }
    // Stops at the first nullptr.
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    size_t getActionCount() const { return actions_.size(); }

protected:
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        std::vector<FiniteTimeAction*> list{first, static_cast<FiniteTimeAction*>(rest)...};
        return createWithList(list);
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithList(actions); }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithList(std::vector<FiniteTimeAction*>(actions));
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
        return createWithList({a, b});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

protected:
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<char> finished_;
};

// Runs an action `times` times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 0;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

// Runs an interval action again and again until stopped; time left over at the end of one run
// carries into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

// Moves by a delta. Several MoveBy on one node add up, as do moves by others in between.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    MoveBy* reverse() const override { return create(duration_, -delta_); }

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }
    MoveTo* reverse() const override { return nullptr; }

protected:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f, deltaX_ = 0.f, deltaY_ = 0.f;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    ScaleBy* reverse() const override { return create(duration_, 1.f / endX_, 1.f / endY_); }
};

// Rotates to an angle in degrees by the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) { return create(duration, degrees, degrees); }
    static RotateTo* create(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float endX_ = 0.f, endY_ = 0.f, startX_ = 0.f, startY_ = 0.f, diffX_ = 0.f, diffY_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) { return create(duration, degrees, degrees); }
    static RotateBy* create(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, deltaX_, deltaY_); }
    RotateBy* reverse() const override { return create(duration_, -deltaX_, -deltaY_); }

protected:
    float deltaX_ = 0.f, deltaY_ = 0.f, startX_ = 0.f, startY_ = 0.f;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float endX_ = 0.f, endY_ = 0.f, startX_ = 0.f, startY_ = 0.f, deltaX_ = 0.f, deltaY_ = 0.f;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    void startWithTarget(Node* target) override;
    SkewBy* clone() const override { return create(duration_, byX_, byY_); }
    SkewBy* reverse() const override { return create(duration_, -byX_, -byY_); }

protected:
    float byX_ = 0.f, byY_ = 0.f;
};

// Parabolic jumps: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

protected:
    Vec2 start_, previous_, delta_;
    float height_ = 0.f;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
    JumpTo* reverse() const override { return nullptr; }

protected:
    Vec2 end_;
};

// A cubic Bezier curve: two control points and an end point.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }

protected:
    BezierConfig config_;
    Vec2 start_, previous_;
};

// Control points are absolute; they are made relative to the start when it runs.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(duration_, toConfig_); }

protected:
    BezierConfig toConfig_;
};

// An ordered list of control points for the spline actions.
class PointArray : public Ref {
public:
    static PointArray* create(size_t capacity = 0);
    void addControlPoint(const Vec2& p) { points_.push_back(p); }
    Vec2 getControlPointAtIndex(long index) const;
    size_t count() const { return points_.size(); }
    const std::vector<Vec2>& getControlPoints() const { return points_; }
    PointArray* clone() const;
    bool init() { return true; }

private:
    std::vector<Vec2> points_;
};

// Cardinal-spline point between p1 and p2 at t in [0, 1].
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

// Moves through the control points (absolute positions) along a cardinal spline.
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    PointArray* getPoints() const { return points_; }

protected:
    virtual void updatePosition(const Vec2& newPos);

    PointArray* points_ = nullptr;
    float deltaT_ = 0.f;
    float tension_ = 0.f;
    Vec2 previous_;
    Vec2 accumulatedDiff_;
};

// The control points are offsets from the start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;

protected:
    void updatePosition(const Vec2& newPos) override;
    Vec2 start_;
};

// Catmull-Rom: a cardinal spline of tension 0.5.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
};
class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
    Action* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
    Action* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_); }

protected:
    Color3B to_, from_;
};

// Adds signed deltas to the colour channels the node has when it starts.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }
    TintBy* reverse() const override {
        return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                      static_cast<int16_t>(-db_));
    }

protected:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Toggles visibility `blinks` times; restores the original visibility when stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override { return create(duration_, times_); }

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

// Orbits a camera around the target. Headless: only the angles and radius are computed and
// kept (getters), nothing is projected.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;
    OrbitCamera* clone() const override;
    float getRadius() const { return radiusNow_; }
    float getAngleZ() const { return angleZNow_; }
    float getAngleX() const { return angleXNow_; }

protected:
    float radius_ = 0.f, deltaRadius_ = 0.f, angleZ_ = 0.f, deltaAngleZ_ = 0.f, angleX_ = 0.f,
          deltaAngleX_ = 0.f;
    float radiusNow_ = 0.f, angleZNow_ = 0.f, angleXNow_ = 0.f;
};

// Percentage of a ProgressTimer target.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
    ProgressFromTo* reverse() const override { return create(duration_, to_, from_); }

protected:
    float from_ = 0.f, to_ = 100.f;
};

// From the timer's percentage at the start to `percentage`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(duration_, to_); }

protected:
    float from_ = 0.f, to_ = 100.f;
};

}  // namespace eng
