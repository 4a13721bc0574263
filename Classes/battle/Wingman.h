#pragma once
// A small player-side shooter that flies beside the plane (or alone, as a showcase). Its guns
// carry an attack that grows with the wingman's upgrade level in its slot.
#include "weapons/BulletEmitterGroup.h"

namespace zelmo {

class Wingman : public BulletEmitterGroup {
public:
    // From group definition groupIndex (none when out of range); auto-released.
    static Wingman* create(int groupIndex, int wingmanId, bool showcase);

    void onEnter() override;
    // A wingman stays with its plane whatever happens to its guns.
    bool onEmitterDie(BulletEmitter*) override { return false; }

    // A right-slot wingman takes its level from the right-slot levels; set before it enters.
    void setRightSlot(bool right) { rightSlot_ = right; }
    int getWingmanId() const { return wingmanId_; }
    // The attack its guns carry.
    int getAttack() const { return attack_; }

private:
    Wingman(const BulletEmitterGroupM* definition, int wingmanId, bool showcase);

    int wingmanId_ = 0;
    bool rightSlot_ = false;
    int attack_ = 0;
};

}  // namespace zelmo
