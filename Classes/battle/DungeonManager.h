#pragma once
// The level data of the five battle modes and the level chosen by the forms that start a
// battle. The wave sequence comes with the battle itself.
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class DungeonManager {
public:
    // Builds the level lists from the design tables (story, boss, endless, challenge, arena).
    void load();

    int getNormalLevelCount() const { return normalLevelCount_; }
    int getBossLevelCount() const { return bossLevelCount_; }
    int getEndlessStageCount() const { return endlessStageCount_; }

    // Chosen story level (table row), -1 when none; written by the forms before a battle.
    int normalLevelIndex = -1;
    // Chosen boss level (table row); written by the boss map.
    int bossLevelIndex = 0;

private:
    int normalLevelCount_ = 0;
    int bossLevelCount_ = 0;
    int endlessStageCount_ = 0;
};

}  // namespace zelmo
