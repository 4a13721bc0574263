/*
 * Gives layout controls their geometry, name lookup, touch handling and enter and exit behaviour.
 * A touch listener exists only while the control is running and something wants touches. Its
 * handlers call the control's virtual touch methods and also show the touch to the nearest control
 * above, which may cancel the tap. A release inside the control ends in onTap, where the actions
 * from the data run before the installed callback.
 */
#include "zelmoCore/ui/UIBase.h"

#include <deque>

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "zelmoCore/EventQueue.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIManager.h"

namespace {
constexpr int kEnterActionTag = 100;
constexpr int kOutActionTag = 101;
}  // namespace

UIBase::UIBase() = default;

// Only the address of `data` is kept, so it must outlive the control: taps and touch checks read
// it later.
UIBase::UIBase(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : formName_(layoutName), elementName_(elementName), kind_(data.kind), data_(&data) {
    applyGeometry(data);
    enterAction_ = data.enterAction;
    outAction_ = data.outAction;
    swallow_ = data.swallowTouches;
}

UIBase::~UIBase() {
    // A control that never joined a scene never ran onExit: drop its handlers here too.
    if (zelmo::EventQueue::hasInstance()) zelmo::EventQueue::getInstance()->unsubscribe(this);
    if (listener_) listener_->release();
}

bool UIBase::init() {
    return true;
}

void UIBase::applyGeometry(const UISourceControlData& data) {
    setName(data.name);
    setAnchorPoint(eng::Vec2(data.anchorX, data.anchorY));
    setContentSize(eng::Size(data.width, data.height));
    setPosition(data.x, data.y);
    setScale(data.scaleX, data.scaleY);
    setRotation(data.rotation);
    setVisible(data.visible);
    setOpacity(static_cast<uint8_t>(data.opacity));
}

std::vector<UIBase*> UIBase::getElements() const {
    std::vector<UIBase*> out;
    // Looks at direct children only; a control that sits below a plain node is not listed.
    for (eng::Node* child : getChildren()) {
        if (auto* control = dynamic_cast<UIBase*>(child)) out.push_back(control);
    }
    return out;
}

UIBase* UIBase::findChildByName(const std::string& formName, const std::string& childName) const {
    // Breadth first, so the nearest control of that name wins. Screens look controls up every
    // frame: the queue's buffer is kept between calls (nothing here looks up again).
    thread_local std::vector<const eng::Node*> queue;
    // An earlier search that found its control returned with entries still queued.
    queue.clear();
    queue.push_back(this);
    // The queue grows during the loop, so it is walked by index; an iterator would be invalidated
    // by push_back.
    for (size_t head = 0; head < queue.size(); ++head) {
        const eng::Node* node = queue[head];
        for (eng::Node* child : node->getChildren()) {
            if (auto* control = dynamic_cast<UIBase*>(child)) {
                // An empty form name matches controls of every form. The control that starts the
                // search is never a candidate itself.
                if (control->elementName_ == childName &&
                    (formName.empty() || control->formName_ == formName)) {
                    return control;
                }
            }
            // Plain nodes are queued as well, so controls nested below them are still found.
            queue.push_back(child);
        }
    }
    eng::LookupMisses::record(eng::LookupMisses::Kind::Control, formName.empty() ? formName_ : formName,
                              childName);
    return nullptr;
}

UIBase* UIBase::findChildByName(const std::string& childName) const {
    return findChildByName(std::string(), childName);
}

void UIBase::addElement(UIBase* element, int zOrder) {
    if (element) addChild(element, zOrder);
}

void UIBase::addElement(UIBase* element, int zOrder, int tag) {
    if (element) addChild(element, zOrder, tag);
}

// --- touches ------------------------------------------------------------------------------

void UIBase::setTouchEndCallback(TouchCallback callback) {
    touchEnd_ = std::move(callback);
    // A callback set on a running control needs its listener now, as onEnter has already passed.
    // Clearing the callback does not remove a listener that exists.
    updateTouchListener();
}

void UIBase::setEnableUserTouch(bool enable) {
    userTouch_ = enable;
}

void UIBase::setTouchEnable(bool enable) {
    userTouch_ = enable;
    std::deque<eng::Node*> queue{this};
    while (!queue.empty()) {
        eng::Node* node = queue.front();
        queue.pop_front();
        for (eng::Node* child : node->getChildren()) {
            // Writes the field directly, since the queue already reaches the whole subtree;
            // calling setTouchEnable() here would walk every branch again.
            if (auto* control = dynamic_cast<UIBase*>(child)) control->userTouch_ = enable;
            queue.push_back(child);
        }
    }
}

void UIBase::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

eng::Rect UIBase::getTouchRectInWorldTransform() const {
    const eng::Size& size = getContentSize();
    return getNodeToWorldAffineTransform().apply(eng::Rect(0, 0, size.width, size.height));
}

bool UIBase::wantsTouch() const {
    return touchEnd_ || (data_ && (data_->touchEnabled || !data_->tapActions.empty()));
}

void UIBase::updateTouchListener() {
    // Makes repeated calls harmless, so both onEnter and setTouchEndCallback can call this: at
    // most one listener exists at a time.
    if (!isRunning() || listener_ || !wantsTouch()) return;
    listener_ = eng::EventListenerTouchOneByOne::create();
    // This reference is matched by the release in onExit or, failing that, in the destructor.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    // A claimed touch is shown to the controls above too, so that a scroll view can take over a
    // drag that began on one of its items.
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
        // A cancel lasts for one touch only, so each new touch starts without it.
        tapCancelled_ = false;
        const bool claimed = onTouchBegan(t, e);
        if (claimed) passTouchUp(TouchPhase::Began, t);
        return claimed;
    };
    listener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) {
        // The control updates first: if a control above answers by calling cancelTap(), the
        // cleared touchInside_ is not set again by this same move.
        onTouchMoved(t, e);
        passTouchUp(TouchPhase::Moved, t);
    };
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) {
        // Here the order is reversed, so that a control above can still call cancelTap() before
        // onTouchEnded decides on the tap.
        passTouchUp(TouchPhase::Ended, t);
        onTouchEnded(t, e);
    };
    listener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
        passTouchUp(TouchPhase::Cancelled, t);
        onTouchCancelled(t, e);
    };
    if (eng::EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
    }
}

