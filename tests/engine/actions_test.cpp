/*
 * Runs actions on nodes in a live scene, steps whole frames and compares what the nodes show with
 * values worked out by hand. Each test hands actions to a node, the director's frames tick the
 * action manager, and the manager moves the node or calls back into the test. The first tick only
 * starts an action at time 0, so a length of n/60 s ends on frame n + 1: 0.5 s takes 31 frames, 1
 * s takes 61 and a halfway check of 1 s comes after 31. Later actions on the same node continue
 * from the state the earlier ones left, so the order of steps inside a test matters.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

// Gives each test its own running scene with one plain node in it. The base SetUp has to come
// first, since runScene needs the director it prepares. Both pointers are plain borrowed ones that
// the fixture does not release.
class ActionsTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frames until `fired` is set, counting the frame it happens in; -1 if never within `limit`.
    int framesUntil(const bool& fired, int limit = 400) {
        // Counting from 1 makes the result the number of frames run, including the one that set
        // the flag. The flag comes in by reference, so a write by a callback during frames(1) is
        // seen straight after.
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (fired) return f;
        }
        // No expected count can equal -1, so a call that never comes fails the comparison instead
        // of hanging the test.
        return -1;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// The stepping rule: a DelayTime of n/60 s inside a Sequence lets the next action run on the
// (n + 1)-th frame after runAction (the first frame is the start tick at time 0).
class DelayInSequence : public ActionsTest, public ::testing::WithParamInterface<int> {};

// For n = 5 the ticks stand at 0, 1/60 ... 5/60 s, so the call comes on frame 6. The sequence must
// also be gone from the node by the end of that same frame, not one frame later.
TEST_P(DelayInSequence, CallRunsOnFrameNPlusOne) {
    const int n = GetParam();
    bool fired = false;
    node->runAction(Sequence::create(DelayTime::create(static_cast<float>(n) / 60.f),
                                     CallFunc::create([&] { fired = true; }), nullptr));
    EXPECT_EQ(framesUntil(fired), n + 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 0 checks that an empty delay still lets the call run in the very first frame. The longest case,
// 300, needs 301 frames and so stays below the default limit of 400.
INSTANTIATE_TEST_SUITE_P(Frames, DelayInSequence, ::testing::Values(0, 1, 2, 5, 30, 60, 120, 300));

// 10/60 has no exact float form, so time lost or gained where one child hands over to the next
// would shift the later marks. The three calls belong to frames 1, 11 and 21 of the 30 run.
TEST_F(ActionsTest, ConsecutiveDelaysAddUpWithoutDrift) {
    std::vector<unsigned long long> at;
    auto mark = [&] { at.push_back(director->getFrameNumber()); };
    const auto start = director->getFrameNumber();
    node->runAction(Sequence::create(CallFunc::create(mark), DelayTime::create(10 / 60.f),
                                     CallFunc::create(mark), DelayTime::create(10 / 60.f),
                                     CallFunc::create(mark), nullptr));
    frames(30);
    // Frame numbers count completed frames: the call in the first frame sees `start`.
    EXPECT_EQ(at, (std::vector<unsigned long long>{start, start + 10, start + 20}));
}

TEST_F(ActionsTest, SixtyStepsOfOneSixtiethMakeOneSecond) {
    auto* move = MoveBy::create(1.f, Vec2(60.f, 0.f));
    node->runAction(move);
    frames(60);
    // 60 frames are one start tick and 59 steps, which is 59/60 s: the move is at 59 of 60 and
    // still running. Frame 61 completes it.
    EXPECT_FALSE(move->isDone());
    EXPECT_NEAR(node->getPositionX(), 59.f, 1e-3f);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);  // exact end, no float residue
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestChild) {
    bool done = false;
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, Vec2(100.f, 0.f)), ScaleTo::create(1.f, 2.f), nullptr),
        CallFunc::create([&] { done = true; }), nullptr));
    // At 0.5 s the move is over, but the scale is only halfway, so the spawn has to hold the
    // sequence's call back until frame 61.
    frames(31);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
}

// An action made once and run again with new values plays as one made with them: the leaves
// take the values, the composites their lengths (refreshDuration), every run starts afresh.
TEST_F(ActionsTest, AnActionGivenNewValuesRunsAsOneMadeWithThem) {
    // Keeps direct pointers to the leaves buried inside a composite, so they can be given new
    // values later. The pointers stay good because the retained sequence holds its children. The
    // callback captures this, so the object must stay where it is and outlive every run.
    struct Leaves {
        MoveBy* move = MoveBy::create(0.5f, Vec2(10.f, 20.f));
        ScaleTo* scale = ScaleTo::create(0.5f, 2.f);
        RotateBy* turn = RotateBy::create(0.25f, 90.f);
        TintTo* tint = TintTo::create(0.5f, 0, 0, 0);
        int ends = 0;
        Sequence* whole = nullptr;
        Leaves() {
            whole = Sequence::create(Spawn::create(EaseSineOut::create(move), scale, turn,
                                                   EaseExponentialIn::create(tint), nullptr),
                                     CallFunc::create([this] { ++ends; }), nullptr);
            // Keeps the sequence alive after a node has finished with it, which is what allows the
            // same object to run again. The destructor gives this reference back.
            whole->retain();
        }
        ~Leaves() { whole->release(); }
        void set(float seconds, const Vec2& by, float to, float degrees) {
            move->initWithDuration(seconds, by);
            scale->initWithDuration(seconds, to, to);
            // The turn gets half the time, as it had when made, so the spawn again has children of
            // unequal length: 0.625 s beside 1.25 s.
            turn->initWithDuration(seconds * 0.5f, degrees, degrees);
            tint->initWithDuration(seconds, Color3B::BLACK);
            // Has to follow the leaf changes, since the spawn, the eases and the sequence work out
            // their lengths from the leaves. Without it they would go on using the old ones.
            whole->refreshDuration();
        }
    };
    // Every frame's place, scale, rotation and colour of a sprite the action runs on.
    const auto play = [this](Action* a) {
        // A new sprite for every run gives each the same starting state, so two recordings can
        // differ only through the action.
        Sprite* s = Sprite::create();
        scene->addChild(s);
        s->runAction(a);
        std::vector<float> seen;
        // 120 frames go well past the end of a 1.25 s run, which falls on frame 76, so the
        // recording also shows that nothing moves afterwards.
        for (int f = 0; f < 120; ++f) {
            frames(1);
            const Color3B c = s->getColor();
            for (float v : {s->getPositionX(), s->getPositionY(), s->getScaleX(), s->getScaleY(),
                            s->getRotation(), float(c.r), float(c.g), float(c.b)})
                seen.push_back(v);
        }
        s->removeFromParent();
        return seen;
    };
    Leaves kept;
    // The first run, with the original values, leaves used state in the actions. Only then does
    // the second run show that nothing of it is carried over.
    play(kept.whole);
    kept.set(1.25f, Vec2(-30.f, 5.f), 0.25f, -200.f);
    // The longest leaf sets the length: the spawn lasts max(1.25, 0.625) s and the call adds
    // nothing.
    EXPECT_FLOAT_EQ(kept.whole->getDuration(), 1.25f);
    const std::vector<float> again = play(kept.whole);
    EXPECT_EQ(kept.ends, 2);
    Leaves fresh;
    fresh.set(1.25f, Vec2(-30.f, 5.f), 0.25f, -200.f);
    // The recordings are compared float for float with no tolerance, so reused and new actions
    // must go through exactly the same arithmetic.
    EXPECT_EQ(again, play(fresh.whole));
    // Shorter than before: the sequence's call follows the new length.
    kept.set(0.1f, Vec2(1.f, 1.f), 1.f, 1.f);
    Sprite* s = Sprite::create();
    scene->addChild(s);
    s->runAction(kept.whole);
    // 0.1 s is six steps, so the call is due on frame 7. With the former length of 1.25 s it would
    // not come before frame 76.
    frames(7);
    EXPECT_EQ(kept.ends, 3);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(5 / 60.f), CallFunc::create([&] { ++calls; }), nullptr), 3));
    // Three rounds of 5/60 s are over by frame 16. The remaining frames would reveal a fourth.
    frames(100);
    EXPECT_EQ(calls, 3);
    int instant = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    // An instant action takes no time, so all four repeats have to happen within a single frame.
    frames(1);
    EXPECT_EQ(instant, 4);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsPeriod) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(10 / 60.f), CallFunc::create([&] { ++calls; }), nullptr)));
    frames(11);
    EXPECT_EQ(calls, 1);
    // The calls fall on frames 11, 21 and so on up to 111, which makes 11. A start tick spent
    // again in each round would stretch the period to 11 frames and lose calls.
    frames(100);
    EXPECT_EQ(calls, 11);
}

TEST_F(ActionsTest, SpeedScalesTime) {
    bool fired = false;
    node->runAction(Speed::create(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { fired = true; }), nullptr), 2.f));
    // At double speed 1 s is covered in 30 steps of 2/60 s, plus the start tick.
    EXPECT_EQ(framesUntil(fired), 31);
}

TEST_F(ActionsTest, TagsIncludingMinusOneFindAndStop) {
    auto* a = DelayTime::create(1.f);
    a->setTag(-1);
    auto* b = DelayTime::create(1.f);
    b->setTag(-2);
    auto* c = DelayTime::create(1.f);
    c->setTag(7);
    auto* untagged = DelayTime::create(1.f);
    // The untagged action goes in first, so a search for -1 that took it for a match would return
    // it instead of a.
    node->runAction(untagged);
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);
    EXPECT_EQ(node->getActionByTag(-1), a) << "-1 does not match untagged actions";
    EXPECT_EQ(node->getActionByTag(-2), b);
    node->stopActionByTag(-1);
    EXPECT_EQ(node->getActionByTag(-1), nullptr);
    // Left are the untagged action, b and c, so stopping by -1 took just one.
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopActionByTag(-2);
    node->stopActionByTag(99);  // unknown: nothing
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    // Asking for INVALID_TAG finds the action that was never given a tag, which also shows that
    // the tag stops above left it alone.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), untagged);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppingFromInsideAnActionIsSafe) {
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     DelayTime::create(0.1f), CallFunc::create([&] { ++after; }), nullptr));
    // This second action would count in the first frame, as its delay is zero. It stays silent
    // only if stopping from inside the first action also stops those of the node not yet stepped
    // in the same tick.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { ++after; }), nullptr)));
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemoveSelfInsideSequenceFreesTheNodeSafely) {
    // The tree holds the only reference: removing itself from inside its own action frees it
    // once the action manager lets go (ASan checks this path).
    Node* child = Node::create();
    scene->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(1 / 60.f), RemoveSelf::create(), nullptr));
    frames(1);
    // Frame 1 is the start tick, so the child is still there beside the fixture's node. The delay
    // runs out on frame 2 and the removal happens in it.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // One more tick after the removal would show a manager that still steps the departed node.
    frames(1);
}

TEST_F(ActionsTest, ActionsOfPausedTargetsWaitAndResumeWithoutCatchUp) {
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    frames(11);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    node->resume();
    // Ten more frames give ten more units, from 10 to 20. Making up for the 30 paused frames would
    // put the node at 50, and a fresh start tick would leave it at 19.
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
}

TEST_F(ActionsTest, EndStatesOfStandardActions) {
    node->setPosition(10.f, 10.f);
    node->setRotation(350.f);
    node->runAction(MoveTo::create(0.5f, Vec2(100.f, 50.f)));
    node->runAction(RotateTo::create(0.5f, 10.f));  // shorter way: +20 degrees
    node->runAction(ScaleBy::create(0.5f, 3.f));
    node->runAction(SkewTo::create(0.5f, 15.f, 5.f));
    node->runAction(TintTo::create(0.5f, Color3B(10, 20, 30)));
    node->runAction(FadeTo::create(0.5f, 128));
    // 16 frames are 0.25 s, half of each action. The long way round, from 350 down to 10, would
    // show 180 here instead of 360.
    frames(16);
    EXPECT_NEAR(node->getRotation(), 360.f, 0.5f) << "halfway from 350 to 370";
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f));
    // The angle may be stored as 370 or as 10, so it is brought into one turn before comparing:
    // (370 + 360) mod 360 = 10.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360.f, 360.f), 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(node->getSkewX(), 15.f);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CurvesEndAtTheirTargets) {
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(
        JumpBy::create(0.5f, Vec2(100.f, 0.f), 50.f, 2),
        BezierTo::create(0.5f, {Vec2(300.f, 0.f), Vec2(150.f, 100.f), Vec2(250.f, 100.f)}), nullptr));
    // Two jumps in 0.5 s take 0.25 s each, so at frame 16 the node is back on the ground between
    // them.
    frames(16);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1.f) << "between two jumps";
    frames(15);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100.f, 0.f), 1e-3f));
    // The curve takes over where the jumps ended, at (100, 0), and needs another 30 frames but no
    // start tick of its own.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 300.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-3f);

    auto* points = PointArray::create();
    points->addControlPoint(Vec2(300.f, 0.f));
    points->addControlPoint(Vec2(400.f, 100.f));
    points->addControlPoint(Vec2(500.f, 0.f));
    node->runAction(CatmullRomTo::create(1.f, points));
    // Three points make two equal stretches, so half the time brings the node to the second point.
    frames(31);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(400.f, 100.f), 1e-2f))
        << "passes through the middle point";
    frames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(500.f, 0.f), 1e-3f));
    // With no points there is nothing to move along, and create returns null instead of an action.
    EXPECT_EQ(CardinalSplineTo::create(1.f, PointArray::create(), 0.5f), nullptr);

    PointArray* one = PointArray::create();
    one->addControlPoint(Vec2(7.f, 8.f));
    node->runAction(CardinalSplineTo::create(1.f, one, 0.5f));
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2(7.f, 8.f)) << "a single point is reached at once and kept";
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(7.f, 8.f));
}

TEST_F(ActionsTest, BlinkRestoresVisibilityAndProgressReachesItsValue) {
    node->runAction(Blink::create(1.f, 5));
    bool sawHidden = false;
    // Visibility is looked at after every frame, since a look at the end alone would not show that
    // the node had ever been hidden.
    for (int i = 0; i < 61; ++i) {
        frames(1);
        sawHidden = sawHidden || !node->isVisible();
    }
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(node->isVisible());

    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->runAction(
        Sequence::create(ProgressFromTo::create(0.5f, 0.f, 40.f), ProgressTo::create(0.5f, 100.f), nullptr));
    // The first part ends at 40 and ProgressTo names no start, so it goes on from there to 100
    // over the next 30 frames.
    frames(31);
    EXPECT_NEAR(bar->getPercentage(), 40.f, 1e-3f);
    frames(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
}

TEST_F(ActionsTest, EaseCurvesStartAtZeroAndEndAtOne) {
    using F = float (*)(float);
    const F curves[] = {ease::bounceIn,  ease::bounceOut, ease::bounceInOut, ease::backIn,
                        ease::backOut,   ease::backInOut, ease::expoIn,      ease::expoOut,
                        ease::expoInOut, ease::sineIn,    ease::sineOut,     ease::sineInOut};
    for (F f : curves) {
        EXPECT_NEAR(f(0.f), 0.f, 1e-3f);
        EXPECT_NEAR(f(1.f), 1.f, 1e-3f);
    }
    for (auto f : {ease::elasticIn, ease::elasticOut, ease::elasticInOut}) {
        EXPECT_NEAR(f(0.f, 0.3f), 0.f, 1e-3f);
        EXPECT_NEAR(f(1.f, 0.3f), 1.f, 1e-3f);
    }
    EXPECT_LT(ease::backIn(0.2f), 0.f) << "back overshoots below the start";
    EXPECT_GT(ease::elasticOut(0.1f, 0.3f), 1.f) << "elastic overshoots past the end";
}

// The power and circle curves, checked against the closed forms at a few points.
TEST_F(ActionsTest, PowerAndCircleCurvesFollowTheirFormulas) {
    // One row holds a curve and its values at a quarter, half and three quarters. The lambdas
    // capture nothing, so they convert to plain function pointers with the exponent fixed inside.
    // Cubic out at 0.25, for example, is 1 - 0.75^3 = 0.578125, and quartic in-out there is 0.5 *
    // 0.5^4 = 0.03125.
    struct Case {
        const char* name;
        float (*f)(float);
        float at25, at50, at75;
    };
    const Case cases[] = {
        {"quadratic in", [](float t) { return ease::powerIn(t, 2); }, 0.0625f, 0.25f, 0.5625f},
        {"quadratic out", [](float t) { return ease::powerOut(t, 2); }, 0.4375f, 0.75f, 0.9375f},
        {"quadratic in-out", [](float t) { return ease::powerInOut(t, 2); }, 0.125f, 0.5f, 0.875f},
        {"cubic in", [](float t) { return ease::powerIn(t, 3); }, 0.015625f, 0.125f, 0.421875f},
        {"cubic out", [](float t) { return ease::powerOut(t, 3); }, 0.578125f, 0.875f, 0.984375f},
        {"cubic in-out", [](float t) { return ease::powerInOut(t, 3); }, 0.0625f, 0.5f, 0.9375f},
        {"quartic in", [](float t) { return ease::powerIn(t, 4); }, 0.00390625f, 0.0625f, 0.31640625f},
        {"quartic out", [](float t) { return ease::powerOut(t, 4); }, 0.68359375f, 0.9375f, 0.99609375f},
        {"quartic in-out", [](float t) { return ease::powerInOut(t, 4); }, 0.03125f, 0.5f, 0.96875f},
        {"quintic in", [](float t) { return ease::powerIn(t, 5); }, 0.0009765625f, 0.03125f, 0.2373046875f},
        {"quintic out", [](float t) { return ease::powerOut(t, 5); }, 0.7626953125f, 0.96875f, 0.9990234375f},
        {"quintic in-out", [](float t) { return ease::powerInOut(t, 5); }, 0.015625f, 0.5f, 0.984375f},
        {"circle in", ease::circleIn, 1.f - std::sqrt(0.9375f), 1.f - std::sqrt(0.75f),
         1.f - std::sqrt(0.4375f)},
        {"circle out", ease::circleOut, std::sqrt(0.4375f), std::sqrt(0.75f), std::sqrt(0.9375f)},
        {"circle in-out", ease::circleInOut, 0.5f * (1.f - std::sqrt(0.75f)), 0.5f,
         0.5f + 0.5f * std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f(0.f), 0.f, 1e-6f) << c.name;
        EXPECT_NEAR(c.f(0.25f), c.at25, 1e-5f) << c.name;
        EXPECT_NEAR(c.f(0.5f), c.at50, 1e-5f) << c.name;
        EXPECT_NEAR(c.f(0.75f), c.at75, 1e-5f) << c.name;
        EXPECT_NEAR(c.f(1.f), 1.f, 1e-6f) << c.name;
    }
    // Just past 1 the term under the root, 1 - t * t, turns negative, and a plain square root of
    // it would give NaN.
    EXPECT_FALSE(std::isnan(ease::circleIn(1.0000001f))) << "rounding past the end stays a number";
}

TEST_F(ActionsTest, PowerAndCircleEaseActionsShapeTheirInnerAction) {
    struct Case {
        ActionInterval* (*make)(ActionInterval*);
        float atHalf;
    };
    const Case cases[] = {
        {[](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionIn::create(a); }, 0.25f},
        {[](ActionInterval* a) -> ActionInterval* { return EaseCubicActionOut::create(a); }, 0.875f},
        {[](ActionInterval* a) -> ActionInterval* { return EaseQuarticActionInOut::create(a); }, 0.5f},
        {[](ActionInterval* a) -> ActionInterval* { return EaseQuinticActionIn::create(a); }, 0.03125f},
        {[](ActionInterval* a) -> ActionInterval* { return EaseCircleActionOut::create(a); },
         std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        ActionInterval* eased = c.make(MoveBy::create(1.f, Vec2(100.f, 0.f)));
        // Only the clone runs, so a copy that lost its curve would be at 50 halfway, not at 25 as
        // the quadratic one should be.
        n->runAction(eased->clone());  // a clone keeps the curve
        frames(31);
        EXPECT_NEAR(n->getPositionX(), 100.f * c.atHalf, 1e-2f);
        frames(30);
        EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
    }
}

TEST_F(ActionsTest, ThreeDimensionalMovesRotationsAndScales) {
    node->setPosition3D(Vec3(10.f, 20.f, 5.f));
    node->setRotation3D(Vec3(350.f, 0.f, 0.f));
    node->setScale(2.f);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 2.f) << "a uniform scale sets the depth scale too";
    node->runAction(MoveBy::create(1.f, Vec3(60.f, 0.f, 30.f)));
    node->runAction(RotateTo::create(1.f, Vec3(10.f, 90.f, -90.f)));
    node->runAction(ScaleBy::create(1.f, 2.f, 2.f, 3.f)->clone());
    // Half the time: z has gone from 5 to 5 + 15 = 20, and the x angle from 350 to 360 on its way
    // to 370.
    frames(31);
    EXPECT_NEAR(node->getPositionZ(), 20.f, 1e-3f);
    EXPECT_NEAR(node->getRotation3D().x, 360.f, 1e-3f) << "from 350 the shorter way to 10 passes 360";
    frames(30);
    EXPECT_EQ(node->getPosition3D(), Vec3(70.f, 20.f, 35.f));
    const Vec3 r = node->getRotation3D();
    EXPECT_FLOAT_EQ(r.x, 370.f);
    EXPECT_FLOAT_EQ(r.y, 90.f);
    EXPECT_FLOAT_EQ(r.z, -90.f);
    EXPECT_FLOAT_EQ(node->getRotation(), -90.f) << "the 3D z angle is the 2D rotation";
    // ScaleBy multiplies the scale it finds: 2 * 2 = 4 across and 2 * 3 = 6 in depth.
    EXPECT_FLOAT_EQ(node->getScaleX(), 4.f);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 6.f);

    // The reverses undo all three axes; a 2D move leaves the depth alone.
    node->runAction(RotateBy::create(0.5f, Vec3(10.f, 20.f, 30.f))->reverse());
    node->runAction(ScaleBy::create(0.5f, 2.f, 2.f, 3.f)->reverse());
    node->runAction(MoveBy::create(0.5f, Vec3(60.f, 0.f, 30.f))->reverse());
    // Runs beside the reversed move on the same node. Both are relative, so their steps have to
    // add up: y ends at 20 + 10 = 30 while z follows the 3D move alone, 35 - 30 = 5.
    node->runAction(MoveBy::create(0.5f, Vec2(0.f, 10.f)));
    frames(31);
    EXPECT_EQ(node->getPosition3D(), Vec3(10.f, 30.f, 5.f));
    // The reversed turn is taken from the angles reached before: 370 - 10, 90 - 20 and -90 - 30.
    EXPECT_EQ(node->getRotation3D(), Vec3(360.f, 70.f, -120.f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 2.f);
}

TEST_F(ActionsTest, EasedMoveEndsExactly) {
    node->setPosition(0.f, 0.f);
    node->runAction(EaseBounceOut::create(MoveTo::create(0.5f, Vec2(0.f, 200.f))));
    node->runAction(EaseElasticInOut::create(ScaleTo::create(0.5f, 4.f)));
    node->runAction(EaseIn::create(RotateBy::create(0.5f, 90.f), 3.f));
    // Bounce and elastic curves swing about before settling, so the last frame has to land on the
    // target itself and not on a rounded curve value.
    frames(31);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200.f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 4.f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.f);
}

TEST_F(ActionsTest, TwoActionManagersRunIndependently) {
    auto* other = new ActionManager();
    Node* battleNode = Node::create();
    // Set before runAction, so that the move is handed to this manager and not to the director's.
    battleNode->setActionManager(other);
    scene->addChild(battleNode);
    battleNode->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    frames(11);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(battleNode->getPositionX(), 0.f) << "nobody ticks the other manager";
    other->update(1.f / 60.f);
    // The first update by hand is the start tick and the second is one step, so the node has moved
    // by 60/60 = 1.
    other->update(1.f / 60.f);
    EXPECT_NEAR(battleNode->getPositionX(), 1.f, 1e-3f);
    // The node leaves the scene while the manager it points to still exists. Only then does the
    // test give up its own reference from new.
    battleNode->removeFromParent();
    other->release();
}

// Nodes with actions leave one by one between ticks, as dying bullets and effects do: the rest
// keep stepping in the order their actions came, a node that left is never stepped again (nor
// one made later at its address), and a single action removed outside a tick stays removed.
TEST_F(ActionsTest, TargetsLeavingOneByOneBetweenTicksKeepTheRestInOrder) {
    ActionManager* manager = director->getActionManager();
    std::vector<Node*> nodes;
    std::vector<int> stepped;
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        scene->addChild(n);
        // The call stands first in the sequence, so a node records its number as soon as it is
        // stepped. The number is captured by value because the loop variable changes.
        n->runAction(RepeatForever::create(Sequence::create(
            CallFunc::create([&stepped, i] { stepped.push_back(i); }), DelayTime::create(0.f), nullptr)));
        nodes.push_back(n);
    }
    Action* spare = MoveBy::create(10.f, Vec2(10.f, 0.f));
    nodes[1]->runAction(spare);
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) nodes[static_cast<size_t>(i)]->removeFromParent();  // with clean-up
    manager->removeAction(spare);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nodes[1]), 0u);
    Node* late = Node::create();
    scene->addChild(late);
    // Added after 200 nodes have left, so it may sit at the address of one of them. Its -1 must
    // come last, as its action is the newest.
    late->runAction(CallFunc::create([&stepped] { stepped.push_back(-1); }));
    stepped.clear();
    frames(1);
    std::vector<int> want;
    for (int i = 0; i < 300; i += 3) want.push_back(i);
    want.push_back(-1);
    EXPECT_EQ(stepped, want);
    // The survivors are 0, 3 ... 297, which is 100 looping actions. The late node's call ended
    // within the frame and no longer counts.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 100u);
}

}  // namespace
