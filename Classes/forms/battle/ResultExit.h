#pragma once
// The ways out of the result screens: both tear the battle down and request the next scene
// with no fade.
#include "battle/BattleMode.h"
#include "shell/NewGameStateManager.h"

namespace zelmo::results {

// Tears the current battle down and requests `state`.
void leaveBattleTo(NewGameStateManager::GameState state);

// Back to the story map, or the boss map after a boss run, which opens the panel that
// `replayFlag` names when it is shown (1 the same level's, 2 the next one's); the run's score
// is cleared.
void backToLevelMap(BattleMode mode, int replayFlag);

}  // namespace zelmo::results
