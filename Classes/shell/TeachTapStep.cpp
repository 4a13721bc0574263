/*
 * Supplies the callbacks of the plain tap step and leaves the work to TeachPieces, which reads
 * this kind's settings through the parameter numbers in kTap. Entering dims the screen, cuts the
 * hole and adds the bubble and pointer; a release inside the highlight or the automatic end frame
 * then leads to the shared ending, which takes the pieces off and moves on. Nothing is stored here
 * between calls: layer, teach and step arrive each time.
 */
#include "shell/TeachTapStep.h"

#include "shell/TeachPieces.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

using T = TeachTapStep;

// Without an anchoring choice: the highlight moves by fixed shifts on a tall screen.
constexpr TeachPieces::TapParams kTap{
    .highlight = T::Highlight,
    .showDim = T::ShowDim,
    .bottomAnchored = -1,
    .dimOpacity = T::DimOpacity,
    .holePicture = T::HolePicture,
    .alphaThreshold = T::AlphaThreshold,
    .holeAppear = T::HoleAppear,
    .holeExit = T::HoleExit,
    .pointerAni = T::PointerAni,
    .pointerOffset = T::PointerOffset,
    .pointerAppear = T::PointerAppear,
    .pointerExit = T::PointerExit,
    .minFrames = T::MinFrames,
    .autoEndFrame = T::AutoEndFrame,
    .passThrough = T::PassThrough,
    .bubble = {.on = T::ShowBubble,
               .text = T::BubbleText,
               .area = T::BubbleArea,
               .picture = T::BubblePicture,
               .capOrigin = T::BubbleCapOrigin,
               .capSize = T::BubbleCapSize,
               .margin = T::BubbleMargin,
               .lineSpacing = T::BubbleLineSpacing,
               .appear = T::BubbleAppear,
               .exit = T::BubbleExit},
};

}  // namespace

TeachSourceTypeCallBackData TeachTapStep::record() {
    TeachSourceTypeCallBackData r;
    r.kindId = kKind;
    r.onEnter_ = &TeachTapStep::onEnter;
    r.onUpdateCallBack_ = &TeachTapStep::onUpdate;
    r.onTouchBeganCallBack_ = &TeachTapStep::onTouchBegan;
    r.onTouchEndedCallBack_ = &TeachTapStep::onTouchEnded;
    return r;
}

void TeachTapStep::onEnter(UITeachLayerBase* layer, int teach, int step) {
    // The hole comes first because enterTap answers the highlight as drawn, and the pointer is
    // placed against that rectangle. On a tall screen it differs from the stored one.
    const eng::Rect drawn = TeachPieces::enterTap(layer, teach, step, kTap);
    TeachPieces::showTapGuide(layer, teach, step, kTap, drawn);
}

bool TeachTapStep::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                                int step) {
    return TeachPieces::tapTouchBegan(layer, touch, event, teach, step, kTap);
}

void TeachTapStep::onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
                                int step) {
    TeachPieces::tapTouchEnded(layer, touch, teach, step, kTap, &TeachTapStep::end);
}

void TeachTapStep::onUpdate(UITeachLayerBase* layer, int teach, int step, float) {
    TeachPieces::tapUpdate(layer, teach, step, kTap, &TeachTapStep::end);
}

void TeachTapStep::end(UITeachLayerBase* layer, int teach, int step) {
    // A release and the automatic end frame can both reach this point for one step, so a step
    // already ending leaves before its pieces are torn down a second time.
    if (TeachPieces::isEnding(layer, teach, step)) return;
    TeachPieces::tearDownTap(layer, teach, step, kTap);
    TeachPieces::endStep(layer, teach, step);
}

}  // namespace zelmo
