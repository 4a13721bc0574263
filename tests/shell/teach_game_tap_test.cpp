// What the game tap step (kind 8) adds to the tap step: the skip picture that ends the whole
// tutorial and marks a level's tutorial as shown, and the bubble animation and text position.
#include <string>

#include "engine/platform/UserDefault.h"
#include "shell/TeachGameTapStep.h"
#include "shell/TeachPieces.h"
#include "teach_fixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using namespace teachtest;
using zelmo::TeachPieces;
using P = zelmo::TeachGameTapStep;

// Highlight centre (540, 1360); skip rectangle centre (975, 100).
Step gameStep() {
    Step s(P::kKind);
    s.rect(P::Highlight, 400, 1300, 280, 120).list(P::ShowDim, 1).integer(P::DimOpacity, 150);
    s.text(P::HolePicture, "guide/hole.png");
    return s;
}

// The step is taken by value, so the caller's copy keeps its cells. The skip rectangle spans x 900
// to 1050 and y 60 to 140.
Step withSkip(Step s, int level) {
    s.list(P::ShowSkip, 1).text(P::SkipPicture, "guide/skip.png").rect(P::SkipRect, 900, 60, 150, 80);
    if (level != 0) s.integer(P::SkipLevel, level);
    return s;
}

bool anyLevelMarked() {
    // Levels are numbered from 1, so the last one equals kTutorialCount and the loop includes it.
    for (int n = 1; n <= GameData::kTutorialCount; ++n)
        if (SingletonT<GameData>::getInstance()->getIsLevelTeached(n)) return true;
    return false;
}

class GameTap : public TeachStepTest {};

TEST_F(GameTap, TheSkipEndsTheWholeTutorialAndMarksItsLevel) {
    struct Case {
        const char* name;
        int frame;
        int level;  // 0: the parameter is absent
        bool overHighlight;
        bool ends;
        int marked;  // the level whose flag is set, 0 for none
    };
    // The first two rows sit on either side of the gate: the skip is still ignored at frame count
    // 60 and works at 61. The last two end the tutorial but have no valid level to mark.
    const Case cases[] = {
        {"within the first 61 frames", 60, 5, false, false, 0}, {"after the gate", 61, 5, false, true, 5},
        {"also inside the highlight", 61, 7, true, true, 7},    {"without a level", 61, 0, false, true, 0},
        {"a level past the last", 61, 79, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The later rows expect no flag at all, so each row needs a newly opened state without the
        // mark of the row before.
        open(kStandard);
        Step first = withSkip(gameStep(), c.level).list(P::PassThrough, 1);
        // This replaces the highlight with one spanning x 880 to 1080 and y 40 to 160, which
        // encloses the skip rectangle. The tap at (975, 100) then lies in both, and the skip has
        // to win.
        if (c.overHighlight) first.rect(P::Highlight, 880, 40, 200, 120);
        // With two more steps waiting, isTeaching() turns false only if the whole tutorial ended;
        // merely finishing the first step would leave it true.
        run({first, gameStep(), gameStep()});
        // Taken before the tap, because the fixture's layer is a plain pointer that is not cleared
        // when the overlay goes.
        UIWeakRef weak = layer->getWeakRef();
        stepTo(c.frame);
        tap(975, 100);
        step(2);
        EXPECT_EQ(tm->isTeaching(), !c.ends);
        EXPECT_EQ(static_cast<bool>(weak), !c.ends) << "the overlay goes on the next tick";
        EXPECT_EQ(probe.began, 0) << "the skip presses nothing beneath";
        // 5 and 7 are the levels that rows can mark; testing both also catches a flag set for the
        // wrong one.
        for (int n : {5, 7})
            EXPECT_EQ(SingletonT<GameData>::getInstance()->getIsLevelTeached(n), c.marked == n);
        if (c.marked == 0) {
            EXPECT_FALSE(anyLevelMarked());
            // The default comes back only while nothing is stored under the key, so this also
            // rules out a written value in which every flag is clear.
            EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("propteachlevel", "none"), "none")
                << "no flag written at all";
        }
    }
}

