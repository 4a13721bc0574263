/*
 * Lets a touch through to the screen beneath while it travels from a start rectangle to a target
 * one, and ends the step from the move or from the release. Entering draws the optional dim layer
 * with its two holes, the bubble and the pointer; the touch callbacks read the step's parameters
 * afresh, so nothing about the drag is stored here. The layer's lock flag carries the state of the
 * current touch: a good touch-down clears it, a spoilt or finished drag sets it, and the release
 * tests it.
 */
#include "shell/TeachDragStep.h"

#include "engine/actions/ActionInterval.h"
#include "shell/TeachPieces.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

// Both rectangles are used as stored, drawn and touched alike, on every screen shape: the drag
// tutorials are laid out for the touch areas.
eng::Rect startOf(int teach, int step) {
    return data()->getTeachRectDataBy(teach, step, TeachDragStep::Start);
}
eng::Rect targetOf(int teach, int step) {
    return data()->getTeachRectDataBy(teach, step, TeachDragStep::Target);
}

// Names this step's parameter numbers for readBubble, which serves several step kinds. The text
// position is not set, so it keeps the default of BubbleParams.
constexpr TeachPieces::BubbleParams kBubble{.on = TeachDragStep::ShowBubble,
                                            .text = TeachDragStep::BubbleText,
                                            .area = TeachDragStep::BubbleArea,
                                            .picture = TeachDragStep::BubblePicture,
                                            .capOrigin = TeachDragStep::BubbleCapOrigin,
                                            .capSize = TeachDragStep::BubbleCapSize,
                                            .margin = TeachDragStep::BubbleMargin,
                                            .lineSpacing = TeachDragStep::BubbleLineSpacing,
                                            .appear = TeachDragStep::BubbleAppear,
                                            .exit = TeachDragStep::BubbleExit};

// Strictly less: with a minimum of 10, count 9 is too early and count 10 is accepted.
bool beforeMinFrames(UITeachLayerBase* layer, int teach, int step) {
    return layer->getStepFrameCount() < data()->getTeachIntDataBy(teach, step, TeachDragStep::MinFrames);
}

}  // namespace

TeachSourceTypeCallBackData TeachDragStep::record() {
    TeachSourceTypeCallBackData r;
    r.kindId = kKind;
    r.onEnter_ = &TeachDragStep::onEnter;
    r.onTouchBeganCallBack_ = &TeachDragStep::onTouchBegan;
    r.onTouchMovedCallBack_ = &TeachDragStep::onTouchMoved;
    r.onTouchEndedCallBack_ = &TeachDragStep::onTouchEnded;
    return r;
}

// enterGuided leaves the layer locked until a touch begins in the start rectangle, so a finger
// already down when the step starts cannot end it by lifting.
void TeachDragStep::onEnter(UITeachLayerBase* layer, int teach, int step) {
    TeachPieces::enterGuided(layer, teach, step, AlphaThreshold);
    TeachDataManager* d = data();
    const eng::Rect start = startOf(teach, step);
    const eng::Rect target = targetOf(teach, step);
    if (d->getTeachListDataBy(teach, step, ShowDim) == 1) {
        TeachPieces::showDimLayer(layer, d->getTeachIntDataBy(teach, step, DimOpacity));
        TeachPieces::showHole(layer, start, d->getTeachStringDataBy(teach, step, StartPicture),
                              d->getTeachActionDataBy(teach, step, StartAppear), TeachPieces::kHoleTag);
        TeachPieces::showHole(layer, target, d->getTeachStringDataBy(teach, step, TargetPicture),
                              d->getTeachActionDataBy(teach, step, TargetAppear),
                              TeachPieces::kTargetHoleTag);
    }
    const TeachPieces::Bubble bubble = TeachPieces::readBubble(teach, step, kBubble);
    TeachPieces::addBubble(layer, TeachPieces::makeBubble(bubble), bubble);

    const eng::Vec2 offset = d->getTeachVec2DataBy(teach, step, PointerOffset);
    // The appear action is passed as -1 because this method starts it itself at the end, after the
    // slide has been set up.
    eng::Node* pointer =
        TeachPieces::showPointer(layer, d->getTeachAniDataBy(teach, step, PointerAni), offset, start, -1);
    if (!pointer) return;
    // Both ends add the offset to a rectangle's centre before converting, as showPointer does, so
    // each round returns to the spot where the pointer was first placed.
    if (d->getTeachListDataBy(teach, step, PointerSlides) == 1) {
        // Slide to the target, then jump back to the start (0.01 s), over and over.
        auto* slide = eng::Sequence::create(
            eng::MoveTo::create(d->getTeachFloatDataBy(teach, step, SlideSeconds),
                                TeachPieces::display(TeachPieces::centre(target) + offset)),
            eng::MoveTo::create(0.01f, TeachPieces::display(TeachPieces::centre(start) + offset)));
        pointer->runAction(eng::RepeatForever::create(slide));
    }
    const int appear = d->getTeachActionDataBy(teach, step, PointerAppear);
    if (appear >= 0) ActionDataManager::getInstance()->runActionByNode(pointer, appear, -1);
}

