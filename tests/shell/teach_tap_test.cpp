// The two tap step kinds (0 and the game's 8) through real touch dispatch: the 60-frame gate,
// touches inside and outside the highlight with and without letting them through, the
// minimum frames, the automatic end and automatic tap, the pieces and the screen shapes.
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "shell/TeachGameTapStep.h"
#include "shell/TeachPieces.h"
#include "shell/TeachTapStep.h"
#include "teach_fixture.h"
#include "zelmoCore/AniPlayer.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;

// Where the shared parameters sit in each tap kind.
struct TapKind {
    // The int fields from `highlight` on are parameter slot numbers, filled by position in `kTap`
    // and `kGameTap`. A new or moved slot has to keep the same order in all three places: every
    // slot is a plain int, so two swapped entries still compile and the tests then write to the
    // wrong parameter.
    const char* name;
    int kind;
    int highlight, showDim, dimOpacity, holePicture, holeExit, pointerAni, minFrames, autoEnd, showBubble,
        bubbleText, bubbleArea, bubbleExit, passThrough;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const TapKind& k, std::ostream* os) {
    *os << k.name;
}

const TapKind kTap{"tap",
                   zelmo::TeachTapStep::kKind,
                   zelmo::TeachTapStep::Highlight,
                   zelmo::TeachTapStep::ShowDim,
                   zelmo::TeachTapStep::DimOpacity,
                   zelmo::TeachTapStep::HolePicture,
                   zelmo::TeachTapStep::HoleExit,
                   zelmo::TeachTapStep::PointerAni,
                   zelmo::TeachTapStep::MinFrames,
                   zelmo::TeachTapStep::AutoEndFrame,
                   zelmo::TeachTapStep::ShowBubble,
                   zelmo::TeachTapStep::BubbleText,
                   zelmo::TeachTapStep::BubbleArea,
                   zelmo::TeachTapStep::BubbleExit,
                   zelmo::TeachTapStep::PassThrough};
const TapKind kGameTap{"game tap",
                       zelmo::TeachGameTapStep::kKind,
                       zelmo::TeachGameTapStep::Highlight,
                       zelmo::TeachGameTapStep::ShowDim,
                       zelmo::TeachGameTapStep::DimOpacity,
                       zelmo::TeachGameTapStep::HolePicture,
                       zelmo::TeachGameTapStep::HoleExit,
                       zelmo::TeachGameTapStep::PointerAni,
                       zelmo::TeachGameTapStep::MinFrames,
                       zelmo::TeachGameTapStep::AutoEndFrame,
                       zelmo::TeachGameTapStep::ShowBubble,
                       zelmo::TeachGameTapStep::BubbleText,
                       zelmo::TeachGameTapStep::BubbleArea,
                       zelmo::TeachGameTapStep::BubbleExit,
                       zelmo::TeachGameTapStep::PassThrough};

// The highlight, stored: centre (540, 1360).
constexpr float kX = 400, kY = 1300, kW = 280, kH = 120;
// The centre follows from the stored corner and size: 400 + 280 / 2 = 540 and 1300 + 120 / 2 =
// 1360.
constexpr float kInX = 540, kInY = 1360;
// Left of x 400 and above y 1300, so this point misses the highlight on both axes.
constexpr float kOutX = 100, kOutY = 200;

// Goes through the slots in `k`, so both kinds get the same step although their parameters sit at
// different places. The tests chain further parameters onto the returned step.
Step tapStep(const TapKind& k, bool passThrough = false) {
    Step s(k.kind);
    s.rect(k.highlight, kX, kY, kW, kH)
        .list(k.showDim, 1)
        .integer(k.dimOpacity, 180)
        .text(k.holePicture, "guide/hole.png");
    s.ani(k.pointerAni, 0, 11)
        .list(k.showBubble, 1)
        .text(k.bubbleText, "Tap here")
        .rect(k.bubbleArea, 240, 1000, 600, 200);
    // The slot is left unset rather than written as 0, so the plain case also covers a step that
    // lacks this parameter.
    if (passThrough) s.list(k.passThrough, 1);
    return s;
}

class TapKinds : public TeachStepTest, public ::testing::WithParamInterface<TapKind> {
protected:
    // `GetParam()` is valid only while a parameterised test runs, so this must not be used from
    // static code.
    const TapKind& k() const { return GetParam(); }
    // The tap's step, then two plain steps that show where the tutorial went.
    void runWith(const Step& first) { run({first, Step(k().kind), Step(k().kind)}); }
    // Runs the posted move to the next step.
    void settle() { step(); }
};

