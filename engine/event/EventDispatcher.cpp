/*
 * Keeps an Entry for each registration, in listeners_ or, while a dispatch runs, in toAdd_, and
 * hands events to a sorted snapshot of them. A dispatch raises dispatching_, collects and retains
 * its targets, calls them while rechecking their state, releases them, lowers the counter and ends
 * in purgeRemoved. Removal goes through unregister, which marks the entry; purgeRemoved gives the
 * listener's reference back later. Scene-graph listeners are also chained per node from
 * firstOfNode_, so list, chain and the listener's own fields must change together.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

// An entry that still has its listener owns one reference; an entry that forgot it has passed that
// reference to toRelease_, so none is released twice. Registration is cleared first because a
// listener held elsewhere can outlive the dispatcher.
EventDispatcher::~EventDispatcher() {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) {
            if (!e.listener) continue;
            e.listener->setRegistration(false, nullptr, 0);
            e.listener->release();
        }
    for (EventListener* l : toRelease_) l->release();
}

// The stored index counts only if it is in range and the slot holds this very listener; otherwise
// the answer is null, which the caller has to handle.
EventDispatcher::Entry* EventDispatcher::entryOf(EventListener* listener) {
    std::vector<Entry>& list = listener->addedLate_ ? toAdd_ : listeners_;
    return listener->entry_ < list.size() && list[listener->entry_].listener == listener
               ? &list[listener->entry_]
               : nullptr;
}

// Reads the node from the listener, so it must run before setRegistration clears it. `at` points
// to the link itself, so the first listener is no special case: in a chain A, B, C, removing A
// writes B into the map's slot.
void EventDispatcher::unlinkFromNode(EventListener* listener) {
    Node* node = listener->getSceneGraphNode();
    EventListener** head = node ? firstOfNode_.find(node) : nullptr;
    if (!head) return;
    for (EventListener** at = head; *at; at = &(*at)->nextOfNode_) {
        if (*at != listener) continue;
        *at = listener->nextOfNode_;
        break;
    }
    listener->nextOfNode_ = nullptr;
    // An emptied chain leaves the map, so find answers null for a node without listeners; the loop
    // in removeEventListenersForTarget ends on that.
    if (!*head) firstOfNode_.erase(node);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENG_LOGE("EventDispatcher: null listener or node");
        return;
    }
    // A listener has one node, one chain link and one list index, so a second registration would
    // overwrite the first. To listen on two nodes, add a clone to the second.
    if (listener->isRegistered()) {
        ENG_LOGE("EventDispatcher: listener added twice");
        return;
    }
    // This reference belongs to the entry that place makes, and purgeRemoved or the destructor
    // gives it back.
    listener->retain();
    listener->setRegistration(true, node, 0);
    listener->setPaused(!node->isRunning());
    node->mayHaveListeners_ = true;
    // Walks to the end of the chain, so that a node's listeners stay in the order they were added.
    EventListener** at = &firstOfNode_.at(node);
    while (*at) at = &(*at)->nextOfNode_;
    *at = listener;
    listener->nextOfNode_ = nullptr;
    place(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        ENG_LOGE("EventDispatcher: null listener");
        return;
    }
    if (fixedPriority == 0) {
        ENG_LOGE("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    if (listener->isRegistered()) {
        ENG_LOGE("EventDispatcher: listener added twice");
        return;
    }
    listener->retain();
    listener->setRegistration(true, nullptr, fixedPriority);
    listener->setPaused(false);
    place(listener);
}

// The listener from create is autoreleased; the reference taken on registration keeps it alive, so
// the returned pointer holds only while it stays registered, unless the caller retains it.
// Priority 1 puts it after the scene-graph listeners.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    auto* l = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

// While a dispatch runs, listeners_ must not grow, since collecting loops over it. entry_ and
// addedLate_ together name the slot, as entryOf reads them: the fifth listener in a list gets
// entry_ 4.
void EventDispatcher::place(EventListener* listener) {
    std::vector<Entry>& list = dispatching_ ? toAdd_ : listeners_;
    listener->entry_ = static_cast<uint32_t>(list.size());
    listener->addedLate_ = dispatching_ != 0;
    list.push_back({listener, false});
}

void EventDispatcher::unregister(Entry& e) {
    e.removed = true;
    // Must come before setRegistration, which clears the node that unlinkFromNode looks up.
    unlinkFromNode(e.listener);
    e.listener->setRegistration(false, nullptr, 0);
    if (dispatching_ || e.listener->addedLate_) {
        sweep_ = true;  // kept for the dispatch in progress; its purge drops and releases it
        return;
    }
    toRelease_.push_back(e.listener);
    e.listener = nullptr;
    ++forgotten_;
}

void EventDispatcher::purgeRemoved() {
    if (dispatching_) return;
    // The sweep waits until half the entries are forgotten, so single removals stay cheap: with 10
    // entries, 4 forgotten ones remain (8 < 10) and the fifth starts it (10 >= 10). Marked entries
    // or late additions start it at once.
    if (sweep_ || !toAdd_.empty() || (forgotten_ > 0 && forgotten_ * 2 >= listeners_.size())) {
        auto drop = [this](Entry& e) {
            if (!e.removed) return false;
            if (e.listener) toRelease_.push_back(e.listener);
            return true;
        };
        std::erase_if(listeners_, drop);
        std::erase_if(toAdd_, drop);
        for (auto& e : toAdd_) listeners_.push_back(e);
        toAdd_.clear();
        forgotten_ = 0;
        sweep_ = false;
        // Dropping and appending shift positions, so each index is written anew; entryOf would
        // otherwise miss the listener. The entries left are all unremoved and so have a listener.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            listeners_[i].listener->entry_ = static_cast<uint32_t>(i);
            listeners_[i].listener->addedLate_ = false;
        }
    }
    // Released from a list of their own: a listener's end may remove others, whose release
    // this loop then makes too.
    if (releasingNow_) return;
    releasingNow_ = true;
    while (!toRelease_.empty()) {
        // The swap leaves toRelease_ free to grow while releasing_ is walked; a nested call
        // returns above and leaves its listeners to the next round.
        releasing_.swap(toRelease_);
        for (EventListener* l : releasing_) l->release();
        releasing_.clear();
    }
    releasingNow_ = false;
}

bool EventDispatcher::isPendingAdd(const EventListener* listener) const {
    for (const auto& e : toAdd_)
        if (e.listener == listener && !e.removed) return true;
    return false;
}

// unregister neither resizes the lists nor releases a listener, so it can be called while looping
// over them. purgeRemoved does both and therefore comes after the loops, here and in the other
// removal methods.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list)
            if (e.listener == listener && !e.removed) unregister(e);
    purgeRemoved();
}

namespace {
// Climbs the parent links, so a node already detached from `root` no longer counts as its
// descendant.
bool isDescendantOrSelf(const Node* n, const Node* root) {
    for (; n; n = n->getParent())
        if (n == root) return true;
    return false;
}
}  // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!recursive) {
        // The node's own listeners, in the order they were added, as the walk below finds them.
        EventListener** head = firstOfNode_.find(node);
        if (!head) return;
        while (EventListener* l = *head) {
            if (Entry* e = entryOf(l))
                unregister(*e);
            else
                unlinkFromNode(l);
            // Unlinking the last listener erases the map's slot, so `head` is looked up again
            // before it is read.
            if (!(head = firstOfNode_.find(node))) break;
        }
        purgeRemoved();
        return;
    }
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) {
            // Tested first because a removed entry may have a null listener.
            if (e.removed) continue;
            Node* n = e.listener->getSceneGraphNode();
            if (n && isDescendantOrSelf(n, node)) unregister(e);
        }
    purgeRemoved();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) {
            if (e.removed || e.listener->getType() != EventListener::Type::Custom) continue;
            if (static_cast<EventListenerCustom*>(e.listener)->getEventName() == eventName) unregister(e);
        }
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list)
            if (!e.removed && e.listener->getType() == type) unregister(e);
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list)
            if (!e.removed) unregister(e);
    purgeRemoved();
}

// Only scene-graph listeners are affected. collect and collectClaimers read the flag when they
// gather targets, so a pause set by a callback does not take a listener out of the delivery
// already under way.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!recursive) {
        if (EventListener** head = firstOfNode_.find(node))
            for (EventListener* l = *head; l; l = l->nextOfNode_) l->setPaused(true);
        return;
    }
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) {
            // Removed entries are not skipped by their mark here: one without a listener gives
            // null, and one that kept it has lost its node, unless the listener was added again.
            Node* n = e.listener ? e.listener->getSceneGraphNode() : nullptr;
            if (n && isDescendantOrSelf(n, node)) e.listener->setPaused(true);
        }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!recursive) {
        if (EventListener** head = firstOfNode_.find(node))
            for (EventListener* l = *head; l; l = l->nextOfNode_) l->setPaused(false);
        return;
    }
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) {
            Node* n = e.listener ? e.listener->getSceneGraphNode() : nullptr;
            if (n && isDescendantOrSelf(n, node)) e.listener->setPaused(false);
        }
}

// Counts late additions as well, but not removed entries still waiting for the sweep.
size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& e : *list) n += e.removed ? 0 : 1;
    return n;
}

// Relies on the children being sorted by ascending local z, as the first loop stops at the first
// one not below zero. Children at -1, 0 and 2 give: child -1, the node, child 0, child 2, each
// with its subtree.
void EventDispatcher::visitForOrder(Node* node, std::vector<Node*>& order) {
    // Drawing order: children below zero, the node, then the rest.
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitForOrder(kids[i], order);
    order.push_back(node);
    for (; i < kids.size(); ++i) visitForOrder(kids[i], order);
}

void EventDispatcher::collect(EventListener::Type type, std::vector<EventListener*>& out) {
    out.clear();
    bool anySceneGraph = false;
    for (auto& e : listeners_) {
        EventListener* l = e.listener;
        if (e.removed || l->getType() != type || !l->isEnabled() || !l->checkAvailable()) continue;
        if (Node* n = l->getSceneGraphNode()) {
            if (l->isPaused() || !n->isRunning()) continue;
            anySceneGraph = true;
        }
        out.push_back(l);
    }
    if (out.empty()) return;

    std::unordered_map<const Node*, size_t> drawIndex;
    // The tree is walked only if a scene-graph listener is among the targets; fixed priorities
    // need no drawing order.
    if (anySceneGraph) {
        std::vector<Node*> order;
        if (Scene* running = Director::getInstance()->getRunningScene()) {
            // During a fade both scenes are live; the incoming one draws on top.
            if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
                if (fade->getOutScene()) visitForOrder(fade->getOutScene(), order);
                visitForOrder(fade->getInScene(), order);
            }
            visitForOrder(running, order);
        }
        // Indices start at 1, leaving 0 for nodes the walk did not reach. A node visited twice
        // keeps its later index.
        for (size_t i = 0; i < order.size(); ++i) drawIndex[order[i]] = i + 1;
    }
    // Rank: fixed < 0, then scene graph from the top, then fixed > 0; ties keep insertion order.
    auto rank = [&](const EventListener* l, long& key) {
        if (const Node* n = l->getSceneGraphNode()) {
            auto it = drawIndex.find(n);
            // Negated so that the last drawn sorts first: of three nodes the top one gets -3 and
            // the bottom one -1, while an unreached node gets 0 and comes after them.
            key = -static_cast<long>(it == drawIndex.end() ? 0 : it->second);
            return 1;
        }
        key = l->getFixedPriority();
        return l->getFixedPriority() < 0 ? 0 : 2;
    };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        long ka = 0, kb = 0;
        const int ga = rank(a, ka), gb = rank(b, kb);
        if (ga != gb) return ga < gb;
        return ka < kb;
    });
}

// Applies the same filters as collect. On false, `out` still holds the first claimer, which
// collect clears before it fills the list.
bool EventDispatcher::collectClaimers(int id, std::vector<EventListener*>& out) {
    out.clear();
    for (auto& e : listeners_) {
        EventListener* l = e.listener;
        if (e.removed || l->getType() != EventListener::Type::TouchOneByOne || !l->isEnabled() ||
            !l->checkAvailable())
            continue;
        if (Node* n = l->getSceneGraphNode(); n && (l->isPaused() || !n->isRunning())) continue;
        const auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimed;
        if (std::find(claimed.begin(), claimed.end(), id) == claimed.end()) continue;
        // Two claimers of one touch need the drawing order between them: the full walk.
        if (!out.empty()) return false;
        out.push_back(l);
    }
    return true;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    if (event->getType() == Event::Type::Touch) {
        auto* te = static_cast<EventTouch*>(event);
        // Listeners get the dispatcher's own event for each touch, not the one passed in, so
        // stopping one touch does not stop the next.
        for (Touch* t : te->getTouches()) dispatchTouchEvent(te->getEventCode(), t);
        return;
    }
    const auto type = event->getType() == Event::Type::Keyboard ? EventListener::Type::Keyboard
                                                                : EventListener::Type::Custom;
    std::vector<EventListener*> targets;
    // Raised before collecting, so additions go to toAdd_ and purgeRemoved does nothing. It is a
    // count because callbacks may dispatch again; only the outermost dispatch purges.
    ++dispatching_;
    collect(type, targets);
    for (EventListener* l : targets) l->retain();
    event->resetStopped();
    for (EventListener* l : targets) {
        if (event->isStopped()) break;
        // An earlier callback may have changed this target. One removed and added again is
        // registered once more, so only isPendingAdd tells that it must wait.
        if (!l->isRegistered() || !l->isEnabled() || isPendingAdd(l)) continue;
        event->setCurrentTarget(l->getSceneGraphNode());
        if (type == EventListener::Type::Keyboard) {
            auto* ke = static_cast<EventKeyboard*>(event);
            auto* kl = static_cast<EventListenerKeyboard*>(l);
            if (ke->isPressed()) {
                if (kl->onKeyPressed) kl->onKeyPressed(ke->getKeyCode(), event);
            } else if (kl->onKeyReleased) {
                kl->onKeyReleased(ke->getKeyCode(), event);
            }
        } else {
            auto* ce = static_cast<EventCustom*>(event);
            auto* cl = static_cast<EventListenerCustom*>(l);
            // collect does not look at names, so custom listeners of other events are among the
            // targets and are passed over here.
            if (cl->getEventName() == ce->getEventName()) cl->invoke(ce);
        }
    }
    // Released while dispatching_ still counts, so removals set off by a listener's end are only
    // marked, and the purge below handles them.
    for (EventListener* l : targets) l->release();
    --dispatching_;
    purgeRemoved();
}

// The event lives on the stack, so listeners must not keep its pointer after their callback.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom e(eventName);
    e.setUserData(userData);
    dispatchEvent(&e);
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, Touch* touch) {
    if (!enabled_ || !touch) return;
    const int id = touch->getId();
    if (code == EventTouch::EventCode::BEGAN) {
        // A new touch under this id: a claim left from an earlier one whose end the claimer
        // missed (its node was away) must not bring it this touch's moves and end.
        for (auto* list : {&listeners_, &toAdd_})
            for (auto& e : *list)
                if (e.listener && e.listener->getType() == EventListener::Type::TouchOneByOne)
                    std::erase(static_cast<EventListenerTouchOneByOne*>(e.listener)->claimed, id);
    }
    if (touchDepth_ == touchScratch_.size()) touchScratch_.emplace_back();
    TouchScratch& scratch = touchScratch_[touchDepth_++];
    std::vector<EventListener*>& targets = scratch.targets;
    ++dispatching_;
    // A beginning touch is offered to all available listeners, since any may claim it; later
    // phases take the full collection only when several have claimed it.
    if (code == EventTouch::EventCode::BEGAN || !collectClaimers(id, targets))
        collect(EventListener::Type::TouchOneByOne, targets);
    for (EventListener* l : targets) l->retain();

    EventTouch& event = scratch.event;
    event.setEventCode(code);
    event.resetStopped();
    event.setCurrentTarget(nullptr);
    event.setTouch(touch);
    for (EventListener* base : targets) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!l->isRegistered() || !l->isEnabled() || isPendingAdd(l)) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        bool claimed = false;
        if (code == EventTouch::EventCode::BEGAN) {
            if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                claimed = true;
                // A callback that removed its own listener leaves no claim behind. The search
                // keeps an id from being listed twice, for instance after a nested dispatch of the
                // same touch.
                if (l->isRegistered() &&
                    std::find(l->claimed.begin(), l->claimed.end(), id) == l->claimed.end())
                    l->claimed.push_back(id);
            }
        } else {
            auto it = std::find(l->claimed.begin(), l->claimed.end(), id);
            if (it == l->claimed.end()) continue;
            claimed = true;
            // The claim goes before the callback runs, since a callback that dispatches touches
            // may change `claimed` and invalidate `it`.
            if (code != EventTouch::EventCode::MOVED) l->claimed.erase(it);
            if (code == EventTouch::EventCode::MOVED) {
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
            } else if (code == EventTouch::EventCode::ENDED) {
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
            } else if (l->onTouchCancelled) {
                l->onTouchCancelled(touch, &event);
            }
        }
        // Read after the callback: callbacks switch swallowing on and off.
        if (claimed && l->isSwallowTouches()) break;
    }
    for (EventListener* l : targets) l->release();
    // Lowered only after the releases: a listener's end that dispatched a touch would otherwise
    // reuse the `targets` being walked.
    --touchDepth_;
    --dispatching_;
    purgeRemoved();
}

}  // namespace eng
