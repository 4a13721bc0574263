/*
 * Supplies the working parts the tutorial steps share: rectangles for each screen shape, the dim
 * layer, holes, bubble and pointer, touch control, and the move to the next step. A step calls
 * beginStep first, then adds its pieces under fixed tags, by which tearDown finds them again.
 * endStep marks the step as ending in g_ending and posts the move; isEnding lets taps and updates
 * that come in between see that mark. Each route onward first checks that layer, tutorial and step
 * are still current, so a late callback cannot advance a different step.
 */
#include "shell/TeachPieces.h"

#include <algorithm>
#include <memory>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/event/Event.h"
#include "engine/event/Touch.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "shell/StartupConfig.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

// The step that has ended and waits for the posted move to the next one.
struct Ending {
    UIWeakRef layer;
    int teach = -1;
    int step = -1;
    bool ending = false;
};
// Shared by the step kinds and overwritten by beginStep, so only the step begun last can count as
// ending. The weak reference keeps no overlay alive.
Ending g_ending;

// The numbers alone would not do: a tutorial started again on a new layer can have the same ones,
// and the layer tells the two apart.
bool isCurrent(const UIWeakRef& weak, int teach, int step) {
    UIBase* layer = weak.get();
    if (!layer) return false;
    TeachManager* tm = TeachManager::getInstance();
    return tm->getTeachLayer() == layer && tm->getCurTeachIndex() == teach && tm->getCurStepIndex() == step;
}

// Tries the sprite frames already loaded, then takes the name as a file. The result can be null,
// which makeBubble handles.
eng::Scale9Sprite* makeNinePatch(const std::string& name) {
    if (eng::SpriteFrameCache::getInstance()->findSpriteFrame(name))
        return eng::Scale9Sprite::createWithSpriteFrameName(name);
    return eng::Scale9Sprite::create(name);
}

// Cascading lets an action that fades or tints the holder reach its children; a child with
// children of its own has to cascade too.
eng::Node* makeHolder() {
    eng::Node* holder = eng::Node::create();
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    return holder;
}

void runAction(eng::Node* node, int action) {
    if (action >= 0) ActionDataManager::getInstance()->runActionByNode(node, action, -1);
}

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

bool passesThrough(const TeachPieces::TapParams& p, int teach, int step) {
    return data()->getTeachListDataBy(teach, step, p.passThrough) == 1;
}

}  // namespace

eng::Sprite* TeachPieces::makePicture(const std::string& name) {
    // An empty name means that there is no picture, so callers have to test for null.
    if (name.empty()) return nullptr;
    if (eng::SpriteFrameCache::getInstance()->findSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

eng::Vec2 TeachPieces::touchPoint(const eng::Touch* touch) {
    // The engine's location has its origin at the bottom of the window.
    const eng::Vec2 at = touch->getLocation();
    // Flips y to count from the top, as the touch rectangles do: in a window 1200 high, an engine
    // y of 1000 becomes 200.
    return eng::Vec2(at.x, eng::Director::getInstance()->getWinSize().height - at.y);
}

eng::Vec2 TeachPieces::display(const eng::Vec2& point) {
    return Tools::ConvertPointToGL(point);
}

int TeachPieces::resolutionType() {
    return SingletonT<StartupConfig>::getInstance()->getResolutionType();
}

// How much taller the window is than the design: 1500 against 1300 gives 200.
float TeachPieces::extraHeight() {
    return eng::Director::getInstance()->getWinSize().height -
           GlobleConfig::getInstance()->getDesignSize().height;
}

// On a tall screen the touch rectangle lies the whole extra height below the drawn one. With an
// extra height of 200, a bottom-anchored rectangle is drawn as stored and touched 200 lower; any
// other is drawn 100 higher and touched 100 lower than stored.
TeachPieces::Highlight TeachPieces::highlight(const eng::Rect& stored, bool bottomAnchored) {
    switch (resolutionType()) {
        case 1:
            return {moved(stored, 60, 0), moved(stored, 60, 0)};
        case 2: {
            const float d = extraHeight();
            if (bottomAnchored) return {stored, moved(stored, 0, d)};
            return {moved(stored, 0, -d / 2), moved(stored, 0, d / 2)};
        }
        default:
            return {stored, stored};
    }
}

// Does not look at the window height: on a tall screen a rectangle stored at y 500 is drawn at 380
// and touched at 740.
TeachPieces::Highlight TeachPieces::fixedHighlight(const eng::Rect& stored) {
    switch (resolutionType()) {
        case 1:
            return {moved(stored, 60, 0), moved(stored, 60, 0)};
        case 2:
            return {moved(stored, 0, -120), moved(stored, 0, 240)};
        default:
            return {stored, stored};
    }
}

// Keeps to the top of the screen: touches are measured from there, so they use the stored
// rectangle, and only the drawn one is raised by the extra height.
TeachPieces::Highlight TeachPieces::skipRect(const eng::Rect& stored) {
    switch (resolutionType()) {
        case 1:
            return {moved(stored, 60, 0), moved(stored, 60, 0)};
        case 2:
            return {moved(stored, 0, -extraHeight()), stored};
        default:
            return {stored, stored};
    }
}

eng::Node* TeachPieces::dimLayer(UITeachLayerBase* layer) {
    return layer ? layer->getClippingNode()->getChildByTag(kDimTag) : nullptr;
}

// The layer is found again by its tag, so repeated calls add only one. It is not taken down with
// the holes and the bubble, and a later step on the same overlay can reuse it with the opacity it
// then has.
eng::Node* TeachPieces::ensureDimLayer(UITeachLayerBase* layer) {
    eng::Node* dim = dimLayer(layer);
    if (!dim) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), win.width, win.height);
        dim->setTag(kDimTag);
        layer->getClippingNode()->addChild(dim);
    }
    return dim;
}

