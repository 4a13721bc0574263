// Where each guided step kind (tap 0, game tap 8, drag 1) reads the stencil's alpha threshold,
// the appear actions of its pieces and the bubble picture's cap insets.
#include <string>
#include <vector>

#include "engine/scene/Scale9Sprite.h"
#include "shell/TeachDragStep.h"
#include "shell/TeachGameTapStep.h"
#include "shell/TeachPieces.h"
#include "shell/TeachTapStep.h"
#include "teach_fixture.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;
using D = zelmo::TeachDragStep;
using G = zelmo::TeachGameTapStep;
using T = zelmo::TeachTapStep;

// Runs one guided step of each kind and checks that its stencil threshold, appear actions and cap
// insets arrive from the parameters that kind's step class names. Each row maps shared roles, such
// as the hole's picture or the bubble's cap origin, to one class's own parameter indexes. guided()
// fills a step through such a row, so the same values go in whatever the kind, and both tests loop
// over the rows with the same expectations.
struct GuidedKind {
    const char* name;
    int kind;
    int highlight, showDim, holePicture, alphaThreshold, holeAppear, pointerAni, pointerAppear;
    int showBubble, bubbleText, bubbleArea, bubblePicture, capOrigin, capSize, bubbleAppear;
};

// The order must follow the fields of the struct: nearly all of them are plain ints, so two
// swapped entries would still compile and send a value to the wrong parameter. A drag has two
// holes; its start hole fills the highlight and hole roles here, and its target is added in
// guided().
const GuidedKind kKinds[] = {
    {"tap", T::kKind, T::Highlight, T::ShowDim, T::HolePicture, T::AlphaThreshold, T::HoleAppear,
     T::PointerAni, T::PointerAppear, T::ShowBubble, T::BubbleText, T::BubbleArea, T::BubblePicture,
     T::BubbleCapOrigin, T::BubbleCapSize, T::BubbleAppear},
    {"game tap", G::kKind, G::Highlight, G::ShowDim, G::HolePicture, G::AlphaThreshold, G::HoleAppear,
     G::PointerAni, G::PointerAppear, G::ShowBubble, G::BubbleText, G::BubbleArea, G::BubblePicture,
     G::BubbleCapOrigin, G::BubbleCapSize, G::BubbleAppear},
    {"drag", D::kKind, D::Start, D::ShowDim, D::StartPicture, D::AlphaThreshold, D::StartAppear,
     D::PointerAni, D::PointerAppear, D::ShowBubble, D::BubbleText, D::BubbleArea, D::BubblePicture,
     D::BubbleCapOrigin, D::BubbleCapSize, D::BubbleAppear},
};

// Only the cap origin varies between calls; the cap size stays 30 by 40, and the other values are
// the ones the tests expect back, such as the threshold 0.25.
Step guided(const GuidedKind& k, float capX, float capY) {
    Step s(k.kind);
    s.rect(k.highlight, 400, 1300, 280, 120).list(k.showDim, 1).text(k.holePicture, "guide/hole.png");
    s.real(k.alphaThreshold, 0.25f).action(k.holeAppear, kWait);
    s.ani(k.pointerAni, 0, 11).action(k.pointerAppear, kWait);
    s.list(k.showBubble, 1).text(k.bubbleText, "Here").rect(k.bubbleArea, 240, 1000, 600, 200);
    s.text(k.bubblePicture, "guide/bubble.png").vec2(k.capOrigin, capX, capY).vec2(k.capSize, 30, 40);
    s.action(k.bubbleAppear, kWait);
    // Only the drag class has target parameters, so they are named directly instead of through the
    // row.
    if (k.kind == D::kKind) {
        s.rect(D::Target, 700, 600, 200, 200)
            .text(D::TargetPicture, "guide/hole.png")
            .action(D::TargetAppear, kWait);
    }
    return s;
}

// Looks at direct children only and returns the first match, or null when there is none. The
// bubble itself must not be null.
eng::Scale9Sprite* bubblePicture(eng::Node* bubble) {
    for (eng::Node* child : bubble->getChildren())
        if (auto* back = dynamic_cast<eng::Scale9Sprite*>(child)) return back;
    return nullptr;
}

class GuidedParams : public TeachStepTest {};

TEST_F(GuidedParams, ThresholdAppearActionsAndCapInsetsComeFromTheKindsOwnParameters) {
    for (const GuidedKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        open(kStandard);
        run({guided(k, 10, 12)});
        EXPECT_FLOAT_EQ(layer->getClippingNode()->getAlphaThreshold(), 0.25f);
        std::vector<std::pair<const char*, eng::Node*>> pieces = {
            {"hole", stencilPiece(TeachPieces::kHoleTag)},
            {"pointer", overlayPiece(TeachPieces::kPointerTag)},
            {"bubble", overlayPiece(TeachPieces::kBubbleTag)},
        };
        // The second hole exists for a drag alone; asking for it in the other kinds would fail the
        // null check below.
        if (k.kind == D::kKind) pieces.push_back({"target hole", stencilPiece(TeachPieces::kTargetHoleTag)});
        for (const auto& [name, piece] : pieces) {
            SCOPED_TRACE(name);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->getNumberOfRunningActions(), 1u) << "its appear action runs on it";
        }
        eng::Scale9Sprite* back = bubblePicture(overlayPiece(TeachPieces::kBubbleTag));
        ASSERT_NE(back, nullptr);
        // Origin and size come from two separate parameters: (10, 12) and (30, 40) make this one
        // rectangle.
        EXPECT_EQ(back->getCapInsets(), eng::Rect(10, 12, 30, 40));
    }
}

TEST_F(GuidedParams, CapInsetsAreSetOnlyWhenBothOriginValuesAreNonZero) {
    for (const GuidedKind& k : kKinds) {
        // Each origin has exactly one zero, so a check of only one of the two values would let one
        // of these cases through.
        for (const eng::Vec2 origin : {eng::Vec2(0, 12), eng::Vec2(10, 0)}) {
            SCOPED_TRACE(testing::Message() << k.name << " origin " << origin.x << "," << origin.y);
            open(kStandard);
            run({guided(k, origin.x, origin.y)});
            eng::Scale9Sprite* back = bubblePicture(overlayPiece(TeachPieces::kBubbleTag));
            ASSERT_NE(back, nullptr);
            // The picture keeps the insets it was made with.
            EXPECT_EQ(back->getCapInsets(), eng::Scale9Sprite::create("guide/bubble.png")->getCapInsets());
            // Shows that the default insets differ from the requested ones, for example (0, 12,
            // 30, 40); otherwise the check above could pass even with the insets applied.
            EXPECT_NE(back->getCapInsets(), eng::Rect(origin.x, origin.y, 30, 40));
        }
    }
}

}  // namespace
