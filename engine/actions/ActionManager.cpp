#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
    purge();
}

ActionManager* ActionManager::create() {
    auto* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    Element* const* e = byTarget_.find(target);
    return e ? *e : nullptr;
}

ActionManager::Element& ActionManager::findOrAdd(Node* target, bool paused) {
    target->mayHaveActions_ = true;
    if (Element* e = find(target)) return *e;
    std::unique_ptr<Element> e;
    if (!spare_.empty()) {
        e = std::move(spare_.back());
        spare_.pop_back();
    } else {
        e = std::make_unique<Element>();
        // Every element made may come back idle at once: the spare list has room for them all,
        // so a purge never grows it.
        spare_.reserve(elements_.size() + 1);
    }
    e->target = target;
    e->paused = paused;
    e->hasHoles = false;
    Element* raw = e.get();
    elements_.push_back(std::move(e));
    byTarget_.at(target) = raw;
    return *raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENG_LOGW("ActionManager::addAction: null action or target ignored");
        return;
    }
    Element& e = findOrAdd(target, paused);
    for (size_t j = 0; j < e.size(); ++j)
        if (e[j] == action) {
            ENG_LOGW("ActionManager::addAction: action already running on this target");
            return;
        }
    action->retain();
    e.push(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& e, size_t index, bool finished) {
    Action* a = e[index];
    if (!a) return;
    e[index] = nullptr;
    e.hasHoles = true;
    needsPurge_ = true;
    if (!finished) a->removedUnfinished();
    a->release();
    if (!updating_) purgeSoon();
}

void ActionManager::removeAllActions() {
    // Outside a tick each removal compacts at once, so take the actions out first.
    const bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = *elements_[i];
        for (size_t j = 0; j < e.size(); ++j) removeAt(e, j);
    }
    if (outer) {
        updating_ = false;
        purge();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // The element forgets its target at once: this runs from the target's destructor too, and
    // a tick in progress must not touch it again (nor give its slot to a node at the same address).
    byTarget_.erase(target);
    e->target = nullptr;
    const bool outer = !updating_;
    updating_ = true;
    for (size_t j = 0; j < e->size(); ++j) removeAt(*e, j);
    if (outer) {
        updating_ = false;
        needsPurge_ = true;  // the element goes, even with no action to remove
        purgeSoon();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t j = 0; j < e->size(); ++j)
        if ((*e)[j] == action) {
            removeAt(*e, j);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t j = 0; j < e->size(); ++j)
        if ((*e)[j] && (*e)[j]->getTag() == tag) {
            removeAt(*e, j);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    const bool outer = !updating_;
    updating_ = true;
    for (size_t j = 0; j < e->size(); ++j)
        if ((*e)[j] && (*e)[j]->getTag() == tag) removeAt(*e, j);
    if (outer) {
        updating_ = false;
        if (needsPurge_) purgeSoon();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (size_t j = 0; j < e->size(); ++j)
        if (Action* a = (*e)[j]; a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (size_t j = 0; j < e->size(); ++j) n += (*e)[j] ? 1 : 0;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : elements_) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

std::vector<Node*> ActionManager::pauseAllRunningActions() {
    std::vector<Node*> paused;
    for (auto& e : elements_)
        if (!e->paused && getNumberOfRunningActionsInTarget(e->target) > 0) {
            e->paused = true;
            paused.push_back(e->target);
        }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
    for (Node* t : targets) resumeTarget(t);
}

void ActionManager::Element::dropHoles() {
    size_t out = 0;
    for (size_t j = 0; j < count; ++j)
        if (Action* a = (*this)[j]) (*this)[out++] = a;
    for (size_t j = out; j < kInline; ++j) inlined[j] = nullptr;
    more.resize(out > kInline ? out - kInline : 0);
    count = static_cast<uint32_t>(out);
}

void ActionManager::compactElement(Element& e) {
    if (!e.hasHoles) return;
    e.dropHoles();
    e.hasHoles = false;
}

void ActionManager::purgeSoon() {
    if (++removalsSincePurge_ * 2 > elements_.size() + 64) purge();
}

void ActionManager::purge() {
    needsPurge_ = false;
    removalsSincePurge_ = 0;
    size_t out = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& e = *elements_[i];
        compactElement(e);
        if (e.size() == 0) {
            byTarget_.erase(e.target);
            e.target = nullptr;
            spare_.push_back(std::move(elements_[i]));
        } else {
            if (out != i) elements_[out] = std::move(elements_[i]);
            ++out;
        }
    }
    elements_.resize(out);
}

void ActionManager::update(float dt) {
    const bool outer = !updating_;
    updating_ = true;
    // Elements and actions added during this tick sit past the counts taken here and wait for
    // the next tick; removals leave null slots, so indices stay valid.
    const size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i].get();
        if (e->paused || !e->target) continue;
        Node* target = e->target;
        // Keeps the target alive while its actions run (an action may remove it from the tree).
        target->retain();
        const size_t actionCount = e->size();
        for (size_t j = 0; j < actionCount; ++j) {
            Action* a = (*e)[j];
            if (!a) continue;
            a->retain();
            a->step(dt);
            // Still ours (not removed by its own step) and finished: stop and drop it.
            if (j < e->size() && (*e)[j] == a && a->isDone()) {
                a->stop();
                removeAt(*e, j, true);
            }
            a->release();
            if (e->paused || e->target != target) break;
        }
        target->release();
    }
    if (outer) {
        updating_ = false;
        if (needsPurge_) purge();
    }
}

}  // namespace eng
