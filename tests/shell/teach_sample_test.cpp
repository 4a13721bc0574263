// The packaged sample tutorials, run on the step kinds the loader registers: the title's tap
// and the first battle's cover, wait, touch (or skip) and drag, on both screen shapes.
#include "shell/TeachDragStep.h"
#include "shell/TeachPieces.h"
#include "teach_fixture.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;

class Sample : public TeachStepTest {
protected:
    void start(int tutorial) {
        ASSERT_TRUE(TeachDataManager::getInstance()->initWithFile("teachData.bin"));
        tm->runTeachByIndex(tutorial);
        ASSERT_TRUE(tm->isTeaching());
        layer = tm->getTeachLayer();
    }
    // Where a piece is on the screen, in the touch's tutorial coordinates.
    eng::Vec2 spot(const eng::Node* piece) const {
        return eng::Vec2(piece->getPosition().x,
                         eng::Director::getInstance()->getWinSize().height - piece->getPosition().y);
    }
};

TEST_F(Sample, TheLoaderRegistersKinds0To4And8) {
    for (int kind = 0; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        const TeachSourceTypeCallBackData* record = tm->getTeachSourceTypeCallBack(kind);
        const bool registered = kind <= 4 || kind == 8;
        ASSERT_EQ(record != nullptr, registered);
        if (record) {
            EXPECT_EQ(record->kindId, kind);
        }
    }
}

TEST_F(Sample, TheTitleTutorialPressesTheStartButton) {
    start(0);
    stepTo(61);
    tap(540, 1420);
    step(2);
    EXPECT_FALSE(tm->isTeaching());
    EXPECT_EQ(probe.ended, 1) << "the tap reaches the button beneath";
}

TEST_F(Sample, TheFirstBattleTutorialPlaysThroughOnBothScreenShapes) {
    for (const Screen& screen : {kStandard, kTall}) {
        SCOPED_TRACE(screen.resolutionType);
        open(screen);
        start(1);
        // The cover without an action has moved on at once: a black screen while it waits.
        ASSERT_EQ(stepIndex(), 1);
        ASSERT_NE(clippingPiece(TeachPieces::kDimTag), nullptr);
        EXPECT_EQ(clippingPiece(TeachPieces::kDimTag)->getOpacity(), 255);
        step(31);
        ASSERT_EQ(stepIndex(), 2);
        EXPECT_EQ(clippingPiece(TeachPieces::kDimTag)->getOpacity(), 160);
        ASSERT_NE(clippingPiece(TeachPieces::kSkipTag), nullptr);

        // Touch the plane where its hole is.
        eng::Node* hole = stencilPiece(TeachPieces::kHoleTag);
        ASSERT_NE(hole, nullptr);
        const eng::Vec2 plane = spot(hole);
        stepTo(61);
        tap(plane.x, plane.y);
        step();
        ASSERT_EQ(stepIndex(), 3);
        EXPECT_EQ(clippingPiece(TeachPieces::kSkipTag), nullptr);

        // Drag it from the start to the target where the drag step takes touches: as stored.
        TeachDataManager* data = TeachDataManager::getInstance();
        const eng::Rect a = data->getTeachRectDataBy(1, stepIndex(), zelmo::TeachDragStep::Start);
        const eng::Rect b = data->getTeachRectDataBy(1, stepIndex(), zelmo::TeachDragStep::Target);
        const eng::Vec2 from(a.getMidX(), a.getMidY()), to(b.getMidX(), b.getMidY());
        stepTo(30);
        const int pressed = probe.began;
        down(from.x, from.y);
        move((from.x + to.x) / 2, (from.y + to.y) / 2);
        move(to.x, to.y);
        step();
        up(to.x, to.y);
        step(2);
        EXPECT_FALSE(tm->isTeaching());
        EXPECT_EQ(probe.began, pressed + 1) << "the drag moves what lies beneath";
        EXPECT_EQ(probe.moved, 2);
        EXPECT_FALSE(SingletonT<GameData>::getInstance()->getIsLevelTeached(1));
    }
}

TEST_F(Sample, SkippingTheFirstBattleTutorialMarksLevel1) {
    start(1);
    step(31);
    ASSERT_EQ(stepIndex(), 2);
    stepTo(61);
    tap(975, 100);
    step();
    EXPECT_FALSE(tm->isTeaching());
    EXPECT_TRUE(SingletonT<GameData>::getInstance()->getIsLevelTeached(1));
}

}  // namespace
