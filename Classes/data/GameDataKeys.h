#pragma once
// Prefixes of GameData's numbered keys and the keys of the daily counters, shared by its .cpp
// files. Numbered keys are the prefix followed by decimal numbers with no separator.

namespace gdkeys {

constexpr const char* kPlanePowerLevel = "planepowerlevel";        // + plane
constexpr const char* kPlaneShipCount = "planeshipcount";          // + plane - 3
constexpr const char* kIsPassMode = "ispassmode";                  // + level - 1
constexpr const char* kLevelBestScore = "LevelBestScore";          // + level - 1 + difficulty
constexpr const char* kLevelKillPercent = "LevelKillPercent";      // + level - 1 + difficulty
constexpr const char* kPassBossMode = "passbossmode";              // + boss level - 1
constexpr const char* kBossBestScore = "BossBestScore";            // + boss level - 1 + difficulty
constexpr const char* kAchievementComplete = "achievementcomplete";  // + kind + grade
constexpr const char* kSpecialSkill = "specialSkill";              // + plane + skill

// In DailyTaskType order.
constexpr const char* kDailyCounterKeys[19] = {
    "login",          "watchAds",          "subscribeDiamond",    "playnormalcount",
    "playHardCount",  "playEpicCount",     "beatbosscount",       "playendlesscount",
    "playArenaCount", "playChanllegeCount", "upgradeplanecount",  "upgradeWingmanCount",
    "palylottery",    "openboxcount",      "buyCoinCount",        "costdiamondcount",
    "buyDiamond1Count", "costCoinCount",   "completOnlineGift",
};

}  // namespace gdkeys
