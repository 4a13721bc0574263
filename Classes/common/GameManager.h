#pragma once
// The battle clock: a scheduler and action manager of their own, ticked by the director's
// scheduler at priority -100, so the pause pop-up can freeze every battle node and animation
// while menus and pop-ups keep running.
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace eng {
class ActionManager;
class Node;
class Scheduler;
}  // namespace eng

namespace zelmo {

class GameManager {
public:
    static constexpr int kClockPriority = -100;

    GameManager() = default;
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Makes the clock and hooks it to the director's scheduler. Once; a second call does nothing.
    void init();
    // The node's updates, timers and actions run on the battle clock from now on.
    void registerNodeUseCustomSchedulerAndActionManager(eng::Node* node);
    void pauseAllGameAction();
    void resumeAllGameAction();

    // Pauses every update, timer and action of the battle clock for good (a level script's
    // freeze) while the clock itself goes on ticking; answers the paused targets.
    std::vector<void*> pauseAllTargets();
    // True once pauseAllTargets has run: the battle is frozen as in a pause.
    bool areTargetsPaused() const { return targetsPaused_; }
    // Undoes pauseAllTargets for the targets it answered (the frozen battle has gone).
    void resumeTargets(const std::vector<void*>& targets);

    eng::Scheduler* getScheduler() const { return battleScheduler_; }
    eng::ActionManager* getActionManager() const { return battleActions_; }
    // True while the director's scheduler ticks the battle clock.
    bool isRunning() const;

private:
    eng::Scheduler* battleScheduler_ = nullptr;
    // Retained, so the clock can unhook itself at exit even after the director has gone.
    eng::Scheduler* directorScheduler_ = nullptr;
    eng::ActionManager* battleActions_ = nullptr;
    bool targetsPaused_ = false;
};

}  // namespace zelmo
