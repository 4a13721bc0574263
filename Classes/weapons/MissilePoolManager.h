#pragma once
// Pooled missiles, the same design as the bullet pool.
#include "weapons/Missile.h"
#include "weapons/ProjectilePool.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class MissilePoolManager {
public:
    void setFactory(ProjectilePool<Missile>::Factory factory) { pool_.setFactory(std::move(factory)); }
    void preCreate(int count) { pool_.preCreate(count); }
    Missile* getMissile() { return pool_.take(); }
    // Missiles keep their batch node when they come back.
    void recoverMissile(Missile* missile) { pool_.recover(missile, false); }
    void forceRecoverAllUsingObject() { pool_.forceRecoverAll(); }

    size_t getFreeCount() const { return pool_.freeCount(); }
    size_t getInUseCount() const { return pool_.inUseCount(); }

private:
    ProjectilePool<Missile> pool_;
};

}  // namespace zelmo
