#include "shell/TeachTapStep.h"

#include "engine/event/Event.h"
#include "engine/scene/ClippingNode.h"
#include "shell/TeachPieces.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

// Drawn and touched apart by the screen shape, kept on the same spot of the screen.
TeachPieces::Highlight highlightOf(int teach, int step) {
    return TeachPieces::highlight(data()->getTeachRectDataBy(teach, step, TeachTapStep::Highlight), false);
}

bool passesThrough(int teach, int step) {
    return data()->getTeachListDataBy(teach, step, TeachTapStep::PassThrough) == 1;
}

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
    TeachPieces::beginStep(layer, teach, step);
    TeachDataManager* d = data();
    layer->setTouchCallBackLocked(true);
    layer->getClippingNode()->setAlphaThreshold(d->getTeachFloatDataBy(teach, step, AlphaThreshold));
    const eng::Rect drawn = highlightOf(teach, step).drawn;
    if (d->getTeachListDataBy(teach, step, ShowDim) == 1) {
        TeachPieces::showDimLayer(layer, d->getTeachIntDataBy(teach, step, DimOpacity));
        TeachPieces::showHole(layer, drawn, d->getTeachStringDataBy(teach, step, HolePicture),
                              d->getTeachActionDataBy(teach, step, HoleAppear), TeachPieces::kHoleTag);
    }
    TeachPieces::Bubble bubble;
    bubble.on = d->getTeachListDataBy(teach, step, ShowBubble);
    bubble.text = d->getTeachStringDataBy(teach, step, BubbleText);
    bubble.area = d->getTeachRectDataBy(teach, step, BubbleArea);
    bubble.picture = d->getTeachStringDataBy(teach, step, BubblePicture);
    bubble.capOrigin = d->getTeachVec2DataBy(teach, step, BubbleCapOrigin);
    bubble.capSize = d->getTeachVec2DataBy(teach, step, BubbleCapSize);
    bubble.margin = d->getTeachVec2DataBy(teach, step, BubbleMargin);
    bubble.lineSpacing = d->getTeachFloatDataBy(teach, step, BubbleLineSpacing);
    bubble.appear = d->getTeachActionDataBy(teach, step, BubbleAppear);
    TeachPieces::addBubble(layer, TeachPieces::makeBubble(bubble), bubble);
    TeachPieces::showPointer(layer, d->getTeachAniDataBy(teach, step, PointerAni),
                             d->getTeachVec2DataBy(teach, step, PointerOffset), drawn,
                             d->getTeachActionDataBy(teach, step, PointerAppear));
}

bool TeachTapStep::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                                int step) {
    if (layer->getStepFrameCount() <= TeachPieces::kTapFrameGate) {
        // Too early: the touch is nobody's, not even the controls' beneath.
        event->stopPropagation();
        return false;
    }
    if (highlightOf(teach, step).touch.containsPoint(TeachPieces::touchPoint(touch))) {
        layer->setTouchCallBackLocked(false);
        layer->setSwallowTouches(!passesThrough(teach, step));
    } else {
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
    }
    return true;
}

void TeachTapStep::onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
                                int step) {
    if (!highlightOf(teach, step).touch.containsPoint(TeachPieces::touchPoint(touch)) ||
        layer->isTouchCallBackLocked()) {
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
        return;
    }
    layer->setTouchCallBackLocked(false);
    layer->setSwallowTouches(!passesThrough(teach, step));
    if (layer->getStepFrameCount() < data()->getTeachIntDataBy(teach, step, MinFrames)) return;
    end(layer, teach, step);
}

void TeachTapStep::onUpdate(UITeachLayerBase* layer, int teach, int step, float) {
    const int at = data()->getTeachIntDataBy(teach, step, AutoEndFrame);
    if (at <= 0 || layer->getStepFrameCount() != at) return;
    // A tap of the player already ended the step on this frame.
    if (TeachPieces::isEnding(layer, teach, step)) return;
    if (passesThrough(teach, step)) {
        // Where the step takes touches, so the tap also lands on tall screens.
        TeachPieces::tapFor(highlightOf(teach, step).touch.origin);
    } else {
        end(layer, teach, step);
    }
}

void TeachTapStep::end(UITeachLayerBase* layer, int teach, int step) {
    if (TeachPieces::isEnding(layer, teach, step)) return;
    TeachDataManager* d = data();
    TeachPieces::tearDown(layer->getStencil(), TeachPieces::kHoleTag,
                          d->getTeachActionDataBy(teach, step, HoleExit));
    TeachPieces::tearDown(layer, TeachPieces::kBubbleTag, d->getTeachActionDataBy(teach, step, BubbleExit));
    TeachPieces::tearDown(layer, TeachPieces::kPointerTag, d->getTeachActionDataBy(teach, step, PointerExit));
    TeachPieces::endStep(layer, teach, step);
}

}  // namespace zelmo
