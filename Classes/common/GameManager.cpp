/*
 * Chains battle time beneath the director's: the director's scheduler ticks battleScheduler_,
 * which in turn ticks battleActions_. init has to run before nodes are registered, because it
 * creates both objects. There are two separate freezes. pauseAllGameAction unhooks the battle
 * scheduler so no tick reaches it, while pauseAllTargets leaves it ticking and pauses the targets
 * inside it.
 */
#include "common/GameManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"

namespace zelmo {

GameManager::~GameManager() {
    if (battleActions_) battleActions_->removeAllActions();
    // Unhooked before the release below, because the callback given to the director's scheduler
    // holds a raw pointer to the battle scheduler.
    if (directorScheduler_ && battleScheduler_) directorScheduler_->unscheduleUpdate(battleScheduler_);
    if (battleScheduler_) battleScheduler_->release();
    if (battleActions_) battleActions_->release();
    if (directorScheduler_) directorScheduler_->release();
}

void GameManager::init() {
    if (battleScheduler_) return;
    directorScheduler_ = eng::Director::getInstance()->getScheduler();
    directorScheduler_->retain();
    battleActions_ = eng::ActionManager::create();
    battleActions_->retain();
    battleScheduler_ = eng::Scheduler::create();
    battleScheduler_->retain();
    eng::ActionManager* actions = battleActions_;
    // Actions advance only through this update, so when the battle scheduler gets no ticks, they
    // stand still as well.
    battleScheduler_->scheduleUpdate(actions, eng::Scheduler::PRIORITY_SYSTEM, false,
                                     [actions](float dt) { actions->update(dt); });
    resumeAllGameAction();
}

void GameManager::registerNodeUseCustomSchedulerAndActionManager(eng::Node* node) {
    if (!node) return;
    if (!battleScheduler_) {
        // A node without a scheduler would crash on its first schedule; keep it on the director's.
        ENG_LOGW("GameManager: battle clock not made yet, node stays on the director's clock");
        return;
    }
    node->setScheduler(battleScheduler_);
    node->setActionManager(battleActions_);
}

void GameManager::pauseAllGameAction() {
    if (!directorScheduler_) return;
    directorScheduler_->unscheduleUpdate(battleScheduler_);
}

void GameManager::resumeAllGameAction() {
    if (!directorScheduler_) return;
    eng::Scheduler* clock = battleScheduler_;
    // Scheduling an existing target at the same priority changes nothing, so a resume while
    // running keeps a single tick.
    directorScheduler_->scheduleUpdate(clock, kClockPriority, false,
                                       [clock](float dt) { clock->update(dt); });
}

std::vector<void*> GameManager::pauseAllTargets() {
    if (!battleScheduler_) return {};
    targetsPaused_ = true;
    return battleScheduler_->pauseAllTargets();
}

// Resumes just the listed targets, so the caller has to keep the vector that pauseAllTargets
// returned. The flag is cleared even before init.
void GameManager::resumeTargets(const std::vector<void*>& targets) {
    targetsPaused_ = false;
    if (!battleScheduler_) return;
    for (void* target : targets) battleScheduler_->resumeTarget(target);
}

bool GameManager::isRunning() const {
    return directorScheduler_ && directorScheduler_->isUpdateScheduled(battleScheduler_);
}

}  // namespace zelmo
