#pragma once
// Events handed to listeners by the event dispatcher.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Node;
class Touch;

class Event : public Ref {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // Stops delivery to the remaining listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (scene-graph listeners), else null.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }
    void resetStopped() { stopped_ = false; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::Touch) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode c) { code_ = c; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& t) { touches_ = t; }
    // The one touch, in the room the list already has.
    void setTouch(Touch* t) { touches_.assign(1, t); }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    // Only the keys a phone has; numbers match the engine's usual key codes.
    enum class KeyCode { KEY_NONE = 0, KEY_BACK = 6, KEY_MENU = 15, KEY_ESCAPE = 6 };
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace eng
