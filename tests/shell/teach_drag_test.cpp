// The drag step (kind 1) through real touch dispatch: where a drag begins, the target, a
// release, spoilt drags, the minimum frames, the sliding pointer and the screen shapes.
#include <cmath>
#include <string>
#include <vector>

#include "shell/TeachDragStep.h"
#include "shell/TeachPieces.h"
#include "teach_fixture.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;
using P = zelmo::TeachDragStep;

// Start A: centre (300, 1500); target B: centre (800, 700); (100, 100) lies in neither.
struct Point {
    float x, y;
};
// A covers x 200 to 400 and y 1400 to 1600, B covers x 700 to 900 and y 600 to 800, so kBetween
// also lies outside both.
constexpr Point kA{300, 1500}, kB{800, 700}, kOff{100, 100}, kBetween{550, 1100};

// A negative option, or a minFrames of 0 or less, leaves its cell out, so the step gets no value
// at all instead of a stored 0.
Step dragStep(int endOnRelease, int spoilOutside, int minFrames) {
    Step s(P::kKind);
    s.rect(P::Start, 200, 1400, 200, 200).rect(P::Target, 700, 600, 200, 200);
    s.list(P::ShowDim, 1).integer(P::DimOpacity, 160).text(P::StartPicture, "guide/hole.png");
    s.text(P::TargetPicture, "guide/hole.png").ani(P::PointerAni, 0, 2).vec2(P::PointerOffset, 0, 0);
    s.list(P::ShowBubble, 1).text(P::BubbleText, "Drag the plane").rect(P::BubbleArea, 200, 300, 600, 200);
    if (endOnRelease >= 0) s.list(P::EndOnRelease, endOnRelease);
    if (spoilOutside >= 0) s.list(P::SpoilOutside, spoilOutside);
    if (minFrames > 0) s.integer(P::MinFrames, minFrames);
    return s;
}

class Drag : public TeachStepTest {
protected:
    // Two bare steps follow the one under test. Moving on once then reads as index 1 with the
    // tutorial still running, and a second, unwanted advance would show as 2.
    void runDrag(const Step& s) { run({s, Step(P::kKind), Step(P::kKind)}); }
    // One remaining piece is enough for true, so false means that both holes, the pointer and the
    // bubble have all gone.
    bool guidanceShown() const {
        return stencilPiece(TeachPieces::kHoleTag) || stencilPiece(TeachPieces::kTargetHoleTag) ||
               overlayPiece(TeachPieces::kPointerTag) || overlayPiece(TeachPieces::kBubbleTag);
    }
};

// One finger's path: down at the first point, moves through the rest, up at the last.
struct Gesture {
    const char* name;
    int endOnRelease, spoilOutside;
    std::vector<Point> path;
    int endsAfter;  // the step moves on after this many points (down = 1); 0: never
    // Read only for rows with endsAfter 0; the other rows have left the step, so its guidance is
    // not checked.
    bool guidanceGone;
};

TEST_F(Drag, GesturesEndTheStepByWhereTheyBeginGoAndAreLifted) {
    // In the second row kA is point 1, kBetween 2 and kB 3, so the step ends at 3 although the
    // finger is lifted only at point 4.
    const Gesture cases[] = {
        {"begins outside A, into B", 0, 0, {kOff, kB, kB}, 0, true},
        {"A into B ends on entering", 0, 0, {kA, kBetween, kB, kB}, 3, true},
        {"A, lifted before B", 0, 0, {kA, kBetween, kBetween}, 3, true},
        {"release mode: entering B does nothing", 1, 0, {kA, kB, kB}, 3, true},
        {"release mode: lifted anywhere", 1, 0, {kA, kOff, kOff}, 3, true},
        {"spoilt: outside both, then into B", 0, 1, {kA, kOff, kB, kB}, 0, true},
        {"not spoilt without the option", 0, 0, {kA, kOff, kB, kB}, 3, true},
        {"spoilt, release mode", 1, 1, {kA, kOff, kA}, 0, true},
    };
    for (const Gesture& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        runDrag(dragStep(c.endOnRelease, c.spoilOutside, 0));
        int endedAfter = 0;
        for (size_t i = 0; i < c.path.size(); ++i) {
            const Point p = c.path[i];
            if (i == 0)
                down(p.x, p.y);
            else if (i + 1 < c.path.size())
                move(p.x, p.y);
            else
                up(p.x, p.y);
            // A frame runs after each point so that an advance can be pinned to the touch that
            // caused it.
            step();
            if (!endedAfter && stepIndex() != 0) endedAfter = static_cast<int>(i) + 1;
        }
        // Two more frames let a late or repeated advance show before the index is checked.
        step(2);
        EXPECT_EQ(endedAfter, c.endsAfter);
        EXPECT_EQ(stepIndex(), c.endsAfter ? 1 : 0) << "moved on once at most";
        if (!c.endsAfter) {
            EXPECT_EQ(!guidanceShown(), c.guidanceGone) << "a release takes the guidance off";
        }
    }
}

