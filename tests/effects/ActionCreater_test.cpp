// The timed data-action types: every type 0 to 42 built from its packaged record, with the
// parameters read in key order from the pools of their kinds, and the edge cases of children
// that build to nothing, extra children and absent keys.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/support/ActionCreaterFixture.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "zelmoCore/support/FwTestSupport.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Checks timed actions with a table: each row names an action id, the engine class it must build,
// its duration, a number of steps and a check of the node at that moment. One test walks through
// the table with a fresh node per row; the others cover registration, independent runs and
// compositions that build to nothing. Classes are compared through this dynamic cast, which also
// accepts a derived class, so the rows check the resulting movement as well. Steps are a sixtieth
// of a second, and the first one merely starts the action.
template <typename T>
bool isA(const eng::Action* a) {
    return dynamic_cast<const T*>(a) != nullptr;
}

// The step count follows from the time to look at, plus one for the start: 31 steps are 30/60 =
// 0.5 s, 61 steps are 1 s and 11 steps are a sixth of a second. A negative duration switches off
// the duration check.
struct Row {
    const char* what;
    int id;
    bool (*kind)(const eng::Action*);
    float duration;                         // < 0: endless
    std::function<void(eng::Node*)> setup;  // before the run; may be empty
    int frames;                             // steps run (the first is the start at time 0)
    std::function<void(eng::Node*, eng::FiniteTimeAction*)> check;
};

// The tolerance absorbs the rounding of summed float steps and is far smaller than the differences
// the rows look for.
void expectAt(eng::Node* n, float x, float y) {
    EXPECT_NEAR(n->getPositionX(), x, 1e-2f);
    EXPECT_NEAR(n->getPositionY(), y, 1e-2f);
}

void expectRotation(eng::Node* n, Vec3 r) {
    const Vec3 got = n->getRotation3D();
    EXPECT_NEAR(got.x, r.x, 1e-3f);
    EXPECT_NEAR(got.y, r.y, 1e-3f);
    EXPECT_NEAR(got.z, r.z, 1e-3f);
}

// The packaged ids of these types are consecutive, so type 5 is action kFirstTimed + 5.
int timed(int type) {
    return packaged::kFirstTimed + type;
}

