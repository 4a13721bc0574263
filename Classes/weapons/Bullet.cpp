#include "weapons/Bullet.h"

#include <new>

namespace zelmo {

Bullet* Bullet::create() {
    auto* bullet = new (std::nothrow) Bullet();
    if (bullet && bullet->init()) {
        bullet->autorelease();
        return bullet;
    }
    delete bullet;
    return nullptr;
}

}  // namespace zelmo
