#pragma once
// The tutorial runner: it starts a tutorial of the tutorial data by number, lays the overlay
// over the forms and hands each step to the step kind registered under the step's kind.
#include <functional>
#include <map>

#include "zelmoCore/SingletonT.h"

namespace eng {
class Touch;
class Event;
}  // namespace eng
class UITeachLayerBase;

// What a step kind does; an empty callback acts as its default (touch began: claim the touch;
// the others: nothing).
struct TeachSourceTypeCallBackData {
    using TouchBegan = std::function<bool(UITeachLayerBase*, eng::Touch*, eng::Event*, int teach, int step)>;
    using TouchPhase = std::function<void(UITeachLayerBase*, eng::Touch*, eng::Event*, int teach, int step)>;
    using Update = std::function<void(UITeachLayerBase*, int teach, int step, float dt)>;
    using Enter = std::function<void(UITeachLayerBase*, int teach, int step)>;

    int kindId = -1;
    TouchBegan onTouchBeganCallBack_;
    TouchPhase onTouchMovedCallBack_;
    TouchPhase onTouchEndedCallBack_;
    Update onUpdateCallBack_;
    Enter onEnter_;
};

class TeachManager {
public:
    static TeachManager* getInstance() { return SingletonT<TeachManager>::getInstance(); }
    ~TeachManager();

    // A later registration of a kind replaces the earlier one.
    void registerTeachSourceTypeCallBack(int kind, TeachSourceTypeCallBackData&& data);
    const TeachSourceTypeCallBackData* getTeachSourceTypeCallBack(int kind) const;

    // Starts tutorial `teach` at step 0 with a new overlay on the form system's top layer (a
    // running tutorial ends first); a number that the data lacks does nothing.
    void runTeachByIndex(int teach);
    // The next step, or the end after the last. Steps may call it from their own callbacks.
    void runNextTeachData();
    // Forgets the tutorial now; the overlay leaves the screen later
    // (zelmo::removeLater).
    void setTeachEnd();
    // Ends any tutorial and forgets the step kinds.
    void clear();

    bool isTeaching() const { return teach_ >= 0; }
    int getCurTeachIndex() const { return teach_; }
    int getCurStepIndex() const { return step_; }
    UITeachLayerBase* getTeachLayer() const { return layer_; }

    // Called by the overlay.
    bool onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void onTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void onUpdate(UITeachLayerBase* layer, float dt);

private:
    const TeachSourceTypeCallBackData* currentKind() const;
    void enterStep();
    void dropLayer();

    std::map<int, TeachSourceTypeCallBackData> kinds_;
    int teach_ = -1;
    int step_ = -1;
    UITeachLayerBase* layer_ = nullptr;  // retained while the tutorial runs
};