TEST_F(GameTap, TheSkipPictureSitsOverTheDimLayerAndGoesWithItsStep) {
    run({withSkip(gameStep(), 3), gameStep()});
    eng::Node* skip = clippingPiece(TeachPieces::kSkipTag);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getLocalZOrder(), TeachPieces::kSkipZOrder);
    // Tutorial y runs down from the top and node y up from the bottom, so 100 becomes 1820.
    EXPECT_EQ(skip->getPosition(), eng::Vec2(975, 1920 - 100));
    const eng::Rect box = skip->getChildren().front()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 150);
    EXPECT_FLOAT_EQ(box.size.height, 80);
    // The extra reference keeps the node alive after its removal, so that its parent can still be
    // read below.
    skip->retain();
    stepTo(61);
    tap(540, 1360);
    // No frame has run since the tap, so the removal belongs to the touch itself and does not wait
    // for the next step.
    EXPECT_EQ(clippingPiece(TeachPieces::kSkipTag), nullptr) << "gone as the step ends";
    EXPECT_EQ(skip->getParent(), nullptr);
    skip->release();
    step();
    ASSERT_EQ(stepIndex(), 1);
    EXPECT_EQ(clippingPiece(TeachPieces::kSkipTag), nullptr) << "the next step shows none";
    // The dim layer shows that the second step has built its pieces, so the absent skip picture is
    // not just a step that has yet to draw.
    EXPECT_NE(clippingPiece(TeachPieces::kDimTag), nullptr);
}

TEST_F(GameTap, OnATallScreenTheSkipPictureIsDrawnWhereItIsTouched) {
    open(kTall);
    run({withSkip(gameStep(), 4)});
    eng::Node* skip = clippingPiece(TeachPieces::kSkipTag);
    ASSERT_NE(skip, nullptr);
    // Drawn 360 units up in design space: on the screen it keeps its distance to the top.
    EXPECT_FLOAT_EQ(skip->getPosition().y, 1920 - (100 - 360));
    // The node's y is 2180 in a window 2280 high, which leaves 100 to the top: the same height as
    // the tap below.
    EXPECT_FLOAT_EQ(2280 - skip->getPosition().y, 100);
    stepTo(61);
    tap(975, 100);
    step();
    EXPECT_FALSE(tm->isTeaching());
    EXPECT_TRUE(SingletonT<GameData>::getInstance()->getIsLevelTeached(4));
}

TEST_F(GameTap, TheBubbleHoldsItsAnimationInFrontAndPlacesItsText) {
    struct Case {
        const char* name;
        bool animationCell;
        int file, index;
        bool shown;
    };
    const Case cases[] = {
        {"an animation", true, 0, 3, true},
        {"a negative index", true, 0, -1, false},
        {"no cell", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kStandard);
        Step s = gameStep();
        // The area's centre is (540, 1100), which gives the bubble position checked below.
        s.list(P::ShowBubble, 1).text(P::BubbleText, "Drag to fly").rect(P::BubbleArea, 240, 1000, 600, 200);
        s.text(P::BubblePicture, "guide/bubble.png").vec2(P::BubbleMargin, 20, 10);
        s.vec2(P::BubbleTextPosition, 5, 6).real(P::BubbleAniScale, 0.5f).vec2(P::BubbleAniPosition, 10, 20);
        if (c.animationCell) s.ani(P::BubbleAni, c.file, c.index);
        run({s});
        eng::Node* bubble = overlayPiece(TeachPieces::kBubbleTag);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getPosition(), eng::Vec2(540, 1920 - 1100));
        AniPlayer* animation = nullptr;
        UIRichTextSimple* text = nullptr;
        eng::Node* back = nullptr;
        // Children are told apart by their type, and whatever is neither animation nor text is
        // taken for the bubble picture. Another kind of child in the bubble would need its own
        // branch here.
        for (eng::Node* child : bubble->getChildren()) {
            if (auto* a = dynamic_cast<AniPlayer*>(child))
                animation = a;
            else if (auto* t = dynamic_cast<UIRichTextSimple*>(child))
                text = t;
            else
                back = child;
        }
        ASSERT_NE(text, nullptr);
        // The text is a child of the bubble, so the cell's (5, 6) is an offset within it and is
        // not flipped like a tutorial point.
        EXPECT_EQ(text->getPosition(), eng::Vec2(5, 6));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getLocalZOrder(), -1) << "the bubble picture is behind the text";
        // The horizontal margin of 20 applies on both sides, hence 40 more than the text.
        EXPECT_FLOAT_EQ(back->getContentSize().width, text->getRealSize().width + 40);
        EXPECT_EQ(animation != nullptr, c.shown);
        if (animation) {
            EXPECT_EQ(animation->getLocalZOrder(), 5);
            EXPECT_FLOAT_EQ(animation->getScaleX(), 0.5f);
            EXPECT_EQ(animation->getPosition(), eng::Vec2(10, 20));
        }
    }
}

TEST_F(GameTap, AFingerThatWandersOutAndBackStillEndsTheStep) {
    // Moves are not the step's business: only where the touch begins and ends counts.
    run({gameStep(), gameStep()});
    stepTo(61);
    down(540, 1360);
    // This point is far outside the highlight, which spans x 400 to 680 and y 1300 to 1420.
    move(100, 100);
    move(540, 1350);
    up(540, 1360);
    step();
    EXPECT_EQ(stepIndex(), 1);
}

}  // namespace
