#pragma once
// An ordinary enemy; a bomb that spares bosses still hits every monster.
#include "battle/Enemy.h"

namespace zelmo {

class Monster : public Enemy {
protected:
    Monster() = default;
};

}  // namespace zelmo