// Rows stop midway where the end alone would not tell enough. Three blinks in 1 s take a third
// each, hidden in the first half: at 0.1 s the node is hidden and at 0.25 s shown. Colour and
// opacity keep 8 bits: 300 - 256 = 44 and 266 - 256 = 10. A tint step is read as signed 16 bits:
// 65526 - 65536 = -10, so red goes from 100 to 90.
std::vector<Row> timedRows() {
    using A = eng::FiniteTimeAction*;
    using N = eng::Node*;
    // clang-format off
    std::vector<Row> rows = {
        {"sequence", timed(0), isA<eng::Sequence>, 1.f, {}, 31, [](N n, A) { expectAt(n, 100, 0); }},
        {"sequence end", timed(0), isA<eng::Sequence>, 1.f, {}, 61, [](N n, A) { expectAt(n, 100, 100); }},
        {"spawn", timed(1), isA<eng::Spawn>, 1.f, {}, 31,
         [](N n, A) {
             // At half time both children have already acted: the node has moved to x = 50 and is
             // scaled to 2 by 3, so neither waited for the other to end.
             expectAt(n, 50, 0);
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
         }},
        {"repeat forever", timed(2), isA<eng::RepeatForever>, -1.f, {}, 61,
         [](N n, A a) {
             // Within one second the node has covered 200, and the action still does not count as
             // done. The duration of this row is negative, so its length is not compared.
             expectAt(n, 200, 0);
             EXPECT_FALSE(a->isDone());
         }},
        {"repeat 3 times", timed(3), isA<eng::Repeat>, 1.5f, {}, 91, [](N n, A) { expectAt(n, 300, 0); }},
        {"move to", timed(4), isA<eng::MoveTo>, 1.f, {}, 31, [](N n, A) { expectAt(n, 50, 100); }},
        {"move by", timed(5), isA<eng::MoveBy>, 1.f, [](N n) { n->setPosition(10, 10); }, 61,
         [](N n, A) { expectAt(n, 40, -30); }},
        {"scale to", timed(6), isA<eng::ScaleTo>, 1.f, {}, 61,
         [](N n, A) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
         }},
        {"scale by", timed(7), isA<eng::ScaleBy>, 1.f, [](N n) { n->setScale(0.5f); }, 61,
         [](N n, A) {
             // Scaling by multiplies the scale the node had at the start: 0.5 * 2 = 1 and 0.5 * 3
             // = 1.5.
             EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
         }},
        {"rotate to in 3D", timed(8), isA<eng::RotateTo>, 1.f, {}, 61,
         [](N n, A) { expectRotation(n, Vec3(10, 20, 30)); }},
        {"rotate by in 3D", timed(9), isA<eng::RotateBy>, 1.f, [](N n) { n->setRotation3D(Vec3(1, 2, 3)); }, 61,
         [](N n, A) { expectRotation(n, Vec3(11, 22, 33)); }},
        {"skew to", timed(10), isA<eng::SkewTo>, 1.f, {}, 61,
         [](N n, A) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 30.f);
             EXPECT_FLOAT_EQ(n->getSkewY(), 45.f);
         }},
        {"skew by", timed(11), isA<eng::SkewBy>, 1.f,
         [](N n) {
             // A start other than zero separates this type from the one before: skewing by 30 and
             // 45 ends at 35 and 50, where skewing to them would end at 30 and 45.
             n->setSkewX(5.f);
             n->setSkewY(5.f);
         },
         61,
         [](N n, A) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 35.f);
             EXPECT_FLOAT_EQ(n->getSkewY(), 50.f);
         }},
        // Three jumps of height 50: the top of the first one at a sixth of the time.
        {"jump to, first top", timed(12), isA<eng::JumpTo>, 1.f, {}, 11,
         [](N n, A) { expectAt(n, 100.f / 6.f, 50.f + 200.f / 6.f); }},
        {"jump to, end", timed(12), isA<eng::JumpTo>, 1.f, {}, 61, [](N n, A) { expectAt(n, 100, 200); }},
        {"jump by, first top", timed(13), isA<eng::JumpBy>, 1.f, {}, 11,
         [](N n, A) { expectAt(n, 5.f, 50.f - 40.f / 6.f); }},
        // At a quarter the control points weigh 27/64 and 9/64 (the end 1/64): their order shows.
        {"bezier to", timed(14), isA<eng::BezierTo>, 1.f, {}, 16, [](N n, A) { expectAt(n, 15.625f, 59.375f); }},
        {"bezier to, end", timed(14), isA<eng::BezierTo>, 1.f, {}, 61, [](N n, A) { expectAt(n, 100, 200); }},
        {"bezier by", timed(15), isA<eng::BezierBy>, 1.f, {}, 16, [](N n, A) { expectAt(n, 14.53125f, 55.625f); }},
        {"fade in", timed(16), isA<eng::FadeIn>, 1.f, [](N n) { n->setOpacity(0); }, 61,
         [](N n, A) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade out", timed(17), isA<eng::FadeOut>, 1.f, {}, 61, [](N n, A) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to 300 keeps its low 8 bits", timed(18), isA<eng::FadeTo>, 1.f, {}, 61,
         [](N n, A) { EXPECT_EQ(n->getOpacity(), 44); }},
        {"tint to 266, 20, 30", timed(19), isA<eng::TintTo>, 1.f, {}, 61,
         [](N n, A) { EXPECT_EQ(n->getColor(), eng::Color3B(10, 20, 30)); }},
        {"tint by 65526 (-10), 20, 30", timed(20), isA<eng::TintBy>, 1.f,
         [](N n) { n->setColor(eng::Color3B(100, 100, 100)); }, 61,
         [](N n, A) { EXPECT_EQ(n->getColor(), eng::Color3B(90, 120, 130)); }},
        {"blink 3 times, hidden", timed(21), isA<eng::Blink>, 1.f, {}, 7, [](N n, A) { EXPECT_FALSE(n->isVisible()); }},
        {"blink 3 times, shown", timed(21), isA<eng::Blink>, 1.f, {}, 16, [](N n, A) { EXPECT_TRUE(n->isVisible()); }},
        {"delay", timed(22), isA<eng::DelayTime>, 1.f, {}, 61, [](N n, A) { expectAt(n, 0, 0); }},
        {"orbit camera", timed(23), isA<eng::OrbitCamera>, 1.f, {}, 61,
         [](N, A a) {
             // The three values differ, so parameters read in the wrong order would show. The
             // action has ended by now and is still readable because the test holds a reference.
             auto* orbit = static_cast<eng::OrbitCamera*>(a);
             EXPECT_FLOAT_EQ(orbit->getRadius(), 3.f);
             EXPECT_FLOAT_EQ(orbit->getAngleZ(), 7.f);
             EXPECT_FLOAT_EQ(orbit->getAngleX(), 11.f);
         }},
        // Points (-1, 5), (5, -1), (0, 0) and seven (-1, -1): only (0, 0) is kept.
        {"cardinal spline to, one usable point", timed(24), isA<eng::CardinalSplineTo>, 1.f,
         [](N n) { n->setPosition(50, 50); }, 31,
         [](N n, A a) {
             // With a single point there is nothing to interpolate, so the node is at (0, 0) by
             // half time instead of halfway from (50, 50).
             expectAt(n, 0, 0);
             EXPECT_EQ(static_cast<eng::CardinalSplineTo*>(a)->getPoints()->count(), 1u);
         }},
        {"cardinal spline by", timed(25), isA<eng::CardinalSplineBy>, 1.f, [](N n) { n->setPosition(10, 10); }, 61,
         [](N n, A) { expectAt(n, 70, 10); }},
        {"catmull-rom to", timed(26), isA<eng::CatmullRomTo>, 1.f, [](N n) { n->setPosition(10, 10); }, 61,
         [](N n, A) { expectAt(n, 60, 0); }},
        {"catmull-rom by", timed(27), isA<eng::CatmullRomBy>, 1.f, [](N n) { n->setPosition(10, 10); }, 61,
         [](N n, A) { expectAt(n, 70, 10); }},
        // A spline that builds to nothing is dropped: the other two children run back to back.
        {"sequence over an empty spline", packaged::kSequenceOverEmptySpline, isA<eng::Sequence>, 1.f, {}, 31,
         [](N n, A a) {
             // The first move is complete at exactly half the time, so the dropped child leaves no
             // gap between the other two.
             expectAt(n, 100, 0);
             EXPECT_EQ(static_cast<eng::Sequence*>(a)->getActionCount(), 2u);
         }},
        {"sequence over an empty spline, end", packaged::kSequenceOverEmptySpline, isA<eng::Sequence>, 1.f, {}, 61,
         [](N n, A) { expectAt(n, 100, 100); }},
        {"an ease of two children eases the first", packaged::kEaseOfTwo, isA<eng::EaseSineOut>, 1.f, {}, 61,
         [](N n, A) { expectAt(n, 100, 0); }},
        {"rotate to without angles turns to zero", packaged::kRotateToWithoutAngles, isA<eng::RotateTo>, 1.f,
         [](N n) { n->setRotation3D(Vec3(10, 20, 30)); }, 31, [](N n, A) { expectRotation(n, Vec3(5, 10, 15)); }},
        {"rotate to without angles, end", packaged::kRotateToWithoutAngles, isA<eng::RotateTo>, 1.f,
         [](N n) { n->setRotation3D(Vec3(10, 20, 30)); }, 61, [](N n, A) { expectRotation(n, Vec3(0, 0, 0)); }},
    };
    // clang-format on

    // Types 28 to 42, each over a 1 s move by (100, 0): halfway the node stands where the curve is.
    struct Ease {
        bool (*kind)(const eng::Action*);
        // The share of the way covered at half time. For the sine-out curve this is sin(45
        // degrees) = 0.7071, so the node stands at x = 70.71.
        float atHalf;
    };
    // The order must follow the packaged ids, because entry i is tested against action kFirstEase
    // + i.
    const Ease eases[] = {
        {isA<eng::EaseBounceIn>, eng::ease::bounceIn(0.5f)},
        {isA<eng::EaseBounceOut>, eng::ease::bounceOut(0.5f)},
        {isA<eng::EaseBounceInOut>, eng::ease::bounceInOut(0.5f)},
        {isA<eng::EaseBackIn>, eng::ease::backIn(0.5f)},
        {isA<eng::EaseBackOut>, eng::ease::backOut(0.5f)},
        {isA<eng::EaseBackInOut>, eng::ease::backInOut(0.5f)},
        {isA<eng::EaseElasticIn>, eng::ease::elasticIn(0.5f, 0.3f)},
        {isA<eng::EaseElasticOut>, eng::ease::elasticOut(0.5f, 0.3f)},
        {isA<eng::EaseElasticInOut>, eng::ease::elasticInOut(0.5f, 0.3f)},
        {isA<eng::EaseExponentialIn>, eng::ease::expoIn(0.5f)},
        {isA<eng::EaseExponentialOut>, eng::ease::expoOut(0.5f)},
        {isA<eng::EaseExponentialInOut>, eng::ease::expoInOut(0.5f)},
        {isA<eng::EaseSineIn>, eng::ease::sineIn(0.5f)},
        {isA<eng::EaseSineOut>, eng::ease::sineOut(0.5f)},
        {isA<eng::EaseSineInOut>, eng::ease::sineInOut(0.5f)},
    };
    // The bound is the number of entries above, types 28 to 42. Extending the table means changing
    // it too.
    for (int i = 0; i < 15; ++i) {
        const float x = 100.f * eases[i].atHalf;
        // The lambda copies x, since it is called long after this turn of the loop has ended.
        rows.push_back({"ease", packaged::kFirstEase + i, eases[i].kind, 1.f, {}, 31, [x](N n, A) {
                            expectAt(n, x, 0);
                        }});
        // At its end each curve arrives at the full 100, so this row shows that the move completes
        // but cannot tell one curve from another. The halfway row does that.
        rows.push_back({"ease, end", packaged::kFirstEase + i, eases[i].kind, 1.f, {}, 61, [](N n, A) {
                            expectAt(n, 100, 0);
                        }});
    }
    return rows;
}

