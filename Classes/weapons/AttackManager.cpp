#include "weapons/AttackManager.h"

namespace zelmo {

void AttackManager::reset() {
    playerAttackers.clear();
    enemyAttackers.clear();
    playerTargets.clear();
    enemyTargets.clear();
    pickUps.clear();
    pendingAdds.clear();
    pendingRemoves.clear();
    playerEmitters.clear();
    enemyEmitters.clear();
    passRunning = false;
}

bool AttackManager::isEmpty() const {
    return playerAttackers.empty() && enemyAttackers.empty() && playerTargets.empty() &&
           enemyTargets.empty() && pickUps.empty() && pendingAdds.empty() && pendingRemoves.empty() &&
           playerEmitters.empty() && enemyEmitters.empty() && !passRunning;
}

}  // namespace zelmo
