/*
 * Adds a skip picture and an animated bubble to the tap step shared through TeachPieces. The
 * callbacks are thin: they pass the parameter table and, where this kind differs, a function from
 * here that the shared routine calls at the right point. A touch is offered to the skip area
 * before the highlight is tested. A good tap or the automatic end frame leads to end, which takes
 * the guidance down and posts the move to the next step, while a skip ends the tutorial directly.
 */
#include "shell/TeachGameTapStep.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "shell/TeachPieces.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

using G = TeachGameTapStep;

// Naming bottomAnchored makes tapHighlight work out the tall-screen shift from the window height;
// a negative number there would select the fixed shifts instead.
constexpr TeachPieces::TapParams kTap{
    .highlight = G::Highlight,
    .showDim = G::ShowDim,
    .bottomAnchored = G::BottomAnchored,
    .dimOpacity = G::DimOpacity,
    .holePicture = G::HolePicture,
    .alphaThreshold = G::AlphaThreshold,
    .holeAppear = G::HoleAppear,
    .holeExit = G::HoleExit,
    .pointerAni = G::PointerAni,
    .pointerOffset = G::PointerOffset,
    .pointerAppear = G::PointerAppear,
    .pointerExit = G::PointerExit,
    .minFrames = G::MinFrames,
    .autoEndFrame = G::AutoEndFrame,
    .passThrough = G::PassThrough,
    .bubble = {.on = G::ShowBubble,
               .text = G::BubbleText,
               .area = G::BubbleArea,
               .picture = G::BubblePicture,
               .capOrigin = G::BubbleCapOrigin,
               .capSize = G::BubbleCapSize,
               .margin = G::BubbleMargin,
               .lineSpacing = G::BubbleLineSpacing,
               .appear = G::BubbleAppear,
               .exit = G::BubbleExit,
               .textPosition = G::BubbleTextPosition},
};

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

bool showsSkip(int teach, int step) {
    return data()->getTeachListDataBy(teach, step, G::ShowSkip) == 1;
}

void showSkip(UITeachLayerBase* layer, int teach, int step) {
    const std::string picture = data()->getTeachStringDataBy(teach, step, G::SkipPicture);
    eng::Sprite* sprite = TeachPieces::makePicture(picture);
    if (!sprite) {
        ENG_LOGW("tutorial %d step %d: skip picture \"%s\" not found; the skip area works unseen", teach,
                 step, picture.c_str());
        return;
    }
    // On tall screens the drawn and the touched rectangle differ: the picture uses the drawn one,
    // skipTouched the other.
    const eng::Rect drawn = TeachPieces::skipRect(data()->getTeachRectDataBy(teach, step, G::SkipRect)).drawn;
    const eng::Size size = sprite->getContentSize();
    // Guards the division. A picture of 100 by 50 for a rectangle of 200 by 50 gets the scales 2
    // and 1.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(drawn.size.width / size.width, drawn.size.height / size.height);
    eng::Node* holder = eng::Node::create();
    holder->addChild(sprite);
    holder->setPosition(TeachPieces::display(TeachPieces::centre(drawn)));
    holder->setTag(TeachPieces::kSkipTag);
    // Over the dim layer and, like it, kept out of the holes.
    layer->getClippingNode()->addChild(holder, TeachPieces::kSkipZOrder);
}

// Called by showTapGuide once the text and its back picture are in the holder, and not at all for
// a step without a bubble. The position is relative to the holder, which sits at the centre of the
// bubble's area.
void addBubbleAnimation(eng::Node* holder, int teach, int step) {
    TeachDataManager* d = data();
    if (eng::Node* animation = TeachPieces::makeAnimation(d->getTeachAniDataBy(teach, step, G::BubbleAni))) {
        animation->setScale(d->getTeachFloatDataBy(teach, step, G::BubbleAniScale));
        animation->setPosition(d->getTeachVec2DataBy(teach, step, G::BubbleAniPosition));
        // In front of the text and the bubble picture.
        holder->addChild(animation, 5);
    }
}

// A touch in the skip area ends the whole tutorial.
bool skipTouched(UITeachLayerBase* layer, const eng::Vec2& at, int teach, int step) {
    if (!showsSkip(teach, step) ||
        !TeachPieces::skipRect(data()->getTeachRectDataBy(teach, step, G::SkipRect)).touch.containsPoint(at))
        return false;
    const int level = data()->getTeachIntDataBy(teach, step, G::SkipLevel);
    // Levels are 1-based: a step without one marks nothing.
    if (level >= 1)
        SingletonT<GameData>::getInstance()->setIsLevelTeached(level);
    else
        ENG_LOGW("tutorial %d step %d: skipped without a level to mark", teach, step);
    // The skip touch presses nothing beneath the overlay.
    layer->setSwallowTouches(true);
    TeachManager::getInstance()->setTeachEnd();
    // Tells tapTouchBegan that the touch is used up, so the highlight is not tested for it.
    return true;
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

// enterTap has to come first: it begins the step and returns the drawn highlight, from which
// showTapGuide places the pointer.
void TeachGameTapStep::onEnter(UITeachLayerBase* layer, int teach, int step) {
    const eng::Rect drawn = TeachPieces::enterTap(layer, teach, step, kTap);
    if (showsSkip(teach, step)) showSkip(layer, teach, step);
    TeachPieces::showTapGuide(layer, teach, step, kTap, drawn, &addBubbleAnimation);
}

bool TeachGameTapStep::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                                    int step) {
    // skipTouched is asked only after the frame gate in tapTouchBegan, so a touch that comes too
    // early cannot skip the tutorial either.
    return TeachPieces::tapTouchBegan(layer, touch, event, teach, step, kTap, &skipTouched);
}

void TeachGameTapStep::onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach,
                                    int step) {
    TeachPieces::tapTouchEnded(layer, touch, teach, step, kTap, &TeachGameTapStep::end);
}

void TeachGameTapStep::onUpdate(UITeachLayerBase* layer, int teach, int step, float) {
    TeachPieces::tapUpdate(layer, teach, step, kTap, &TeachGameTapStep::end);
}

void TeachGameTapStep::end(UITeachLayerBase* layer, int teach, int step) {
    // A tap and the automatic end can both arrive before the posted move has run; the later one
    // leaves here, so the exit actions start once.
    if (TeachPieces::isEnding(layer, teach, step)) return;
    TeachPieces::tearDownTap(layer, teach, step, kTap);
    // Null when the step shows no skip picture or the picture was not found.
    if (eng::Node* skip = layer->getClippingNode()->getChildByTag(TeachPieces::kSkipTag)) {
        // The skip picture has no exit action.
        skip->setTag(-1);
        skip->removeFromParent();
    }
    TeachPieces::endStep(layer, teach, step);
}

}  // namespace zelmo
