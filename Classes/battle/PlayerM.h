#pragma once
// The battle's record of the plane: the plane flown now and the fire level kept at its last
// death (the revive flies them again), and which planes the player has unlocked.
#include <vector>

#include "zelmoCore/SingletonT.h"

class PlayerM {
public:
    // The unlocked plane indices 0 to 13, ascending.
    std::vector<int> getUnLockPlane() const;

    // Written at construction in battle, by every fire-level change and at death.
    int diedPlaneId = 0;
    // Written at death: the level before the transform when the plane died transformed.
    int diedFireLevel = 0;
};
