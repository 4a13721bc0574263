#pragma once
// The player's plane. Its construction takes the new-battle flag that the loading scene sets.
#include "engine/scene/Node.h"

namespace zelmo {

class Player : public eng::Node {
public:
    static Player* create();
    Player();

    // Whether this plane was the first one built after the battle was set up.
    bool isFreshStart() const { return freshStart_; }

private:
    bool freshStart_ = false;
};

}  // namespace zelmo
