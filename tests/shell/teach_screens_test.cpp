// Where the tap step (kind 0) and the drag step (kind 1) draw their rectangles and take touches
// on the common screen shapes: the tap step by fixed shifts on a tall screen, the drag step as
// stored on every screen.
#include <string>

#include "shell/TeachDragStep.h"
#include "shell/TeachPieces.h"
#include "shell/TeachTapStep.h"
#include "teach_fixture.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;
using Tap = zelmo::TeachTapStep;
using Drag = zelmo::TeachDragStep;

const Screen kTaller{1080, 2340, 2};  // 420 design units taller than the design

struct ScreenCase {
    const char* name;
    Screen screen;
    float tapDrawn;  // tutorial y of the tap step's drawn hole minus the stored y
    float tapTouch;  // tutorial y of its touch area minus the stored y
};
const ScreenCase kScreens[] = {
    {"1080x1920", kStandard, 0, 0},
    {"1080x2280", kTall, -120, 240},
    {"1080x2340", kTaller, -120, 240},
};

class TeachScreens : public TeachStepTest {};

TEST_F(TeachScreens, TheTapStepDrawsAndTakesTouchesByItsFixedShifts) {
    // Stored highlight: centre (540, 1360), 280 x 120.
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        open(c.screen);
        Step s(Tap::kKind);
        s.rect(Tap::Highlight, 400, 1300, 280, 120).list(Tap::ShowDim, 1).text(Tap::HolePicture, "guide/hole.png");
        s.ani(Tap::PointerAni, 0, 11).vec2(Tap::PointerOffset, 0, 0);
        run({s, Step(Tap::kKind)});

        const eng::Vec2 drawn = TeachPieces::display({540, 1360 + c.tapDrawn});
        eng::Node* hole = stencilPiece(TeachPieces::kHoleTag);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->getPosition(), drawn);
        eng::Node* pointer = overlayPiece(TeachPieces::kPointerTag);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->getPosition(), drawn) << "the pointer points at the drawn hole";

        stepTo(61);
        if (c.tapTouch != 0) {
            tap(540, 1360);  // as stored: outside the touch area of this screen
            step();
            EXPECT_EQ(stepIndex(), 0);
        }
        tap(540, 1360 + c.tapTouch);
        step();
        EXPECT_EQ(stepIndex(), 1);
    }
}

TEST_F(TeachScreens, TheDragStepUsesItsRectanglesAsStoredOnEveryScreen) {
    // Start A: centre (300, 1500); target B: centre (800, 700); both 200 x 200.
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        open(c.screen);
        Step s(Drag::kKind);
        s.rect(Drag::Start, 200, 1400, 200, 200).rect(Drag::Target, 700, 600, 200, 200);
        s.list(Drag::ShowDim, 1).text(Drag::StartPicture, "guide/hole.png").text(Drag::TargetPicture, "guide/hole.png");
        s.ani(Drag::PointerAni, 0, 2).vec2(Drag::PointerOffset, 0, 0);
        run({s, Step(Drag::kKind)});

        eng::Node* start = stencilPiece(TeachPieces::kHoleTag);
        eng::Node* target = stencilPiece(TeachPieces::kTargetHoleTag);
        ASSERT_NE(start, nullptr);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(start->getPosition(), TeachPieces::display({300, 1500}));
        EXPECT_EQ(target->getPosition(), TeachPieces::display({800, 700}));
        ASSERT_NE(overlayPiece(TeachPieces::kPointerTag), nullptr);
        EXPECT_EQ(overlayPiece(TeachPieces::kPointerTag)->getPosition(), TeachPieces::display({300, 1500}));

        const float extra = eng::Director::getInstance()->getWinSize().height - 1920;
        if (extra > 0) {
            // Where the holes lie on this screen: outside both rectangles, so nothing happens.
            down(300, 1500 + extra);
            move(800, 700 + extra);
            up(800, 700 + extra);
            step();
            EXPECT_EQ(stepIndex(), 0);
        }
        const int pressed = probe.began;
        down(300, 1500);
        move(800, 700);
        step();
        EXPECT_EQ(stepIndex(), 1);
        EXPECT_EQ(probe.began, pressed + 1) << "the drag from the start reaches beneath";
        up(800, 700);
    }
}

}  // namespace