// The step's counter starts at 0, so the refused frames are 0 to 60, which makes 61 of them.
TEST_P(TapKinds, TouchesWithinTheFirst61FramesReachNothing) {
    struct Case {
        int frame;
        bool taken;
    };
    // 60 and 61 are the two sides of the limit: the last refused frame and the first accepted one.
    for (const Case c : {Case{0, false}, Case{30, false}, Case{60, false}, Case{61, true}}) {
        SCOPED_TRACE(c.frame);
        open(kStandard);
        // Letting touches through is what makes the probe counts meaningful. A swallowing step
        // would show 0 presses on every frame, gated or not.
        runWith(tapStep(k(), true));
        stepTo(c.frame);
        tap(kInX, kInY);
        // The move to the next step is posted, so `stepIndex()` would still read 0 without this
        // tick even after an accepted tap.
        settle();
        EXPECT_EQ(probe.began, c.taken ? 1 : 0) << "a gated touch reaches no control beneath";
        EXPECT_EQ(probe.ended, c.taken ? 1 : 0);
        EXPECT_EQ(stepIndex(), c.taken ? 1 : 0);
    }
}

// The step ends only if the touch goes down and is lifted inside the highlight. The control
// beneath is told of the press at once, so a touch that starts inside and is lifted outside gives
// one begin, no end, and a step that stays.
TEST_P(TapKinds, InsideAndOutsideTouchesWithAndWithoutLettingThemThrough) {
    struct Case {
        const char* name;
        bool passThrough, downInside, upInside;
        int probeBegan, probeEnded;
        bool ends;
    };
    const Case cases[] = {
        {"tap inside, let through", true, true, true, 1, 1, true},
        {"tap inside, swallowed", false, true, true, 0, 0, true},
        {"in, lifted outside", true, true, false, 1, 0, false},
        {"out, lifted inside", true, false, true, 0, 0, false},
        {"tap outside", true, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again for each case resets the step index and the probe. Otherwise the begin
        // counted in the first case would still be there when the second expects 0.
        open(kStandard);
        runWith(tapStep(k(), c.passThrough));
        // Past the frame gate, so that position and `passThrough` alone decide the outcome.
        stepTo(61);
        down(c.downInside ? kInX : kOutX, c.downInside ? kInY : kOutY);
        up(c.upInside ? kInX : kOutX, c.upInside ? kInY : kOutY);
        settle();
        EXPECT_EQ(probe.began, c.probeBegan);
        EXPECT_EQ(probe.ended, c.probeEnded);
        EXPECT_EQ(stepIndex(), c.ends ? 1 : 0);
        // The following steps carry no pointer of their own, so a pointer found here can only be
        // the first step's, still in place because that step has not ended.
        EXPECT_EQ(layer->getChildByTag(TeachPieces::kPointerTag) == nullptr, c.ends);
    }
}

TEST_P(TapKinds, ATapBeforeTheMinimumFramesIsLetThroughButKeepsTheStep) {
    // 120 lies well beyond the gate, so the tap on frame 61 is accepted as a touch and held back
    // by the minimum alone.
    runWith(tapStep(k(), true).integer(k().minFrames, 120));
    stepTo(61);
    tap(kInX, kInY);
    settle();
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(stepIndex(), 0);
    // The minimum is inclusive: with 120 stored, a tap on frame 120 already ends the step. The
    // early tap neither restarted the counter nor used up the step.
    stepTo(120);
    tap(kInX, kInY);
    settle();
    // Counted over both taps, since the screen is not reopened in between.
    EXPECT_EQ(probe.ended, 2);
    EXPECT_EQ(stepIndex(), 1);
}

TEST_P(TapKinds, AutomaticEndAndAutomaticTapHappenOnTheirFrameOnce) {
    struct Case {
        const char* name;
        // Stored as the automatic end frame; zero and negative values switch it off.
        int at;
        bool passThrough;
        int endsAt;  // -1: never
        int presses;
    };
    // With `passThrough` the automatic end is made as a tap that reaches the control beneath;
    // without it the step just ends and nothing is pressed. The automatic tap obeys the same gate
    // as a player's: on frame 40 it is refused, and it is not tried again later, so that step
    // stays.
    const Case cases[] = {
        {"0 never ends", 0, false, -1, 0},
        {"negative never ends", -5, false, -1, 0},
        {"ends on frame 70", 70, false, 70, 0},
        {"taps on frame 70", 70, true, 70, 1},
        {"an automatic tap inside the gate does nothing", 40, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        runWith(tapStep(k(), c.passThrough).integer(k().autoEnd, c.at));
        int endedAt = -1;
        // The limit of 200 stops the cases that never end, and is far enough past 70 to show that
        // nothing happens late.
        for (int frame = 0; frame < 200 && endedAt < 0; ++frame) {
            // Read before the tick, because the tick may move on to another step and the counter
            // would then no longer belong to the first one.
            const int counter = layer->getStepFrameCount();
            step();
            if (stepIndex() != 0) endedAt = counter;
        }
        // Extra ticks give a second, unwanted move time to show up. `runWith` supplies two further
        // steps, so moving on twice would read as index 2.
        step(3);
        if (c.endsAt < 0) {
            EXPECT_EQ(endedAt, -1);
        } else {
            // The automatic tap's end arrives on the next tick, one frame after its begin.
            EXPECT_NEAR(endedAt, c.endsAt, 1);
            EXPECT_EQ(stepIndex(), 1) << "moved on once";
        }
        EXPECT_EQ(probe.began, c.presses);
        EXPECT_EQ(probe.ended, c.presses);
    }
}

TEST_P(TapKinds, APlayerTapOnTheFrameOfTheAutomaticEndEndsTheStepOnce) {
    for (bool passThrough : {false, true}) {
        SCOPED_TRACE(passThrough);
        open(kStandard);
        runWith(tapStep(k(), passThrough).integer(k().autoEnd, 70));
        stepTo(70);  // the next update sees frame 70
        tap(kInX, kInY);
        // Long enough for the player's tap, the automatic end and any posted move to be carried
        // out; a double end would leave the index at 2.
        step(3);
        EXPECT_EQ(stepIndex(), 1) << "not two steps on";
        EXPECT_EQ(probe.ended, passThrough ? 1 : 0) << "the control beneath is pressed once";
    }
}

TEST_P(TapKinds, PiecesAppearOnEnterAndLeaveWhenTheStepEndsButTheDimLayerStays) {
    runWith(tapStep(k()));
    eng::Node* dim = clippingPiece(TeachPieces::kDimTag);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 180);
    eng::Node* hole = stencilPiece(TeachPieces::kHoleTag);
    ASSERT_NE(hole, nullptr);
    // Nodes count y upwards while the tutorial counts it downwards from the top of the 1920
    // design, so 1360 becomes 560.
    EXPECT_EQ(hole->getPosition(), eng::Vec2(kInX, 1920 - kInY));
    const eng::Rect box = hole->getChildren().front()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, kW) << "the hole picture fills the highlight";
    EXPECT_FLOAT_EQ(box.size.height, kH);
    eng::Node* pointer = overlayPiece(TeachPieces::kPointerTag);
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(dynamic_cast<AniPlayer*>(pointer->getChildren().front()), nullptr);
    ASSERT_NE(overlayPiece(TeachPieces::kBubbleTag), nullptr);
    // The bubble sits at the centre of its area: 240 + 600 / 2 = 540 and 1000 + 200 / 2 = 1100,
    // which turns into a node y of 820.
    EXPECT_EQ(overlayPiece(TeachPieces::kBubbleTag)->getPosition(), eng::Vec2(540, 1920 - 1100));

    stepTo(61);
    tap(kInX, kInY);
    // No tick has run since the tap. The tag is dropped immediately so that a lookup for the next
    // step's hole cannot return the old one, while the node itself waits for the tick.
    EXPECT_EQ(stencilPiece(TeachPieces::kHoleTag), nullptr) << "out of every lookup at once";
    EXPECT_EQ(hole->getTag(), -1);
    EXPECT_NE(hole->getParent(), nullptr) << "off the screen on the next tick";
    settle();
    EXPECT_EQ(overlayPiece(TeachPieces::kPointerTag), nullptr);
    EXPECT_EQ(overlayPiece(TeachPieces::kBubbleTag), nullptr);
    // The next step shows no dim of its own: the layer stays as the first step left it.
    EXPECT_EQ(clippingPiece(TeachPieces::kDimTag), dim);
    EXPECT_EQ(dim->getOpacity(), 180);
}