bool TeachDragStep::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
                                 int step) {
    if (!beforeMinFrames(layer, teach, step) &&
        startOf(teach, step).containsPoint(TeachPieces::touchPoint(touch))) {
        // The drag reaches the screen beneath.
        TeachPieces::openTouch(layer, false);
    } else {
        // The lock outlasts this touch-down: a touch begun elsewhere, or too early, may slide into
        // the target without ending the step.
        TeachPieces::holdTouch(layer);
    }
    // Claimed in both cases, so that the moves and the release also come to the callbacks below.
    return true;
}

void TeachDragStep::onTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
                                 int step) {
    if (beforeMinFrames(layer, teach, step)) {
        layer->setSwallowTouches(true);
        return;
    }
    const eng::Vec2 at = TeachPieces::touchPoint(touch);
    const bool inStart = startOf(teach, step).containsPoint(at);
    const bool inTarget = targetOf(teach, step).containsPoint(at);
    // A gap between the rectangles counts as outside: with a start from x 0 to 100 and a target
    // from 200 to 300, a move reported at 150 spoils the drag.
    if (data()->getTeachListDataBy(teach, step, SpoilOutside) == 1 && !inStart && !inTarget) {
        // Spoilt for the rest of this touch.
        layer->setTouchCallBackLocked(true);
    }
    if (data()->getTeachListDataBy(teach, step, EndOnRelease) != 1 && inTarget &&
        !layer->isTouchCallBackLocked()) {
        tearDownGuide(layer, teach, step);
        // Its release must not move the tutorial on a second time.
        layer->setTouchCallBackLocked(true);
        TeachPieces::endStep(layer, teach, step);
    }
    // Also reached when the drag is spoilt or has just ended the step, so what lies beneath goes
    // on following the finger.
    layer->setSwallowTouches(false);
}

// The release point is not tested: past the minimum frames an unlocked touch ends the step
// wherever it is lifted, whatever EndOnRelease holds.
void TeachDragStep::onTouchEnded(UITeachLayerBase* layer, eng::Touch*, eng::Event*, int teach, int step) {
    if (beforeMinFrames(layer, teach, step)) {
        layer->setSwallowTouches(true);
        return;
    }
    layer->setSwallowTouches(false);
    // A release after the minimum frames takes the guidance off even when the step stays.
    tearDownGuide(layer, teach, step);
    if (!layer->isTouchCallBackLocked()) TeachPieces::endStep(layer, teach, step);
}

// May run twice for one step, from the move that ends it and again from the release. tearDown
// clears a piece's tag, so the second call finds nothing and starts no second exit action. The
// holes hang in the stencil, the bubble and the pointer on the layer itself.
void TeachDragStep::tearDownGuide(UITeachLayerBase* layer, int teach, int step) {
    TeachDataManager* d = data();
    TeachPieces::tearDown(layer->getStencil(), TeachPieces::kHoleTag,
                          d->getTeachActionDataBy(teach, step, StartExit));
    TeachPieces::tearDown(layer->getStencil(), TeachPieces::kTargetHoleTag,
                          d->getTeachActionDataBy(teach, step, TargetExit));
    TeachPieces::tearDown(layer, TeachPieces::kBubbleTag, d->getTeachActionDataBy(teach, step, kBubble.exit));
    TeachPieces::tearDown(layer, TeachPieces::kPointerTag, d->getTeachActionDataBy(teach, step, PointerExit));
}

}  // namespace zelmo
