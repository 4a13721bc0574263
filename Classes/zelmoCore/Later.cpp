/*
 * Hands work to the director's scheduler for its main-thread queue; the node removal below goes
 * through the same posting.
 */
#include "zelmoCore/Later.h"

#include <memory>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"

namespace zelmo {

void later(std::function<void()> work) {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

void later(SelfWatcher::Weak alive, std::function<void()> work) {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(alive),
                                                                              std::move(work));
}

void removeLater(eng::Node* node) {
    if (!node) return;
    // The deleter releases the caller's reference when the last copy of the work is destroyed,
    // whether or not it ran.
    std::shared_ptr<eng::Node> hold(node, [](eng::Node* n) { n->release(); });
    later([hold] { hold->removeFromParent(); });
}

}  // namespace zelmo
