/*
 * Turns the saved unlock bits into plane indices in ascending order: bits 0 and 3 set give {0, 3}.
 */
#include "battle/PlayerM.h"

#include "data/GameData.h"

std::vector<int> PlayerM::getUnLockPlane() const {
    const auto& unlocked = SingletonT<GameData>::getInstance()->planeunclockstatus;
    std::vector<int> planes;
    for (int i = 0; i < GameData::kPlaneCount; ++i)
        if (unlocked.test(static_cast<size_t>(i))) planes.push_back(i);
    return planes;
}
