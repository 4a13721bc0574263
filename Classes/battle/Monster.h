#pragma once
// An ordinary enemy; a bomb that spares bosses still hits every monster.
#include "battle/Enemy.h"

namespace zelmo {

class Monster : public Enemy {
public:
    bool isMonster() const override { return true; }

protected:
    Monster() = default;
};

}  // namespace zelmo
