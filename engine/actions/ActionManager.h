#pragma once
// Steps the actions of its targets once a tick. More than one can exist: the director's, and
// the battle clock's, which is ticked by its own scheduler.
//
// Actions run in the order they were added, targets in the order they got their first action.
// An action added during a tick is first stepped on the next tick; removing actions (the one
// being stepped included) or the target itself during a tick is safe. Finished actions are
// stopped and released; actions removed before they finish are told removedUnfinished()
// instead. Steady-state ticks allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/PointerIndex.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;
    static ActionManager* create();

    // Retains the action and starts it on `target`.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of `target` with `tag` (any int, -1 included).
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target that has actions; returns them for resumeTargets.
    std::vector<Node*> pauseAllRunningActions();
    void resumeTargets(const std::vector<Node*>& targets);

    // One tick.
    void update(float dt);

private:
    // A target's actions, the first few kept in the element itself: most targets run one or
    // two, and a tick then reads one line for the element and its list.
    struct alignas(64) Element {
        static constexpr size_t kInline = 3;
        Node* target = nullptr;
        uint32_t count = 0;  // null slots (removed actions awaiting compaction) included
        bool paused = false;
        bool hasHoles = false;
        Action* inlined[kInline] = {};
        std::vector<Action*> more;  // the actions past the inline ones

        size_t size() const { return count; }
        Action*& operator[](size_t j) { return j < kInline ? inlined[j] : more[j - kInline]; }
        Action* operator[](size_t j) const { return j < kInline ? inlined[j] : more[j - kInline]; }
        void push(Action* a) {
            if (count >= kInline)
                more.push_back(a);
            else
                inlined[count] = a;
            ++count;
        }
        void dropHoles();
    };

    Element* find(const Node* target) const;
    Element& findOrAdd(Node* target, bool paused);
    // `finished`: the action was stopped already; otherwise it is told removedUnfinished().
    void removeAt(Element& e, size_t index, bool finished = false);
    void compactElement(Element& e);
    void purge();
    // Outside a tick: compacts once removals are as many as the elements, so removing the
    // actions of many nodes one by one (every dying node's clean-up) stays linear; a tick
    // compacts what is left.
    void purgeSoon();

    std::vector<std::unique_ptr<Element>> elements_;
    PointerIndex<Element*> byTarget_;  // lookup only; the elements go in their own order
    std::vector<std::unique_ptr<Element>> spare_;
    bool updating_ = false;
    bool needsPurge_ = false;
    size_t removalsSincePurge_ = 0;
};

}  // namespace eng