// Clamped before the cast: an opacity of 300 becomes 255, where the bare cast would wrap to 44.
void TeachPieces::showDimLayer(UITeachLayerBase* layer, int opacity) {
    ensureDimLayer(layer)->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

void TeachPieces::showHole(UITeachLayerBase* layer, const eng::Rect& r, const std::string& picture,
                           int appear, int tag) {
    eng::Sprite* sprite = makePicture(picture);
    if (!sprite) {
        ENG_LOGW("tutorial: hole %d has no picture; none is cut", tag);
        return;
    }
    const eng::Size size = sprite->getContentSize();
    // A picture of 50 by 50 for a rectangle of 200 by 100 is scaled by 4 and 2. The scale sits on
    // the sprite and the appear action runs on the holder, so the action cannot overwrite it.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(r.size.width / size.width, r.size.height / size.height);
    eng::Node* holder = eng::Node::create();
    holder->addChild(sprite);
    holder->setPosition(display(centre(r)));
    holder->setTag(tag);
    layer->getStencil()->addChild(holder);
    runAction(holder, appear);
}

eng::Node* TeachPieces::makeBubble(const Bubble& bubble) {
    // Null stands for no bubble, and addBubble accepts it.
    if (bubble.on != 1 || bubble.text.empty()) return nullptr;
    eng::Node* holder = makeHolder();
    UIRichTextSimple* text = UIRichTextSimple::create(bubble.text, bubble.area, false, bubble.lineSpacing);
    if (!text) return nullptr;
    text->setPosition(bubble.textPosition);
    holder->addChild(text);
    if (!bubble.picture.empty()) {
        if (eng::Scale9Sprite* back = makeNinePatch(bubble.picture)) {
            // Both coordinates must be non-zero; with a 0 in either, the back picture keeps its
            // default cap insets.
            if (bubble.capOrigin.x != 0 && bubble.capOrigin.y != 0)
                back->setCapInsets(
                    eng::Rect(bubble.capOrigin.x, bubble.capOrigin.y, bubble.capSize.x, bubble.capSize.y));
            // The back is sized from the text as laid out, not from the bubble's area: text of 300
            // by 80 with margins of 20 and 10 gives 340 by 100.
            const eng::Size real = text->getRealSize();
            back->setContentSize(
                eng::Size(real.width + 2 * bubble.margin.x, real.height + 2 * bubble.margin.y));
            back->setPosition(eng::Vec2(0, 0));
            back->setCascadeColorEnabled(true);
            back->setCascadeOpacityEnabled(true);
            holder->addChild(back, -1);
        } else {
            ENG_LOGW("tutorial: bubble picture \"%s\" not found; text shown without it",
                     bubble.picture.c_str());
        }
    }
    return holder;
}

void TeachPieces::addBubble(UITeachLayerBase* layer, eng::Node* holder, const Bubble& bubble) {
    if (!holder) return;
    holder->setTag(kBubbleTag);
    holder->setPosition(display(centre(bubble.area)));
    layer->addChild(holder);
    runAction(holder, bubble.appear);
}

eng::Node* TeachPieces::makeAnimation(const std::vector<int>& ani) {
    // A list that is too short or has a negative number means no animation, so this returns
    // without a log line.
    if (ani.size() < 2 || ani[0] < 0 || ani[1] < 0) return nullptr;
    const std::string file = SingletonT<UIManager>::getInstance()->getAniFileNameByUIAniID(ani[0]);
    if (file.empty()) {
        ENG_LOGW("tutorial: animation file %d is not in the layout data", ani[0]);
        return nullptr;
    }
    AniPlayer* player = AniPlayer::create(file, ani[1], 0, true, 0, 0);
    if (!player) return nullptr;
    player->setCascadeColorEnabled(true);
    player->setCascadeOpacityEnabled(true);
    return player;
}

// Tag, position and appear action go to the holder, which is returned so that a caller can move
// the pointer as a whole.
eng::Node* TeachPieces::showPointer(UITeachLayerBase* layer, const std::vector<int>& ani,
                                    const eng::Vec2& offset, const eng::Rect& reference, int appear) {
    eng::Node* animation = makeAnimation(ani);
    if (!animation) return nullptr;
    eng::Node* holder = makeHolder();
    holder->addChild(animation);
    holder->setTag(kPointerTag);
    holder->setPosition(display(centre(reference) + offset));
    layer->addChild(holder);
    runAction(holder, appear);
    return holder;
}

void TeachPieces::tearDown(eng::Node* parent, int tag, int exitAction) {
    eng::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
    if (!child) return;
    // With the tag cleared first, a second call finds nothing, and the next step can add its own
    // piece under the same tag while this one still plays its exit.
    child->setTag(-1);
    if (exitAction < 0) {
        // The extra reference keeps the child alive after this call, even if its parent lets go of
        // it first.
        child->retain();
        removeLater(child);
        return;
    }
    // An exit action that builds nothing leaves the piece where it is until the overlay goes.
    ActionDataManager::getInstance()->runActionByNodeBy(
        child, exitAction,
        [](eng::FiniteTimeAction* built) -> eng::FiniteTimeAction* {
            // Appended to the exit action, so the piece leaves its parent only after that action
            // has played out.
            return eng::Sequence::create(built, eng::RemoveSelf::create(true));
        },
        -1);
}

// Clears the lock, so that this touch may end the step, and leaves it to the caller whether the
// screen beneath gets the touch too.
void TeachPieces::openTouch(UITeachLayerBase* layer, bool swallow) {
    layer->setTouchCallBackLocked(false);
    layer->setSwallowTouches(swallow);
}

void TeachPieces::holdTouch(UITeachLayerBase* layer) {
    layer->setTouchCallBackLocked(true);
    layer->setSwallowTouches(true);
}

// The exit action is not read here; the tear-down methods look it up when the bubble goes.
TeachPieces::Bubble TeachPieces::readBubble(int teach, int step, const BubbleParams& p) {
    TeachDataManager* d = data();
    Bubble bubble;
    bubble.on = d->getTeachListDataBy(teach, step, p.on);
    bubble.text = d->getTeachStringDataBy(teach, step, p.text);
    bubble.area = d->getTeachRectDataBy(teach, step, p.area);
    bubble.picture = d->getTeachStringDataBy(teach, step, p.picture);
    bubble.capOrigin = d->getTeachVec2DataBy(teach, step, p.capOrigin);
    bubble.capSize = d->getTeachVec2DataBy(teach, step, p.capSize);
    bubble.margin = d->getTeachVec2DataBy(teach, step, p.margin);
    bubble.lineSpacing = d->getTeachFloatDataBy(teach, step, p.lineSpacing);
    // A negative number marks a step kind without this parameter; the default position then stays.
    if (p.textPosition >= 0) bubble.textPosition = d->getTeachVec2DataBy(teach, step, p.textPosition);
    bubble.appear = d->getTeachActionDataBy(teach, step, p.appear);
    return bubble;
}

void TeachPieces::enterGuided(UITeachLayerBase* layer, int teach, int step, int alphaThreshold) {
    beginStep(layer, teach, step);
    // Stays locked until a touch begins in the right place, so a finger still down from the step
    // before cannot end this one by lifting.
    layer->setTouchCallBackLocked(true);
    layer->getClippingNode()->setAlphaThreshold(data()->getTeachFloatDataBy(teach, step, alphaThreshold));
}

TeachPieces::Highlight TeachPieces::tapHighlight(const TapParams& p, int teach, int step) {
    const eng::Rect stored = data()->getTeachRectDataBy(teach, step, p.highlight);
    // Tests the parameter's number, not its value: a kind without an anchor setting gets the fixed
    // shifts.
    if (p.bottomAnchored < 0) return fixedHighlight(stored);
    return highlight(stored, data()->getTeachListDataBy(teach, step, p.bottomAnchored) == 1);
}

eng::Rect TeachPieces::enterTap(UITeachLayerBase* layer, int teach, int step, const TapParams& p) {
    enterGuided(layer, teach, step, p.alphaThreshold);
    TeachDataManager* d = data();
    const eng::Rect drawn = tapHighlight(p, teach, step).drawn;
    if (d->getTeachListDataBy(teach, step, p.showDim) == 1) {
        showDimLayer(layer, d->getTeachIntDataBy(teach, step, p.dimOpacity));
        showHole(layer, drawn, d->getTeachStringDataBy(teach, step, p.holePicture),
                 d->getTeachActionDataBy(teach, step, p.holeAppear), kHoleTag);
    }
    return drawn;
}

void TeachPieces::showTapGuide(UITeachLayerBase* layer, int teach, int step, const TapParams& p,
                               const eng::Rect& drawn, DressFn dress) {
    TeachDataManager* d = data();
    const Bubble bubble = readBubble(teach, step, p.bubble);
    eng::Node* holder = makeBubble(bubble);
    // Runs before the holder joins the layer, so whatever it adds appears, and is later taken
    // down, together with the bubble.
    if (holder && dress) dress(holder, teach, step);
    addBubble(layer, holder, bubble);
    showPointer(layer, d->getTeachAniDataBy(teach, step, p.pointerAni),
                d->getTeachVec2DataBy(teach, step, p.pointerOffset), drawn,
                d->getTeachActionDataBy(teach, step, p.pointerAppear));
}

bool TeachPieces::tapTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                                int step, const TapParams& p, TouchFirstFn first) {
    // The gate's own frame count is still too early; the first touch accepted is at one more.
    if (layer->getStepFrameCount() <= kTapFrameGate) {
        // Too early: the touch is nobody's, not even the controls' beneath.
        event->stopPropagation();
        return false;
    }
    const eng::Vec2 at = touchPoint(touch);
    // When the first function takes the touch, the lock and swallow flags stay as that function
    // left them.
    if (first && first(layer, at, teach, step)) return true;
    if (tapHighlight(p, teach, step).touch.containsPoint(at))
        openTouch(layer, !passesThrough(p, teach, step));
    else
        holdTouch(layer);
    return true;
}