TEST_F(Drag, ADragFromTheStartReachesTheScreenBeneathAndOthersDoNot) {
    runDrag(dragStep(1, 0, 0));
    down(kOff.x, kOff.y);
    move(kB.x, kB.y);
    up(kB.x, kB.y);
    EXPECT_EQ(probe.began, 0) << "a touch outside A is the overlay's";
    down(kA.x, kA.y);
    move(kBetween.x, kBetween.y);
    up(kB.x, kB.y);
    // The probe counts from open(), so one of each phase means the first gesture, begun at kOff,
    // added nothing.
    EXPECT_EQ(probe.began, 1);
    EXPECT_EQ(probe.moved, 1);
    EXPECT_EQ(probe.ended, 1);
}

TEST_F(Drag, ASpoiltDragLeavesTheStepForANewDragFromTheStart) {
    runDrag(dragStep(0, 1, 0));
    down(kA.x, kA.y);
    move(kOff.x, kOff.y);
    move(kB.x, kB.y);
    up(kB.x, kB.y);
    step(2);
    EXPECT_EQ(stepIndex(), 0);
    EXPECT_FALSE(guidanceShown());
    down(kA.x, kA.y);
    move(kB.x, kB.y);
    step();
    EXPECT_EQ(stepIndex(), 1) << "the new drag completes it on entering B";
    // By now the finger is lifted over the following step, which would read as index 2 if it took
    // this release for its own.
    up(kB.x, kB.y);
    step(2);
    EXPECT_EQ(stepIndex(), 1) << "the completing finger's release does not move on again";
}

TEST_F(Drag, BeforeTheMinimumFramesNoPhaseReachesBeneathAndTheTouchStaysLocked) {
    runDrag(dragStep(0, 0, 30));
    stepTo(10);
    down(kA.x, kA.y);
    move(kBetween.x, kBetween.y);
    EXPECT_EQ(probe.began + probe.moved, 0);
    // The finger stays down while the counter passes 30, so this drag begins too early and ends
    // late enough.
    stepTo(40);
    move(kB.x, kB.y);  // after the minimum, but this finger began too early
    up(kB.x, kB.y);
    step(2);
    EXPECT_EQ(stepIndex(), 0);
    EXPECT_EQ(probe.began, 0);
    EXPECT_FALSE(guidanceShown()) << "its release after the minimum still takes the guidance off";
    // A drag that begins after the minimum ends the step; there is no fixed 60-frame gate.
    down(kA.x, kA.y);
    // The counter is at about 42 here, over the minimum of 30 but below 60.
    move(kB.x, kB.y);
    step();
    EXPECT_EQ(stepIndex(), 1);
}

TEST_F(Drag, ThePointerSlidesToTheTargetAndJumpsBack) {
    runDrag(dragStep(0, 0, 0).list(P::PointerSlides, 1).real(P::SlideSeconds, 0.5f));
    eng::Node* pointer = overlayPiece(TeachPieces::kPointerTag);
    ASSERT_NE(pointer, nullptr);
    const eng::Vec2 a = TeachPieces::display({kA.x, kA.y}), b = TeachPieces::display({kB.x, kB.y});
    EXPECT_EQ(pointer->getPosition(), a);
    int reachedB = -1, backAtA = -1;
    for (int frame = 1; frame <= 80 && backAtA < 0; ++frame) {
        step();
        const eng::Vec2 at = pointer->getPosition();
        // The pointer starts at A, so being near A counts as a return only once B has been
        // reached. Within one unit counts as arrived, as a frame need not land exactly on the
        // point.
        if (reachedB < 0 && at.distance(b) < 1.f)
            reachedB = frame;
        else if (reachedB >= 0 && at.distance(a) < 1.f)
            backAtA = frame;
    }
    // At 60 frames a second, 0.5 s is 30 frames; the tolerance accepts 30 to 32.
    EXPECT_NEAR(reachedB, 31, 1) << "one slide takes 0.5 s";
    EXPECT_LE(backAtA - reachedB, 2) << "back at the start at once";
}

}  // namespace
