#pragma once
// Pooled bullets: made at start-up (the loader's factory), bound to the battle clock, reused
// last in, first out.
#include "weapons/Bullet.h"
#include "weapons/ProjectilePool.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class BulletPoolManager {
public:
    void setFactory(ProjectilePool<Bullet>::Factory factory) { pool_.setFactory(std::move(factory)); }
    void preCreate(int count) { pool_.preCreate(count); }
    // Null when the free list is empty and there is no factory.
    Bullet* getBullet() { return pool_.take(); }
    void recoverBullet(Bullet* bullet) { pool_.recover(bullet, true); }
    void forceRecoverAllUsingObject() { pool_.forceRecoverAll(); }

    size_t getFreeCount() const { return pool_.freeCount(); }
    size_t getInUseCount() const { return pool_.inUseCount(); }

private:
    ProjectilePool<Bullet> pool_;
};

}  // namespace zelmo