void TeachPieces::tapTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, int teach, int step,
                                const TapParams& p, StepFn end) {
    // A tap needs both ends in the area: the lock remembers a touch that began outside, and the
    // rectangle test catches one that slid out.
    if (!tapHighlight(p, teach, step).touch.containsPoint(touchPoint(touch)) ||
        layer->isTouchCallBackLocked()) {
        holdTouch(layer);
        return;
    }
    openTouch(layer, !passesThrough(p, teach, step));
    // Tested after the flags are set, so a tap that comes too soon can still pass to the screen
    // beneath while the step stays.
    if (layer->getStepFrameCount() < data()->getTeachIntDataBy(teach, step, p.minFrames)) return;
    end(layer, teach, step);
}

void TeachPieces::tapUpdate(UITeachLayerBase* layer, int teach, int step, const TapParams& p, StepFn end) {
    const int at = data()->getTeachIntDataBy(teach, step, p.autoEndFrame);
    // Zero or less switches the automatic end off; otherwise it acts at exactly that frame count.
    if (at <= 0 || layer->getStepFrameCount() != at) return;
    // A tap of the player already ended the step on this frame.
    if (isEnding(layer, teach, step)) return;
    // A step that passes touches on gets a tap played through the view, which also presses what
    // lies beneath. That tap meets the same tests as a finger's, so an end frame at or below
    // kTapFrameGate ends nothing. Other steps end directly, with nothing pressed.
    if (passesThrough(p, teach, step)) {
        // Where the step takes touches, so the tap also lands on tall screens.
        tapFor(tapHighlight(p, teach, step).touch.origin);
    } else {
        end(layer, teach, step);
    }
}