TEST_F(ActionCreaterTest, TimedTypesBuildTheirEngineActionsFromThePools) {
    for (const Row& row : timedRows()) {
        // Many rows share the same checks, and the trace adds the row's name and action id to a
        // failure message.
        SCOPED_TRACE(std::string(row.what) + ", action " + std::to_string(row.id));
        // A new node for each row keeps position, scale or colour left by one action out of the
        // next check.
        eng::Node* target = eng::Node::create();
        scene->addChild(target);
        // The start state has to be set before the action runs, because relative actions take
        // their starting values from the node. An empty function is skipped, as calling it would
        // throw.
        if (row.setup) row.setup(target);
        eng::FiniteTimeAction* action = build(row.id);
        // A null action could not be run, so this ends the whole test and the remaining rows are
        // not tried.
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(row.kind(action));
        if (row.duration >= 0.f) {
            EXPECT_NEAR(action->getDuration(), row.duration, 1e-5f);
        }
        action->retain();  // read after it ends
        target->runAction(action);
        step(row.frames);
        row.check(target, action);
        // Taking the node off the scene drops it together with its action. The test's own
        // reference goes last, so the pointer stays valid until then.
        target->removeFromParent();
        action->release();
    }
}

TEST_F(ActionCreaterTest, EveryTypeHasACreatorAndRegisteringAgainChangesNothing) {
    for (int id = 0; id < ActionCreater::kTypeCount; ++id)
        EXPECT_TRUE(ActionDataManager::getInstance()->hasCreator(id)) << id;
    // Valid types run from 0 to kTypeCount - 1, so the count itself is the first number without a
    // creator.
    EXPECT_FALSE(ActionDataManager::getInstance()->hasCreator(ActionCreater::kTypeCount));
    // Registers the creators a second time. The move below must still happen once: from (0, 0) it
    // ends at (30, -40).
    ActionCreater::getInstance()->init();
    run(node, timed(5));
    step(61);
    expectAt(node, 30, -40);
}

