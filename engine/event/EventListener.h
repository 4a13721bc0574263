#pragma once
// Listeners: one-by-one touches, the keyboard (the back key) and custom events by name.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/event/Event.h"

namespace eng {

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    // A listener that is disabled is skipped.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // Kept by the dispatcher.
    void setRegistration(bool registered, Node* node, int fixedPriority) {
        registered_ = registered;
        node_ = node;
        fixedPriority_ = fixedPriority;
    }
    void setPaused(bool p) { paused_ = p; }
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // The dispatcher's links: the next listener of the same node, in the order they were added,
    // so a node's listeners leave without a walk of every listener.
    EventListener* nextOfNode_ = nullptr;
    uint32_t entry_ = 0;      // its place in the dispatcher's list
    bool addedLate_ = false;  // in the list of those added during a dispatch
};

// A touch goes to the listeners in order until one whose onTouchBegan answers true claims it;
// moved/ended/cancelled go to the claimers only. A claimer that swallows hides the touch from
// the listeners after it. The swallow flag is read after each callback, which may change it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // Touch ids this listener claimed (kept by the dispatcher).
    std::vector<int> claimed;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool init() { return true; }

    const std::string& getEventName() const { return eventName_; }
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override { return create(eventName_, callback_); }
    void invoke(EventCustom* e) const { callback_(e); }

    EventListenerCustom(std::string name, std::function<void(EventCustom*)> cb)
        : EventListener(Type::Custom), eventName_(std::move(name)), callback_(std::move(cb)) {}

private:
    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace eng
