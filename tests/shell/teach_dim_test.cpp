// The dimming steps (kinds 2, 3 and 4): when they move on, with and without a dim layer, with
// actions that run, that name nothing or that build nothing, and that no touch gets through.
#include <string>
#include <vector>

#include "shell/TeachDimSteps.h"
#include "shell/TeachPieces.h"
#include "shell/TeachTapStep.h"
#include "teach_fixture.h"

namespace {

using namespace teachtest;
using zelmo::TeachDimSteps;
using zelmo::TeachPieces;

// A tap step that leaves a dim layer at opacity 200 and is ended by itself on frame 1.
Step dimmingTap() {
    Step s(zelmo::TeachTapStep::kKind);
    s.rect(zelmo::TeachTapStep::Highlight, 0, 0, 10, 10).list(zelmo::TeachTapStep::ShowDim, 1);
    s.integer(zelmo::TeachTapStep::DimOpacity, 200).text(zelmo::TeachTapStep::HolePicture, "guide/hole.png");
    s.integer(zelmo::TeachTapStep::AutoEndFrame, 1);
    return s;
}

Step timed(int endFrame, int beginAction = -1, int endAction = -1) {
    Step s(TeachDimSteps::kTimedKind);
    s.integer(TeachDimSteps::EndFrame, endFrame);
    if (beginAction != -1) s.action(TeachDimSteps::BeginAction, beginAction);
    if (endAction != -1) s.action(TeachDimSteps::EndAction, endAction);
    return s;
}

Step withAction(int kind, int action) {
    Step s(kind);
    if (action != -1) s.action(TeachDimSteps::Action, action);
    return s;
}

// A plain last step that nothing ends, to see where the tutorial went.
Step last() {
    return Step(zelmo::TeachTapStep::kKind);
}

class Dim : public TeachStepTest {
protected:
    // Frames until the tutorial leaves step `from` (0 when it has left it before the first
    // frame), or -1 when it is still there after `limit` frames.
    int framesToLeave(int from, int limit = 120) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (stepIndex() != from) return frame;
            step();
        }
        return -1;
    }
    // Starts a tutorial whose step 1 is `s`, after a tap step that left a dim layer.
    void runAfterDim(const Step& s) {
        run({dimmingTap(), s, last()});
        // Stop as soon as the step has begun, before its first update.
        for (int i = 0; i < 5 && stepIndex() == 0; ++i) step();
        ASSERT_GE(stepIndex(), 1);
        ASSERT_NE(clippingPiece(TeachPieces::kDimTag), nullptr);
    }
};