TEST_F(ActionCreaterTest, RunsOfOneActionAreIndependentClones) {
    eng::FiniteTimeAction* first = build(packaged::kSequence);
    eng::Node* other = eng::Node::create();
    scene->addChild(other);
    node->runAction(first);
    step(31);
    // Built while the first run is halfway. If both shared one object, starting the second would
    // disturb the first.
    eng::FiniteTimeAction* second = build(packaged::kSequence);
    EXPECT_NE(first, second);
    other->runAction(second);
    step(31);
    // The first run has had 62 steps and is finished at (100, 100). The second has had 31 and is
    // at the end of its first half, (100, 0).
    expectAt(node, 100, 100);
    expectAt(other, 100, 0);
}

TEST_F(ActionCreaterTest, CompositionsWithoutAUsableChildBuildNothingAndRunNothing) {
    // Must exist before the loop, since it collects the messages the builds write from here on.
    fwtest::LogCapture log;
    for (int id : {packaged::kRepeatForeverOfInstant, packaged::kEaseWithoutChild,
                   packaged::kRepeatWithoutChild, packaged::kEmptySpline}) {
        // Each composition is tried both ways: building gives null, and running it by id leaves
        // the node without an action.
        EXPECT_EQ(build(id), nullptr) << id;
        run(node, id);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << id;
    }
    EXPECT_TRUE(log.contains("action type 2 needs a timed first child"));
    EXPECT_TRUE(log.contains("action type 28 has no child action"));
    EXPECT_TRUE(log.contains("action type 3 has no child action"));
    // Four ids were built and run, and three lines were logged: one for each composition lacking a
    // usable child, none for the empty spline.
    EXPECT_EQ(log.lines.size(), 3u) << "a spline without a usable point is no fault";
}

}  // namespace
