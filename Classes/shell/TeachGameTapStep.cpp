#include "shell/TeachGameTapStep.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "shell/TeachPieces.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

TeachPieces::Highlight highlightOf(int teach, int step) {
    return TeachPieces::highlight(
        data()->getTeachRectDataBy(teach, step, TeachGameTapStep::Highlight),
        data()->getTeachListDataBy(teach, step, TeachGameTapStep::BottomAnchored) == 1);
}

bool passesThrough(int teach, int step) {
    return data()->getTeachListDataBy(teach, step, TeachGameTapStep::PassThrough) == 1;
}

bool showsSkip(int teach, int step) {
    return data()->getTeachListDataBy(teach, step, TeachGameTapStep::ShowSkip) == 1;
}

void showSkip(UITeachLayerBase* layer, int teach, int step) {
    const std::string picture = data()->getTeachStringDataBy(teach, step, TeachGameTapStep::SkipPicture);
    eng::Sprite* sprite = TeachPieces::makePicture(picture);
    if (!sprite) {
        ENG_LOGW("tutorial %d step %d: skip picture \"%s\" not found; the skip area works unseen", teach,
                 step, picture.c_str());
        return;
    }
    const eng::Rect drawn =
        TeachPieces::skipRect(data()->getTeachRectDataBy(teach, step, TeachGameTapStep::SkipRect)).drawn;
    const eng::Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0)
        sprite->setScale(drawn.size.width / size.width, drawn.size.height / size.height);
    eng::Node* holder = eng::Node::create();
    holder->addChild(sprite);
    holder->setPosition(TeachPieces::display(TeachPieces::centre(drawn)));
    holder->setTag(TeachPieces::kSkipTag);
    // Over the dim layer and, like it, kept out of the holes.
    layer->getClippingNode()->addChild(holder, TeachPieces::kSkipZOrder);
}

}  // namespace

TeachSourceTypeCallBackData TeachGameTapStep::record() {
    TeachSourceTypeCallBackData r;
    r.kindId = kKind;
    r.onEnter_ = &TeachGameTapStep::onEnter;
    r.onUpdateCallBack_ = &TeachGameTapStep::onUpdate;
    r.onTouchBeganCallBack_ = &TeachGameTapStep::onTouchBegan;
    r.onTouchEndedCallBack_ = &TeachGameTapStep::onTouchEnded;
    return r;
}

void TeachGameTapStep::onEnter(UITeachLayerBase* layer, int teach, int step) {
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
    if (showsSkip(teach, step)) showSkip(layer, teach, step);

    TeachPieces::Bubble bubble;
    bubble.on = d->getTeachListDataBy(teach, step, ShowBubble);
    bubble.text = d->getTeachStringDataBy(teach, step, BubbleText);
    bubble.area = d->getTeachRectDataBy(teach, step, BubbleArea);
    bubble.picture = d->getTeachStringDataBy(teach, step, BubblePicture);
    bubble.capOrigin = d->getTeachVec2DataBy(teach, step, BubbleCapOrigin);
    bubble.capSize = d->getTeachVec2DataBy(teach, step, BubbleCapSize);
    bubble.margin = d->getTeachVec2DataBy(teach, step, BubbleMargin);
    bubble.lineSpacing = d->getTeachFloatDataBy(teach, step, BubbleLineSpacing);
    bubble.textPosition = d->getTeachVec2DataBy(teach, step, BubbleTextPosition);
    bubble.appear = d->getTeachActionDataBy(teach, step, BubbleAppear);
    eng::Node* holder = TeachPieces::makeBubble(bubble);
    if (holder) {
        if (eng::Node* animation = TeachPieces::makeAnimation(d->getTeachAniDataBy(teach, step, BubbleAni))) {
            animation->setScale(d->getTeachFloatDataBy(teach, step, BubbleAniScale));
            animation->setPosition(d->getTeachVec2DataBy(teach, step, BubbleAniPosition));
            // In front of the text and the bubble picture.
            holder->addChild(animation, 5);
        }
    }
    TeachPieces::addBubble(layer, holder, bubble);
    TeachPieces::showPointer(layer, d->getTeachAniDataBy(teach, step, PointerAni),
                             d->getTeachVec2DataBy(teach, step, PointerOffset), drawn,
                             d->getTeachActionDataBy(teach, step, PointerAppear));
}

bool TeachGameTapStep::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                                    int step) {
    if (layer->getStepFrameCount() <= TeachPieces::kTapFrameGate) {
        event->stopPropagation();
        return false;
    }
    const eng::Vec2 at = TeachPieces::touchPoint(touch);
    if (showsSkip(teach, step) &&
        TeachPieces::skipRect(data()->getTeachRectDataBy(teach, step, SkipRect)).touch.containsPoint(at)) {
        const int level = data()->getTeachIntDataBy(teach, step, SkipLevel);
        // Levels are 1-based: a step without one marks nothing.
        if (level >= 1)
            SingletonT<GameData>::getInstance()->setIsLevelTeached(level);
        else
            ENG_LOGW("tutorial %d step %d: skipped without a level to mark", teach, step);
        // The skip touch presses nothing beneath the overlay.
        layer->setSwallowTouches(true);
        TeachManager::getInstance()->setTeachEnd();
        return true;
    }
    if (highlightOf(teach, step).touch.containsPoint(at)) {
        layer->setTouchCallBackLocked(false);
        layer->setSwallowTouches(!passesThrough(teach, step));
    } else {
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
    }
    return true;
}

void TeachGameTapStep::onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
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

void TeachGameTapStep::onUpdate(UITeachLayerBase* layer, int teach, int step, float) {
    const int at = data()->getTeachIntDataBy(teach, step, AutoEndFrame);
    if (at <= 0 || layer->getStepFrameCount() != at) return;
    if (TeachPieces::isEnding(layer, teach, step)) return;
    if (passesThrough(teach, step))
        TeachPieces::tapFor(highlightOf(teach, step).touch.origin);
    else
        end(layer, teach, step);
}

void TeachGameTapStep::end(UITeachLayerBase* layer, int teach, int step) {
    if (TeachPieces::isEnding(layer, teach, step)) return;
    TeachDataManager* d = data();
    TeachPieces::tearDown(layer->getStencil(), TeachPieces::kHoleTag,
                          d->getTeachActionDataBy(teach, step, HoleExit));
    TeachPieces::tearDown(layer, TeachPieces::kBubbleTag, d->getTeachActionDataBy(teach, step, BubbleExit));
    TeachPieces::tearDown(layer, TeachPieces::kPointerTag, d->getTeachActionDataBy(teach, step, PointerExit));
    if (eng::Node* skip = layer->getClippingNode()->getChildByTag(TeachPieces::kSkipTag)) {
        // The skip picture has no exit action.
        skip->setTag(-1);
        skip->removeFromParent();
    }
    TeachPieces::endStep(layer, teach, step);
}

}  // namespace zelmo