TEST_P(TapKinds, ExitActionsTakePiecesOffWhenTheyEnd) {
    struct Case {
        const char* name;
        int exit;
        bool goneAfterAction;
    };
    for (const Case& c :
         {Case{"an exit action", kFadeOut, true}, Case{"an id past the actions", kPastTheEnd, false}}) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        runWith(tapStep(k()).action(k().holeExit, c.exit));
        eng::Node* hole = stencilPiece(TeachPieces::kHoleTag);
        ASSERT_NE(hole, nullptr);
        // Keeps the node alive after it leaves its parent, so that the checks below can still read
        // it; matched by the release at the end of the loop.
        hole->retain();
        stepTo(61);
        tap(kInX, kInY);
        // The move to the next step has been made by now, yet the hole must outlive it until its
        // exit action has run.
        step(2);
        EXPECT_NE(hole->getParent(), nullptr) << "still fading";
        step(kActionFrames + 2);
        // Removal hangs on the end of the exit action. With an id past the actions nothing runs,
        // so the node stays on its parent, though its tag is cleared and lookups no longer find
        // it.
        EXPECT_EQ(hole->getParent() == nullptr, c.goneAfterAction);
        EXPECT_EQ(hole->getTag(), -1);
        hole->release();
    }
}

TEST_P(TapKinds, AStepThatEndsTheTutorialTakesTheOverlayAway) {
    run({tapStep(k())});
    // The layer is expected to be destroyed, so it is watched through a weak reference; `layer`
    // itself must not be used after the tutorial ends.
    UIWeakRef weak = layer->getWeakRef();
    stepTo(61);
    tap(kInX, kInY);
    step(3);
    EXPECT_FALSE(tm->isTeaching());
    EXPECT_FALSE(weak);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TapKinds, ::testing::Values(kTap, kGameTap),
                         [](const ::testing::TestParamInfo<TapKind>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so `name` cannot be used: "game tap" has a space.
                             return info.param.kind == 0 ? "Tap" : "GameTap";
                         });

