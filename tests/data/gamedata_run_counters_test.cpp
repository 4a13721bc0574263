// Run-time death counters of GameData: the battle indexes the story counters by level - 1 and
// the boss counters by the boss level itself (counted from 1), so both ends of each range must
// be inside the arrays.
#include <gtest/gtest.h>

#include "data/GameData.h"

namespace {

TEST(GameDataRunCounters, EveryLevelTheBattleHoldsHasADeathCounter) {
    GameData gd;
    for (int level : {1, GameData::kNormalLevelCount}) {
        SCOPED_TRACE(level);
        EXPECT_NO_THROW(++gd.normalLevelDeaths.at(static_cast<std::size_t>(level - 1)));
    }
    for (int boss : {1, GameData::kBossLevelCount}) {
        SCOPED_TRACE(boss);
        EXPECT_NO_THROW(++gd.bossLevelDeaths.at(static_cast<std::size_t>(boss)));
    }
    EXPECT_EQ(gd.bossLevelDeaths.at(GameData::kBossLevelCount), 1);
    EXPECT_EQ(gd.bossLevelDeaths.at(0), 0);
}

}  // namespace
