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
// TIME_TOLERANCE absorbs float rounding, so 60 steps of 1/60 s make exactly 1.0 s; elapsed is
// summed in double, so the rule holds for long actions too (a float sum of 1/60 s falls more
// than the tolerance behind after about 18 s). Run alone,
// an action of n/60 s is thus stepped n + 1 times at 60 fps: the start frame plus n frames.
//
// Composites (Sequence, Spawn, Repeat) step by the same rule and drive their children by time
// through update(). Inside a Sequence a child starts when the time before it has elapsed, so in
// Sequence::create(DelayTime::create(n / 60.f), CallFunc::create(f), nullptr) f runs on the
// (n + 1)-th step of the sequence: the first step (time 0) plus n frames of 1/60 s. A child
// that ends exactly at a frame boundary is finished in that frame and the next child (an
// instant action) runs in the same frame.
#include <cstdint>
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

    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isFirstTick() const { return firstTick_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// The children of a composite, retained in order and released with it. The list passed to
// create ends with nullptr or is a vector.
template <typename Self>
class ActionList : public ActionInterval {
public:
    template <typename... Rest>
    static Self* create(FiniteTimeAction* first, Rest... rest) {
        std::vector<FiniteTimeAction*> list{first, static_cast<FiniteTimeAction*>(rest)...};
        return Self::createWithList(list);
    }
    static Self* create(const std::vector<FiniteTimeAction*>& actions) {
        return Self::createWithList(actions);
    }
    static Self* create(std::initializer_list<FiniteTimeAction*> actions) {
        return Self::createWithList(std::vector<FiniteTimeAction*>(actions));
    }
    static Self* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
        return Self::createWithList({a, b});
    }
    ~ActionList() override {
        for (Child& c : actions_) c.action->release();
    }
    void refreshDuration() override {
        for (Child& c : actions_) c.action->refreshDuration();
        static_cast<Self*>(this)->retime();
    }

protected:
    // Retains the actions up to the first nullptr; false if that leaves none.
    bool retainList(const std::vector<FiniteTimeAction*>& actions) {
        for (FiniteTimeAction* a : actions) {
            if (!a) break;
            a->retain();
            actions_.push_back(Child{a});
        }
        return !actions_.empty();
    }
    std::vector<FiniteTimeAction*> copyChildren(bool reversed) const;

    // What a step reads of a child lies beside it, so a step reads one list.
    struct Child {
        FiniteTimeAction* action;
        float start = 0.f;      // in a sequence: when it begins
        bool finished = false;  // in a spawn: it has ended in this run
    };
    std::vector<Child> actions_;
};

// Runs actions one after another.
class Sequence : public ActionList<Sequence> {
public:
    // Stops at the first nullptr.
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    size_t getActionCount() const { return actions_.size(); }

protected:
    friend class ActionList<Sequence>;
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);
    // The children's start times and the total from their lengths, in place.
    bool retime();

    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionList<Spawn> {
public:
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

protected:
    friend class ActionList<Spawn>;
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);
    // The length of the longest child.
    bool retime();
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

// A move by an offset from the start position that grows over time. Moves made by others while
// it runs shift the start, so they add up. Depth takes part only when `moveZ` is given.
class StackedMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    void moveToOffset(const Vec2& offset);
    void moveToOffset(const Vec3& offset);

    Vec2 start_;
    Vec2 previous_;
    float startZ_ = 0.f;
    float previousZ_ = 0.f;
};

// Moves by a delta. Several MoveBy on one node add up, as do moves by others in between. A 3D
// delta also moves the node's depth; a 2D one leaves it alone.
class MoveBy : public StackedMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    float deltaZ_ = 0.f;
    bool is3D_ = false;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    // New values: the length and the place to move to.
    bool initToPosition(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }
    MoveTo* reverse() const override { return nullptr; }

protected:
    Vec2 end_;
};

