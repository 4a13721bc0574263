#pragma once
// The player's plane. Its construction takes the new-battle flag that the loading scene sets.
#include "engine/scene/Node.h"

namespace zelmo {

class BulletEmitter;

class Player : public eng::Node {
public:
    static Player* create();
    Player();

    // Whether this plane was the first one built after the battle was set up.
    bool isFreshStart() const { return freshStart_; }

    // The plane's main gun and hit box (it collects pick-ups); null until the plane has its guns.
    BulletEmitter* getMainEmitter() const { return mainEmitter_; }
    void setMainEmitter(BulletEmitter* emitter) { mainEmitter_ = emitter; }

    // While the plane dashes its pick-up box is larger.
    bool isDashing() const { return dashing_; }
    void setDashing(bool on) { dashing_ = on; }

private:
    bool freshStart_ = false;
    bool dashing_ = false;
    BulletEmitter* mainEmitter_ = nullptr;  // a child
};

}  // namespace zelmo