// The dim layer is left in place, so the screen stays dark between two dimmed steps.
void TeachPieces::tearDownTap(UITeachLayerBase* layer, int teach, int step, const TapParams& p) {
    TeachDataManager* d = data();
    tearDown(layer->getStencil(), kHoleTag, d->getTeachActionDataBy(teach, step, p.holeExit));
    tearDown(layer, kBubbleTag, d->getTeachActionDataBy(teach, step, p.bubble.exit));
    tearDown(layer, kPointerTag, d->getTeachActionDataBy(teach, step, p.pointerExit));
}

// Clears the mark of the step before. Without this, a step entered again with the same numbers on
// the same layer would still count as ending, and endStep would refuse it.
void TeachPieces::beginStep(UITeachLayerBase* layer, int teach, int step) {
    g_ending = Ending{layer->getWeakRef(), teach, step, false};
}

bool TeachPieces::isEnding(UITeachLayerBase* layer, int teach, int step) {
    // The argument is tested for null because the weak reference of a destroyed layer also gives
    // null, and the two would compare equal.
    return g_ending.ending && layer && g_ending.layer.get() == layer && g_ending.teach == teach &&
           g_ending.step == step;
}

bool TeachPieces::endStep(UITeachLayerBase* layer, int teach, int step) {
    // One step posts one move: a second call before the next beginStep returns false and posts
    // nothing.
    if (isEnding(layer, teach, step)) return false;
    g_ending = Ending{layer->getWeakRef(), teach, step, true};
    // Only the step that ended moves on: a tutorial ended or restarted meanwhile stays as it is.
    later([weak = layer->getWeakRef(), teach, step] {
        if (isCurrent(weak, teach, step)) TeachManager::getInstance()->runNextTeachData();
    });
    return true;
}

