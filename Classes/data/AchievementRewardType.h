#pragma once
// The ten achievement kinds; each climbs through the levels of its block in the achievement table.

namespace zelmo {

enum class AchievementRewardType : int {
    BeatEnemy = 0,
    WheelSpins,
    OpenBoxes,
    UseFireX3,
    UseFireX5,
    UseFireX10,
    UseBomb,
    UnlockPlanes,
    UnlockWingmen,
    ChangePlane,
};

constexpr int kAchievementKindCount = 10;

}  // namespace zelmo
