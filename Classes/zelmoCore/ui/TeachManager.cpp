/*
 * Runs one tutorial at a time, held as a tutorial number, a step number and an overlay. Starting
 * or advancing leads to enterStep, which calls the enter callback of the step's registered kind;
 * touches and frame updates then arrive from the overlay and go to the same kind. Callbacks may
 * advance or end the tutorial while they run, so each is copied out of the map before it is
 * called.
 */
#include "zelmoCore/ui/TeachManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UIManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

TeachManager::~TeachManager() {
    if (layer_) layer_->release();
}

void TeachManager::registerTeachSourceTypeCallBack(int kind, TeachSourceTypeCallBackData&& data) {
    // The argument wins over whatever kindId the caller filled in, so the record always agrees
    // with its key.
    data.kindId = kind;
    kinds_[kind] = std::move(data);
}

const TeachSourceTypeCallBackData* TeachManager::getTeachSourceTypeCallBack(int kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

const TeachSourceTypeCallBackData* TeachManager::currentKind() const {
    if (teach_ < 0) return nullptr;
    return getTeachSourceTypeCallBack(TeachDataManager::getInstance()->getTeachDataSourceTypeByIndex(teach_, step_));
}

void TeachManager::runTeachByIndex(int teach) {
    TeachDataManager* data = TeachDataManager::getInstance();
    // An empty tutorial counts as a miss too, though unlike an unknown number it still goes on
    // below.
    if (teach < 0 || teach >= data->getTeachCount() || data->getTeachStepCount(teach) == 0) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Tutorial, std::to_string(teach));
    }
    if (teach < 0 || teach >= data->getTeachCount()) {
        ENG_LOGW("TeachManager: no tutorial %d", teach);
        return;
    }
    eng::Node* top = SingletonT<UIManager>::getInstance()->getLayer(UIManager::kTopLayerZ);
    if (!top) {
        ENG_LOGW("TeachManager: tutorial %d before a scene installed the form system", teach);
        return;
    }
    // Comes after both checks, so a start that cannot succeed leaves the running tutorial alone.
    if (teach_ >= 0) setTeachEnd();
    teach_ = teach;
    step_ = 0;
    layer_ = UITeachLayerBase::create();
    // The manager's own reference keeps layer_ valid even if the parent lets go of the overlay.
    layer_->retain();
    top->addChild(layer_);
    // There is no step 0 to enter, so the tutorial ends before this call returns.
    if (data->getTeachStepCount(teach) == 0) {
        setTeachEnd();
        return;
    }
    enterStep();
}

void TeachManager::enterStep() {
    if (!layer_) return;
    layer_->resetStepFrameCount();
    const TeachSourceTypeCallBackData* kind = currentKind();
    if (!kind) {
        ENG_LOGW("TeachManager: tutorial %d step %d has a kind without a step record", teach_, step_);
        return;
    }
    if (kind->onEnter_) {
        // The callback may call clear(), which empties kinds_ and would destroy the function while
        // it runs.
        auto enter = kind->onEnter_;
        // The step may move on (or end the tutorial) from inside its enter callback.
        UITeachLayerBase* layer = layer_;
        layer->retain();
        enter(layer, teach_, step_);
        layer->release();
    }
}

void TeachManager::runNextTeachData() {
    if (teach_ < 0) return;
    // With three steps, a call at step 2 gives 3 >= 3 and ends the tutorial.
    if (step_ + 1 >= TeachDataManager::getInstance()->getTeachStepCount(teach_)) {
        setTeachEnd();
        return;
    }
    ++step_;
    enterStep();
}

void TeachManager::dropLayer() {
    if (!layer_) return;
    UITeachLayerBase* layer = layer_;
    // Emptied before the removal is requested: the old overlay can still report until it leaves,
    // and the handlers below ignore any layer other than layer_.
    layer_ = nullptr;
    zelmo::removeLater(layer);
}

void TeachManager::setTeachEnd() {
    teach_ = -1;
    step_ = -1;
    dropLayer();
}

void TeachManager::clear() {
    setTeachEnd();
    kinds_.clear();
}

bool TeachManager::onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    // An overlay on its way out must not claim touches on behalf of the tutorial that followed it.
    if (layer != layer_) return false;
    const TeachSourceTypeCallBackData* kind = currentKind();
    if (!kind) return false;  // a step without a record claims nothing
    if (!kind->onTouchBeganCallBack_) return true;
    auto began = kind->onTouchBeganCallBack_;
    return began(layer, touch, event, teach_, step_);
}

void TeachManager::onTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    if (layer != layer_) return;
    const TeachSourceTypeCallBackData* kind = currentKind();
    if (!kind || !kind->onTouchMovedCallBack_) return;
    auto moved = kind->onTouchMovedCallBack_;
    moved(layer, touch, event, teach_, step_);
}

void TeachManager::onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event) {
    if (layer != layer_) return;
    const TeachSourceTypeCallBackData* kind = currentKind();
    if (!kind || !kind->onTouchEndedCallBack_) return;
    auto ended = kind->onTouchEndedCallBack_;
    ended(layer, touch, event, teach_, step_);
}

void TeachManager::onUpdate(UITeachLayerBase* layer, float dt) {
    if (layer != layer_) return;
    const TeachSourceTypeCallBackData* kind = currentKind();
    if (!kind || !kind->onUpdateCallBack_) return;
    auto update = kind->onUpdateCallBack_;
    update(layer, teach_, step_, dt);
}
