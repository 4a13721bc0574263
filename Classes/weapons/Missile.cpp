#include "weapons/Missile.h"

#include <new>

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

}  // namespace zelmo