// Moves on within this call, so when it returns the next step may already have begun; callers do
// nothing more with the old one.
void TeachPieces::nextStepNow(UITeachLayerBase* layer, int teach, int step) {
    if (layer && isCurrent(layer->getWeakRef(), teach, step)) TeachManager::getInstance()->runNextTeachData();
}

void TeachPieces::runThenNextStep(UITeachLayerBase* layer, eng::Node* node, int action, int teach, int step) {
    // Captured by reference, which works only because the builder runs inside runActionByNodeBy.
    // The CallFunc fires after this method has returned, so it holds copies and a weak layer.
    bool ran = false;
    if (node && action >= 0) {
        ActionDataManager::getInstance()->runActionByNodeBy(
            node, action,
            [&ran, weak = layer->getWeakRef(), teach,
             step](eng::FiniteTimeAction* built) -> eng::FiniteTimeAction* {
                ran = true;
                return eng::Sequence::create(built, eng::CallFunc::create([weak, teach, step] {
                                                 if (isCurrent(weak, teach, step))
                                                     TeachManager::getInstance()->runNextTeachData();
                                             }));
            },
            -1);
        // An id that names no action would never end and the step would hold every touch.
        if (!ran) ENG_LOGW("tutorial %d step %d: action %d runs nothing; moving on", teach, step, action);
    }
    // Also covers a null node and a negative action, neither of which reaches the builder.
    if (!ran) nextStepNow(layer, teach, step);
}

void TeachPieces::tapFor(const eng::Vec2& point) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // The view takes frame pixels.
    const eng::Rect& port = view->getViewPortRect();
    // With a viewport origin of 40 and a scale of 0.5, an x of 200 becomes frame pixel 140.
    const float x = port.origin.x + point.x * view->getScaleX();
    const float y = port.origin.y + point.y * view->getScaleY();
    view->handleTouchBegin(0, x, y);
    // The release is posted to come after the press. The view is looked up again then, as it may
    // be gone by that time.
    later([x, y] {
        if (eng::GLView* v = eng::Director::getInstance()->getOpenGLView()) v->handleTouchEnd(0, x, y);
    });
}

}  // namespace zelmo
