#pragma once
// The collision registry: who attacks and who can be hit on each side, the pick-ups and the
// free-standing emitters. The hit pass itself comes with the weapons; the shell only makes the
// registry and clears it between battles.
#include <set>

#include "zelmoCore/SingletonT.h"

namespace eng {
class Node;
}

namespace zelmo {

class AttackManager {
public:
    AttackManager() = default;

    // Forgets every attacker, target, pick-up, queued change and free-standing emitter.
    void reset();

    bool isEmpty() const;

    std::set<eng::Node*> playerAttackers;
    std::set<eng::Node*> enemyAttackers;
    std::set<eng::Node*> playerTargets;
    std::set<eng::Node*> enemyTargets;
    std::set<eng::Node*> pickUps;
    std::set<eng::Node*> pendingAdds;
    std::set<eng::Node*> pendingRemoves;
    std::set<eng::Node*> playerEmitters;
    std::set<eng::Node*> enemyEmitters;
    bool passRunning = false;
};

}  // namespace zelmo