TEST_F(Dim, TheTimedStepEndsOnTheUpdateOfItsFrame) {
    struct Case {
        const char* name;
        int endFrame;
        int frames;  // frames stepped before it has moved on
    };
    const Case cases[] = {
        {"frame 0: the first update", 0, 1},
        {"frame 5", 5, 6},
        {"a negative frame: the first update, not never", -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        run({timed(c.endFrame), last()});
        EXPECT_EQ(framesToLeave(0), c.frames);
    }
}

TEST_F(Dim, TheTimedStepRunsItsActionsOnTheDimLayerAndWaitsForTheLast) {
    struct Case {
        const char* name;
        bool dimLayer;
        int endAction;
        int frames;
    };
    const Case cases[] = {
        {"an end action", true, kWait, 2 + kActionFrames},
        {"an end action without a dim layer", false, kWait, 2},
        {"an end action that names nothing", true, kPastTheEnd, 2},
        {"an end action that builds nothing", true, kBuildsNothing, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        const Step s = timed(1, kFadeOut, c.endAction);
        if (c.dimLayer)
            runAfterDim(s);
        else
            run({s, last()});
        const int from = stepIndex();
        // Frame 0 begins nothing, frame 1 starts the end action, which ends kActionFrames later.
        EXPECT_NEAR(framesToLeave(from), c.frames, 1);
        if (c.dimLayer) {
            step(kActionFrames + 1);
            EXPECT_EQ(clippingPiece(TeachPieces::kDimTag)->getOpacity(), 0) << "the begin action fades it";
        }
    }
}

TEST_F(Dim, TransitionStepsMoveOnWhenTheirActionEnds) {
    struct Case {
        const char* name;
        int kind;
        bool dimLayer;
        int action;
        bool atOnce;
    };
    const Case cases[] = {
        {"dim: no dim layer", TeachDimSteps::kTransitionKind, false, kFadeOut, true},
        {"dim: an action", TeachDimSteps::kTransitionKind, true, kFadeOut, false},
        {"dim: no action", TeachDimSteps::kTransitionKind, true, -1, true},
        {"dim: an id past the actions", TeachDimSteps::kTransitionKind, true, kPastTheEnd, true},
        {"dim: an action that builds nothing", TeachDimSteps::kTransitionKind, true, kBuildsNothing, true},
        {"cover: an action", TeachDimSteps::kCoverKind, false, kFadeOut, false},
        {"cover: over a dim layer", TeachDimSteps::kCoverKind, true, kFadeOut, false},
        {"cover: no action", TeachDimSteps::kCoverKind, false, -1, true},
        {"cover: an id past the actions", TeachDimSteps::kCoverKind, false, kPastTheEnd, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        const Step s = withAction(c.kind, c.action);
        if (c.dimLayer)
            runAfterDim(s);
        else
            run({s, last()});
        if (c.atOnce) {
            // Moved on from inside its own enter.
            EXPECT_EQ(stepIndex(), c.dimLayer ? 2 : 1);
            continue;
        }
        const int from = stepIndex();
        EXPECT_NEAR(framesToLeave(from), kActionFrames + 1, 1);
        EXPECT_EQ(clippingPiece(TeachPieces::kDimTag)->getOpacity(), 0);
    }
}

TEST_F(Dim, TheCoverStepMakesAnOpaqueDimLayerOnlyWhenThereIsNone) {
    run({withAction(TeachDimSteps::kCoverKind, kWait), last()});
    eng::Node* dim = clippingPiece(TeachPieces::kDimTag);
    ASSERT_NE(dim, nullptr) << "a cover at the start of a tutorial shows a black screen";
    EXPECT_EQ(dim->getOpacity(), 255);
    EXPECT_EQ(dim->getContentSize(), eng::Director::getInstance()->getWinSize());
    framesToLeave(0);
    EXPECT_EQ(clippingPiece(TeachPieces::kDimTag), dim) << "the dim layer stays for the next steps";

    open(kStandard);
    runAfterDim(withAction(TeachDimSteps::kCoverKind, kWait));
    EXPECT_EQ(clippingPiece(TeachPieces::kDimTag)->getOpacity(), 200) << "an existing layer is kept as it is";
    EXPECT_EQ(layer->getClippingNode()->getChildren().size(), 1u);

    open(kStandard);
    run({withAction(TeachDimSteps::kTransitionKind, kFadeOut), last()});
    EXPECT_EQ(clippingPiece(TeachPieces::kDimTag), nullptr)
        << "a dim transition shows nothing without a layer";
}

TEST_F(Dim, TouchesDuringTheDimmingStepsReachNoControl) {
    for (int kind : {TeachDimSteps::kTimedKind, TeachDimSteps::kTransitionKind, TeachDimSteps::kCoverKind}) {
        SCOPED_TRACE(kind);
        open(kStandard);
        runAfterDim(kind == TeachDimSteps::kTimedKind ? timed(100) : withAction(kind, kWait));
        tap(540, 960);
        down(100, 100);
        move(900, 1800);
        up(900, 1800);
        EXPECT_EQ(probe.began + probe.moved + probe.ended, 0);
        EXPECT_EQ(stepIndex(), 1) << "no touch ends them";
    }
}

}  // namespace