// Tweens a pair of node values (scale, rotation or skew) from what they are at the start to
// start + delta; the rule makes delta from the pair of values given to create. Scales and
// rotations also come in a 3D form, which tweens a third value: the depth scale, or the 3D
// rotation's x, y and z (z being the 2D rotation) in place of the 2D rotation's skew pair.
class PairTween : public ActionInterval {
public:
    using ActionInterval::initWithDuration;
    // New values for the 2D form (the pair given to create).
    bool initWithDuration(float duration, float x, float y);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    enum class Pair : uint8_t { Scale, Rotation, Skew };
    enum class Rule : uint8_t {
        To,           // delta = arg - start
        ShorterTurn,  // as To, the shorter way round in degrees
        Add,          // delta = arg
        Multiply,     // delta = start * arg - start
    };
    PairTween(Pair pair, Rule rule) : pair_(pair), rule_(rule) {}
    // A new autoreleased T with these values, or nullptr.
    template <typename T>
    static T* createPair(float duration, float x, float y);
    template <typename T>
    static T* createTriple(float duration, const Vec3& v);
    // A new T of this one's values, in its 2D or 3D form; `invert` negates (Add) or inverts
    // (Multiply) them.
    template <typename T>
    T* copyAs(bool invert) const;

    Pair pair_;
    Rule rule_;
    bool is3D_ = false;
    float argX_ = 0.f, argY_ = 0.f, argZ_ = 0.f;
    float startX_ = 0.f, startY_ = 0.f, startZ_ = 0.f;
    float deltaX_ = 0.f, deltaY_ = 0.f, deltaZ_ = 0.f;
};

class ScaleTo : public PairTween {
public:
    ScaleTo() : ScaleTo(Rule::To) {}
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    static ScaleTo* create(float duration, float sx, float sy, float sz);
    ScaleTo* clone() const override;

protected:
    explicit ScaleTo(Rule rule) : PairTween(Pair::Scale, rule) {}
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    ScaleBy() : ScaleTo(Rule::Multiply) {}
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    static ScaleBy* create(float duration, float sx, float sy, float sz);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Rotates to an angle in degrees by the shorter way round.
class RotateTo : public PairTween {
public:
    RotateTo() : PairTween(Pair::Rotation, Rule::ShorterTurn) {}
    static RotateTo* create(float duration, float degrees) { return create(duration, degrees, degrees); }
    static RotateTo* create(float duration, float degreesX, float degreesY);
    // The 3D rotation, each angle the shorter way round.
    static RotateTo* create(float duration, const Vec3& degrees);
    RotateTo* clone() const override;
};

class RotateBy : public PairTween {
public:
    RotateBy() : PairTween(Pair::Rotation, Rule::Add) {}
    static RotateBy* create(float duration, float degrees) { return create(duration, degrees, degrees); }
    static RotateBy* create(float duration, float degreesX, float degreesY);
    static RotateBy* create(float duration, const Vec3& degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
};

class SkewTo : public PairTween {
public:
    SkewTo() : SkewTo(Rule::To) {}
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo* clone() const override { return create(duration_, argX_, argY_); }

protected:
    explicit SkewTo(Rule rule) : PairTween(Pair::Skew, rule) {}
};

class SkewBy : public SkewTo {
public:
    SkewBy() : SkewTo(Rule::Add) {}
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    SkewBy* clone() const override { return create(duration_, argX_, argY_); }
    SkewBy* reverse() const override { return create(duration_, -argX_, -argY_); }
};

// Parabolic jumps: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public StackedMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

protected:
    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    // New values, as create takes them.
    bool initToPosition(float duration, const Vec2& position, float height, int jumps);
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

class BezierBy : public StackedMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }

protected:
    BezierConfig config_;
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

// Moves through the control points (absolute positions) along a cardinal spline; with a single
// point it goes there and stays.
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
    CatmullRomTo* clone() const override;
};
class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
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
    using ActionInterval::initWithDuration;
    bool initWithDuration(float duration, const Color3B& color);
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
