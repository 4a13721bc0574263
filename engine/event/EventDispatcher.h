#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order: listeners with a negative fixed priority (ascending), then scene-graph listeners by
// drawing order from the top (what is drawn last comes first), then fixed priorities >= 1
// (ascending). Scene-graph listeners of nodes that are not running or whose node is paused by
// pauseEventListenersForTarget are skipped. Listeners added during a dispatch (also one removed
// and added again) take part from the next event; removed ones are not called again, even
// within the current dispatch. A touch that begins under an id clears older claims of that id.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/PointerIndex.h"
#include "engine/event/EventListener.h"

namespace eng {

class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // The listener follows the node: it is ordered by the node's drawing order and removed
    // with it. Retains the listener.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; returned for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // One touch of a one-by-one gesture.
    void dispatchTouchEvent(EventTouch::EventCode code, Touch* touch);

    size_t getListenerCount() const;

private:
    struct Entry {
        EventListener* listener;
        bool removed;
    };
    void collect(EventListener::Type type, std::vector<EventListener*>& out);
    // The one listener that claimed touch `id` (none is fine); false when several did and
    // only the full, ordered collection serves. Moves and ends of a touch reach only its
    // claimers, so they need no walk of the tree.
    bool collectClaimers(int id, std::vector<EventListener*>& out);
    // Outside a dispatch: releases the listeners removed since the last call, and drops the
    // removed entries once they are as many as the rest (or after a dispatch).
    void purgeRemoved();
    // True for a listener added (or added again) during the dispatch in progress.
    bool isPendingAdd(const EventListener* listener) const;
    void visitForOrder(Node* node, std::vector<Node*>& order);

    // Marks the entry removed and lets its listener go from its node; outside a dispatch the
    // entry forgets the listener, which purgeRemoved releases.
    void unregister(Entry& e);
    // The entry of a registered listener (it is in one list).
    Entry* entryOf(EventListener* listener);
    // Appends a listener's entry (to toAdd_ during a dispatch).
    void place(EventListener* listener);
    void unlinkFromNode(EventListener* listener);

    // Registration order; an entry removed outside a dispatch stays, without its listener,
    // until the removed ones are many, so a node's listeners leave in time of their number.
    std::vector<Entry> listeners_;
    std::vector<Entry> toAdd_;
    size_t forgotten_ = 0;  // entries of listeners_ without their listener
    bool sweep_ = false;    // removed entries that still hold their listener
    std::vector<EventListener*> toRelease_;
    std::vector<EventListener*> releasing_;
    bool releasingNow_ = false;
    // Each node's first listener (the rest follow nextOfNode_), so entering or leaving the tree
    // costs a node without listeners (every bullet) one lookup, and one with a few, a few steps.
    PointerIndex<EventListener*> firstOfNode_;
    // A touch dispatch's listeners and event, one a level of nesting (a callback may dispatch
    // another touch), kept for their room so a move allocates nothing; a deque, so a deeper
    // level never moves the ones in use.
    struct TouchScratch {
        std::vector<EventListener*> targets;
        EventTouch event;
    };
    std::deque<TouchScratch> touchScratch_;
    size_t touchDepth_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