bool UIBase::isShownInTree() const {
    if (!isRunning()) return false;
    // A hidden ancestor hides the control even when its own flag is set, so the whole chain is
    // tested.
    for (const eng::Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool UIBase::containsTouch(eng::Touch* touch) const {
    return touch && getTouchRectInWorldTransform().containsPoint(touch->getLocation());
}

bool UIBase::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isTouchable() || !containsTouch(touch)) return false;
    touchInside_ = true;
    return true;
}

void UIBase::onTouchMoved(eng::Touch* touch, eng::Event*) {
    touchInside_ = containsTouch(touch);
}

void UIBase::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Measured at the release point: a finger that slid out and came back still taps, and one that
    // ends outside does not.
    const bool inside = containsTouch(touch);
    touchInside_ = false;
    // Touch may have been disabled since the touch began, so the flag is tested again.
    if (inside && userTouch_ && !tapCancelled_) onTap();
}

void UIBase::cancelTap() {
    tapCancelled_ = true;
    touchInside_ = false;
}

void UIBase::interceptTouchEvent(TouchPhase phase, UIBase* sender, eng::Touch* touch) {
    // The original sender is passed along, so an override further up learns which control claimed
    // the touch.
    passTouchUp(phase, touch, sender);
}

void UIBase::passTouchUp(TouchPhase phase, eng::Touch* touch, UIBase* sender) {
    // Calls only the nearest control above, skipping plain nodes; going further is up to its
    // interceptTouchEvent. For a button in a list in a form, the list gets the button as sender,
    // and by default hands it on to the form.
    for (eng::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* control = dynamic_cast<UIBase*>(n)) {
            control->interceptTouchEvent(phase, sender ? sender : this, touch);
            return;
        }
    }
}

void UIBase::onTouchCancelled(eng::Touch*, eng::Event*) {
    touchInside_ = false;
}

void UIBase::onTap() {
    // Keep ourselves alive through handlers that close our form.
    retain();
    runTapActions();
    if (touchEnd_) {
        // The callback may replace touchEnd_ while it runs, so a copy is called.
        TouchCallback callback = touchEnd_;
        callback(this);
    }
    release();
}

void UIBase::runTapActions() {
    if (!data_ || data_->tapActions.empty()) return;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    for (const UIDataAction& a : data_->tapActions) {
        switch (a.kind) {
            case UIDataAction::Kind::ClosePopUp:
                // A control whose form is not found under its own name among the pop-ups falls
                // back to the removal without a name.
                if (formName_.empty() || !ui->isPopUpFormExit(formName_))
                    ui->removePopUpForm();
                else
                    ui->removePopUpFormByName(formName_);
                break;
            case UIDataAction::Kind::RemovePopUpByName:
                ui->removePopUpFormByName(a.form);
                break;
            case UIDataAction::Kind::PopUpForm:
                ui->popUpFormByName(a.form, false);
                break;
            case UIDataAction::Kind::RunWithForm: {
                // Replacing the main form may destroy this control: do it later.
                std::string form = a.form;
                // Captures the form name by value and not the control, which may be gone by the
                // time this runs.
                zelmo::later([form] { SingletonT<UIManager>::getInstance()->runWithFormByName(form, 0); });
                break;
            }
            case UIDataAction::Kind::RunGameAction:
                UIManager::runDataAction(this, a.actionId, -1, nullptr);
                break;
        }
    }
}

// --- life cycle ---------------------------------------------------------------------------

void UIBase::runEnterAction() {
    // A negative id means there is no enter action.
    if (enterAction_ >= 0) UIManager::runDataAction(this, enterAction_, kEnterActionTag, nullptr);
}

void UIBase::runOutAction() {
    UIWeakRef self = getWeakRef();
    // May run long after this call, when an out action has finished; the weak reference turns it
    // into a no-op if the control has been destroyed meanwhile.
    auto close = [self] {
        UIBase* me = self.get();
        if (!me) return;
        UIManager* ui = SingletonT<UIManager>::getInstance();
        if (me->getFormName().empty())
            ui->removePopUpForm();
        else
            ui->removePopUpFormByName(me->getFormName());
    };
    // Without an out action the close happens inside this call, so callers must not count on the
    // form still being open afterwards.
    if (outAction_ >= 0)
        UIManager::runDataAction(this, outAction_, kOutActionTag, close);
    else
        close();
}

UIWeakRef UIBase::getWeakRef() {
    return UIWeakRef(watcher_.watch(), this);
}

void UIBase::onEnter() {
    eng::Node::onEnter();
    // Must follow the base call, because no listener is made until isRunning() is true.
    updateTouchListener();
}

void UIBase::onExit() {
    if (listener_) {
        if (eng::EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->removeEventListener(listener_);
        listener_->release();
        // Back to null, so that entering a scene again builds a new listener.
        listener_ = nullptr;
    }
    // Subscriptions end with each exit and onEnter above does not restore them, so a control that
    // is added again must subscribe again.
    if (zelmo::EventQueue::hasInstance()) zelmo::EventQueue::getInstance()->unsubscribe(this);
    eng::Node::onExit();
}