// Screen shapes: on a tall screen (D = 360 extra design units) the hole is drawn and touched on
// one spot of the screen. Kind 8 anchors by its parameter 2; kind 0 shifts by fixed amounts.
class TapScreens : public TeachStepTest {};

// Twice 540 x 1140 is 1080 x 2280, so in design units it has the same 360 extra and must give the
// same shifts as `kTall`.
const Screen kTallHalf{540, 1140, 2};     // the tall shape at half the pixels
const Screen kLetterboxed{720, 1400, 0};  // a standard shape with bars above and below

// The two shifts differ by the extra height of the screen. For kind 0 on the tall screen the hole
// is drawn at node y 1920 - (1360 - 120) = 680; measured from the top of the 2280 window that is
// 1600, which is 1360 + 240, the touch shift.
TEST_F(TapScreens, HolesAndTouchAreasAgreeOnEveryScreenShape) {
    struct Case {
        const char* name;
        Screen screen;
        int kind;
        bool bottomAnchored;
        float drawnShift;  // tutorial y of the drawn hole minus the stored y
        float touchShift;  // tutorial y of the touch area minus the stored y
    };
    const Case cases[] = {
        {"tap, standard", kStandard, 0, false, 0, 0},
        {"tap, tall", kTall, 0, false, -120, 240},
        {"tap, tall, half pixels", kTallHalf, 0, false, -120, 240},
        {"tap, letterboxed", kLetterboxed, 0, false, 0, 0},
        {"game tap, standard", kStandard, 8, false, 0, 0},
        {"game tap, standard, bottom", kStandard, 8, true, 0, 0},
        {"game tap, tall, centre", kTall, 8, false, -180, 180},
        {"game tap, tall, bottom", kTall, 8, true, 0, 360},
        {"game tap, tall, half pixels", kTallHalf, 8, true, 0, 360},
        {"game tap, letterboxed", kLetterboxed, 8, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.screen);
        const TapKind& k = c.kind == 0 ? kTap : kGameTap;
        Step s = tapStep(k);
        if (c.bottomAnchored) s.list(zelmo::TeachGameTapStep::BottomAnchored, 1);
        run({s, Step(c.kind)});
        const float windowHeight = eng::Director::getInstance()->getWinSize().height;
        eng::Node* hole = stencilPiece(TeachPieces::kHoleTag);
        ASSERT_NE(hole, nullptr);
        EXPECT_FLOAT_EQ(hole->getPosition().y, 1920 - (kInY + c.drawnShift)) << "drawn at (x, H - y)";
        // The spot of the screen the hole is on, in the touch's tutorial coordinates.
        const float holeSpot = windowHeight - hole->getPosition().y;
        EXPECT_FLOAT_EQ(holeSpot, kInY + c.touchShift) << "the touch area lies under the hole";

        stepTo(61);
        if (c.touchShift != 0) {
            // The smallest non-zero touch shift in the table is 180, three times the highlight's
            // half height of 60, so the stored centre is outside the touch area.
            tap(kInX, kInY);  // where it is stored: beside the hole on this screen
            step();
            EXPECT_EQ(stepIndex(), 0);
        }
        tap(kInX, holeSpot);
        step();
        EXPECT_EQ(stepIndex(), 1);
    }
}

TEST_F(TapScreens, TheAutomaticTapLandsInTheTouchAreaOnEveryScreen) {
    const Screen screens[] = {kStandard, kTall, kTallHalf, kLetterboxed};
    for (const Screen& screen : screens) {
        for (int kind : {0, 8}) {
            SCOPED_TRACE(testing::Message()
                         << screen.frameWidth << "x" << screen.frameHeight << " kind " << kind);
            open(screen);
            const TapKind& k = kind == 0 ? kTap : kGameTap;
            run({tapStep(k, true).integer(k.autoEnd, 70), Step(kind)});
            // Runs from frame 0 past the automatic tap on 70, with room for its end one tick later
            // and for the posted move.
            step(75);
            EXPECT_EQ(stepIndex(), 1);
            EXPECT_EQ(probe.ended, 1);
        }
    }
}

}  // namespace
