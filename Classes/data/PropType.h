#pragma once
// Battle props held in stock. As a RewardType the fire props are code + 4 and the bomb is 3.

enum class PropType : int {
    FireX3 = 0,
    FireX5 = 1,
    FireX10 = 2,
    Bomb = 3,
};

constexpr int kPropTypeCount = 4;
