#pragma once
// Base of every control and form of the form system: an engine node with an editor name, its
// layout's control data, element children found by name, taps with layout data actions, and a
// weak self-reference that late callbacks test before they touch the control.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "zelmoCore/SelfWatcher.h"
#include "zelmoCore/ui/UILayoutData.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace eng

class UIBase;

// Weak handle on a control: `get()` is null once the control has been destroyed.
class UIWeakRef {
public:
    UIWeakRef() = default;
    UIBase* get() const { return alive_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class UIBase;
    UIWeakRef(SelfWatcher::Weak alive, UIBase* target) : alive_(std::move(alive)), target_(target) {}
    SelfWatcher::Weak alive_;
    UIBase* target_ = nullptr;
};

class UIBase : public eng::Node {
public:
    using TouchCallback = std::function<void(UIBase* sender)>;

    UIBase();
    UIBase(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);
    ~UIBase() override;

    // Always succeeds; no control or form replaces it.
    bool init() override;

    // Layout (form) name and element name of this control.
    const std::string& getFormName() const { return formName_; }
    const std::string& getElementName() const { return elementName_; }
    int getControlKind() const { return kind_; }
    // The editor data this control was built from; null for plain holders.
    const UISourceControlData* getControlData() const { return data_; }

    // A descendant control by editor names, at any depth (item instances and pages included),
    // or null. An empty form name matches any form.
    UIBase* findChildByName(const std::string& formName, const std::string& childName) const;
    UIBase* findChildByName(const std::string& childName) const;
    template <typename T>
    T* findChildByName(const std::string& formName, const std::string& childName) const {
        return dynamic_cast<T*>(findChildByName(formName, childName));
    }

    // Adds a control as an element (a child the name lookups search).
    void addElement(UIBase* element, int zOrder = 0);
    void addElement(UIBase* element, int zOrder, int tag);
    // The control children, in drawing order.
    std::vector<UIBase*> getElements() const;

    // The tap handler; a new one replaces the old one.
    void setTouchEndCallback(TouchCallback callback);
    // Whether this control reacts to touches.
    void setEnableUserTouch(bool enable);
    bool isEnableUserTouch() const { return userTouch_; }
    // Whether a touch inside it would be taken now: it takes touches, they are on, and it and
    // every parent are shown.
    bool isTouchable() const { return userTouch_ && wantsTouch() && isShownInTree(); }
    // This control and every control below it.
    void setTouchEnable(bool enable);
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // The touch under way ends without a tap (a scroll view took it over).
    void cancelTap();
    // The control's content rectangle in world (design) coordinates.
    eng::Rect getTouchRectInWorldTransform() const;

    // Enter and out animations from the layout (data actions tagged 100 and 101). The out
    // animation closes the pop-up this control belongs to when it ends.
    void runEnterAction();
    void runOutAction();

    UIWeakRef getWeakRef();
    // The control's liveness token, for delayed work that keeps only a weak copy.
    const SelfWatcher& getSelfWatcher() const { return watcher_; }

    // The shader state the control's own picture draws with (shader actions reach a control
    // through it); null while it has none.
    virtual eng::GLProgramState* getBaseGLProgramState() const { return getGLProgramState(); }

    // Called by the form manager once the element's children are built into it.
    virtual void onElementsBuilt() {}

    void onEnter() override;
    void onExit() override;

protected:
    friend class UIManager;
    friend class UICustomBase;

    // A claimed touch was lifted inside the control.
    virtual void onTap();
    // Whether this control takes touches at all (buttons and check boxes always do).
    virtual bool wantsTouch() const;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // A touch claimed by `sender`, a control below this one, seen on its way up (after the
    // sender's own began and moved, before its ended). Passes it further up; a scroll view
    // takes over drags.
    virtual void interceptTouchEvent(TouchPhase phase, UIBase* sender, eng::Touch* touch);
    // Runs the layout's tap actions of this control.
    void runTapActions();
    bool containsTouch(eng::Touch* touch) const;
    bool isShownInTree() const;
    void setNames(const std::string& formName, const std::string& elementName) {
        formName_ = formName;
        elementName_ = elementName;
    }
    void setControlData(const UISourceControlData* data, int kind) {
        data_ = data;
        kind_ = kind;
    }
    void applyGeometry(const UISourceControlData& data);
    void setEnterOutActions(int enterAction, int outAction) {
        enterAction_ = enterAction;
        outAction_ = outAction;
    }
    // Keeps the layout the control data points into alive as long as the control.
    void keepLayout(std::shared_ptr<const UIFormData> layout) { layout_ = std::move(layout); }
    void updateTouchListener();
    // Hands a touch to the nearest control above (as seen from `sender`, this by default).
    void passTouchUp(TouchPhase phase, eng::Touch* touch, UIBase* sender = nullptr);

    TouchCallback touchEnd_;

private:
    std::string formName_;
    std::string elementName_;
    int kind_ = -1;
    const UISourceControlData* data_ = nullptr;
    std::shared_ptr<const UIFormData> layout_;
    int enterAction_ = -1;
    int outAction_ = -1;
    SelfWatcher watcher_;
    bool userTouch_ = true;
    bool swallow_ = true;
    bool touchInside_ = false;
    bool tapCancelled_ = false;
    eng::EventListenerTouchOneByOne* listener_ = nullptr;
};
