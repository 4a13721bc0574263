#include "weapons/Missile.h"

#include <new>

#include "weapons/MissilePoolManager.h"

namespace zelmo {

Missile* Missile::create() {
    auto* missile = new (std::nothrow) Missile();
    if (missile && missile->init()) {
        missile->autorelease();
        return missile;
    }
    delete missile;
    return nullptr;
}

void Missile::returnToPool() {
    if (SingletonT<MissilePoolManager>::hasInstance())
        SingletonT<MissilePoolManager>::getInstance()->recoverMissile(this);
}

}  // namespace zelmo
