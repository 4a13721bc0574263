/*
 * Builds the callback records of three tutorial steps that run a data action on the dim layer and
 * then move the tutorial on. Their enter callbacks begin the step and hold touches first, then
 * look up the action. Two of the kinds hand over to the next step when that action ends, while the
 * timed one watches the layer's frame count in its update callback. No state is kept here: it
 * lives in the layer and in TeachPieces.
 */
#include "shell/TeachDimSteps.h"

#include <utility>

#include "engine/base/Log.h"
#include "shell/TeachPieces.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace zelmo {

namespace {

TeachDataManager* data() {
    return TeachDataManager::getInstance();
}

TeachSourceTypeCallBackData dimRecord(int kind, TeachSourceTypeCallBackData::Enter enter) {
    TeachSourceTypeCallBackData r;
    r.kindId = kind;
    r.onEnter_ = std::move(enter);
    r.onTouchBeganCallBack_ = &TeachDimSteps::onTouchBegan;
    return r;
}

}  // namespace

TeachSourceTypeCallBackData TeachDimSteps::timedRecord() {
    TeachSourceTypeCallBackData r = dimRecord(kTimedKind, &TeachDimSteps::onTimedEnter);
    r.onUpdateCallBack_ = &TeachDimSteps::onTimedUpdate;
    return r;
}

TeachSourceTypeCallBackData TeachDimSteps::transitionRecord() {
    return dimRecord(kTransitionKind, &TeachDimSteps::onTransitionEnter);
}

TeachSourceTypeCallBackData TeachDimSteps::coverRecord() {
    return dimRecord(kCoverKind, &TeachDimSteps::onCoverEnter);
}

// Claims the touch; whether it goes further is decided by the swallow flag that holdTouch set on
// entry.
bool TeachDimSteps::onTouchBegan(UITeachLayerBase*, eng::Touch*, eng::Event*, int, int) {
    return true;
}

void TeachDimSteps::onTimedEnter(UITeachLayerBase* layer, int teach, int step) {
    TeachPieces::beginStep(layer, teach, step);
    TeachPieces::holdTouch(layer);
    const int action = data()->getTeachActionDataBy(teach, step, BeginAction);
    eng::Node* dim = TeachPieces::dimLayer(layer);
    // Without a begin action or a dim layer the step still runs and just waits for its end frame.
    if (action >= 0 && dim) ActionDataManager::getInstance()->runActionByNode(dim, action, -1);
}

void TeachDimSteps::onTimedUpdate(UITeachLayerBase* layer, int teach, int step, float) {
    int at = data()->getTeachIntDataBy(teach, step, EndFrame);
    if (at < 0) {
        // No frame count reaches a negative one: end at the first frame instead of never.
        if (layer->getStepFrameCount() == 0)
            ENG_LOGW("tutorial %d step %d: end frame %d is negative; ending at once", teach, step, at);
        at = 0;
    }
    // Equality, not at-least: with an end frame of 30, updates at count 31 and later return here,
    // so the end action is not started again while it plays.
    if (layer->getStepFrameCount() != at) return;
    const int action = data()->getTeachActionDataBy(teach, step, EndAction);
    eng::Node* dim = TeachPieces::dimLayer(layer);
    if (action >= 0 && dim)
        TeachPieces::runThenNextStep(layer, dim, action, teach, step);
    else
        TeachPieces::nextStepNow(layer, teach, step);
}

void TeachDimSteps::onTransitionEnter(UITeachLayerBase* layer, int teach, int step) {
    TeachPieces::beginStep(layer, teach, step);
    TeachPieces::holdTouch(layer);
    const int action = data()->getTeachActionDataBy(teach, step, Action);
    eng::Node* dim = TeachPieces::dimLayer(layer);
    if (!dim || action < 0)
        TeachPieces::nextStepNow(layer, teach, step);
    else
        TeachPieces::runThenNextStep(layer, dim, action, teach, step);
}

// An existing dim layer keeps the opacity it has; only one newly made by ensureDimLayer starts at
// 255.
void TeachDimSteps::onCoverEnter(UITeachLayerBase* layer, int teach, int step) {
    TeachPieces::beginStep(layer, teach, step);
    TeachPieces::holdTouch(layer);
    // Fully opaque until the action changes it.
    eng::Node* dim = TeachPieces::ensureDimLayer(layer);
    const int action = data()->getTeachActionDataBy(teach, step, Action);
    if (action < 0)
        TeachPieces::nextStepNow(layer, teach, step);
    else
        TeachPieces::runThenNextStep(layer, dim, action, teach, step);
}

}  // namespace zelmo
