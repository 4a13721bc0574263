/*
 * Leaves a battle for another scene: backToLevelMap stores its flag and clears the score first,
 * then goes through leaveBattleTo, which destroys the battle before it requests the scene.
 */
#include "forms/battle/ResultExit.h"

#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "data/GameData.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo::results {

void leaveBattleTo(NewGameStateManager::GameState state) {
    // With no current battle the teardown is skipped and the scene request still goes out.
    if (GameLayer* battle = GameLayer::getCurrent()) battle->destoryGame();
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        state, NewGameStateManager::TransSenceState::None, false, nullptr);
}

void backToLevelMap(BattleMode mode, int replayFlag) {
    SingletonT<DungeonManager>::getInstance()->replayFlag = replayFlag;
    SingletonT<GameData>::getInstance()->curTempScore = 0;
    leaveBattleTo(mode == BattleMode::Boss ? NewGameStateManager::GameState::BossMap
                                           : NewGameStateManager::GameState::Map);
}

}  // namespace zelmo::results
