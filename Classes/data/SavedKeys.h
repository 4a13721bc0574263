#pragma once
// Every key of the saved state, once. `GameData::load` and the managers' loads walk these
// tables, and every setter writes through a row's entry, so no key text appears anywhere else.
// docs/FORMATS.md ("Saved state") describes the same keys for people.
//
// A row is (field, key, kind, default): the field the value lives in, the store key (for a
// numbered family its prefix), the kind (SavedField.h) and what a missing key reads as. The
// field's type picks the entry: a plain key, a numbered family (array fields: prefix + index, or
// a list of keys), a table family (prefix + row + column), or an open family whose numbers come
// from the design tables (the owner reads and writes it through keyOf). Every count adds capped
// at the int range; a clamp column narrows that where a row has one.
//
// Adding a saved value: the field in its owner, one row in its owner's list (GameData's rows are
// in load order), the setter writing it through `gdkeys::<field>` (put, add, setBit), and its line
// in docs/FORMATS.md. Nothing else reads or writes keys.
#include <array>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/SavedField.h"
#include "data/WingmanManager.h"

namespace gdkeys {

// The daily counters' keys, in DailyTaskType order.
// clang-format off
inline constexpr std::array<const char*, GameData::kDailyCounterCount> kDailyCounterKeys = {
    "login",           "watchAds",            "subscribeDiamond", "playnormalcount",   "playHardCount",
    "playEpicCount",   "beatbosscount",       "playendlesscount", "playArenaCount",    "playChanllegeCount",
    "upgradeplanecount", "upgradeWingmanCount", "palylottery",    "openboxcount",      "buyCoinCount",
    "costdiamondcount", "buyDiamond1Count",   "costCoinCount",    "completOnlineGift",
};
// clang-format on

}  // namespace gdkeys

// clang-format off
#define SAVED_GAMEDATA_KEYS(X)                                                     \
    /* Top level and tutorials. */                                                 \
    X(normalTopLevel,        "normalTopLevel",        Int,   1)                    \
    X(propteachlevel,        "propteachlevel",        Flags, "0")                  \
    /* Settings. */                                                                \
    X(musicswitchVolume,     "musicswitch",           Int,   50)                   \
    X(soundswitchVolume,     "soundswitch",           Int,   50)                   \
    /* Wheel. */                                                                   \
    X(lotterywatchvideo,     "lotterywatchvideo",     Bool,  false)                \
    X(lotteryfreespin,       "lotteryfreespin",       Bool,  true)                 \
    X(freespintime,          "freespintime",          Time,  0)                    \
    X(isusefreelottery,      "isusefreelottery",      Bool,  false)                \
    /* Planes. */                                                                  \
    X(keypalneIndex,         "keypalneIndex",         Int,   0)                    \
    X(planeunclockstatus,    "planeunclockstatus",    Flags, "00000000000111")     \
    X(planelevellimit,       "planelevellimit",       Int,   7)                    \
    X(planepowerlevel,       "planepowerlevel",       Int,   0)  /* + plane */     \
    /* Daily counters and claims. */                                               \
    X(dailyCounts,           gdkeys::kDailyCounterKeys, Int, 0)                    \
    X(dailytaskcomplete,     "dailytaskcomplete",     Flags, "0")                  \
    X(accdailytaskreward,    "accdailytaskreward",    Flags, "0")                  \
    X(dailyExp,              "dailyExp",              Int,   0)                    \
    /* Achievements. */                                                            \
    X(accbeatenemycount,     "accbeatenemycount",     Int,   0)                    \
    X(accplayluckycount,     "accplayluckycount",     Int,   0)                    \
    X(accOpenBoxCount,       "accOpenBoxCount",       Int,   0)                    \
    X(accUsePower3Count,     "accUsePower3Count",     Int,   0)                    \
    X(accUsePower5Count,     "accUsePower5Count",     Int,   0)                    \
    X(accUsePower10Count,    "accUsePower10Count",    Int,   0)                    \
    X(accUseBombCount,       "accUseBombCount",       Int,   0)                    \
    X(accChangePlaneCount,   "accChangePlaneCount",   Int,   0)                    \
    X(achievementComplete,   "achievementcomplete",   Int,   0)  /* + kind + grade, 0/1 */ \
    /* Sign-in. */                                                                 \
    X(signinindex,           "signinindex",           Int,   0)                    \
    X(hassignintoday,        "hassignintoday",        Bool,  false)                \
    /* Props and passes. */                                                        \
    X(propbombcount,         "propbombcount",         Int,   0)                    \
    X(propFire3Count,        "propFire3Count",        Int,   0)                    \
    X(propFire5Count,        "propFire5Count",        Int,   0)                    \
    X(prop_Fire10Count,      "prop_Fire10Count",      Int,   0)                    \
    X(planeshipcount,        "planeshipcount",        Int,   0)  /* + plane - 3 */ \
    /* Boxes. */                                                                   \
    X(debriscount,           "debriscount",           Int,   0)                    \
    X(normalboxcount,        "normalboxcount",        Int,   0)                    \
    X(epicboxcount,          "epicboxcount",          Int,   0)                    \
    X(normalboxtime,         "normalboxtime",         Time,  0)                    \
    X(unclaimedRewardType,   "unclaimedRewardType",   Int,   0)                    \
    X(unclaimedRewardNum,    "unclaimedRewardNum",    Int,   0)                    \
    X(TouchCoincide,         "TouchCoincide",         Bool,  false)                \
    X(findbossindex,         "findbossindex",         Int,   1)                    \
    /* Story levels: + level - 1 (+ difficulty). */                                \
    X(ispassmode,            "ispassmode",            Flags, "000")                \
    X(levelBestScore,        "LevelBestScore",        Int,   0)                    \
    X(levelKillPercent,      "LevelKillPercent",      Int,   0)                    \
    /* Boss levels: + boss level - 1 (+ difficulty). */                            \
    X(bossBestScore,         "BossBestScore",         Int,   0)                    \
    X(passbossmode,          "passbossmode",          Flags, "000")                \
    X(endlessBestScore,      "endlessBestScore",      Int,   0)                    \
    /* Online gift. */                                                             \
    X(onlineGiftIndex,       "onlineGiftIndex",       Int,   0)                    \
    X(onlineGiftTime,        "onlineGiftTime",        Int,   0)                    \
    X(saveOnlineTime,        "saveOnlineTime",        Int,   0)                    \
    X(watchVideoCount,       "watchVideoCount",       Int,   30)                   \
    X(medalCount,            "medalCount",            Int,   0)                    \
    /* VIP and shop. */                                                            \
    X(vipGrade,              "vipGrade",              Int,   0)                    \
    X(vipOnceReward,         "vipOnceReward",         Flags, "0000000000")         \
    X(vipDailyReward,        "vipDailyReward",        Bool,  false)                \
    X(shopWatchAdCount,      "shopWatchAdCount",      Int,   0)                    \
    X(shopWatchAdTime,       "shopWatchAdTime",       Time,  0)                    \
    X(shopPuechasable,       "shopPuechasable",       Bool,  true)                 \
    X(freeVipProgress,       "freeVipProgress",       Flags, "00000000000000000000000") \
    X(signInCount,           "signInCount",           Int,   0)                    \
    X(vipPiontCount,         "vipPiontCount",         Int,   0)                    \
    /* Subscription and arena. */                                                  \
    X(isSubscribe,           "isSubscribe",           Bool,  false)                \
    X(challengeTicket,       "challengeTicket",       Int,   0)                    \
    X(challengeExtraTicket,  "challengeExtraTicket",  Int,   0)                    \
    X(arenaTicket,           "arenaTicket",           Int,   0)                    \
    X(arenaExtraTicket,      "arenaExtraTicket",      Int,   0)                    \
    X(arenaTotalScore,       "arenaTotalScore",       Int,   0)                    \
    X(challengeTotalHurt,    "challengeTotalHurt",    Int,   0)                    \
    X(isPostChallenge,       "isPostChallenge",       Bool,  false)                \
    X(isPostArena,           "isPostArena",           Bool,  false)                \
    X(isGetSubcribeReward,   "isGetSubcribeReward",   Bool,  false)                \
    X(normalStarCount,       "normalStarCount",       Int,   0)                    \
    /* Profile and offers. */                                                      \
    X(myName,                "myName",                Text,  GameData::kUnsetName) \
    X(getChallengeRankReward, "getChallengeRankReward", Bool, false)               \
    X(getArenaRankReward,    "getArenaRankReward",    Bool,  false)                \
    X(challengeRank,         "challengeRank",         Int,   0)                    \
    X(arenaRank,             "arenaRank",             Int,   0)                    \
    X(superGift,             "superGift",             Flags, "00")                 \
    X(isBuyRight,            "isBuyRight",            Bool,  false)                \
    X(languageType,          "languageType",          Text,  "unknown")            \
    X(buyWeekDayWeek,        "buyWeekDayWeek",        Text,  " ")                  \
    X(subscribeType,         "subscribeType",         Flags, "00")                 \
    X(isPopRate,             "isPopRate",             Bool,  false)                \
    X(superGiftTime,         "superGiftTime",         Time,  0)                    \
    X(superGiftShowNeedDay,  "superGiftShowNeedDay",  Time,  0)                    \
    X(onceUpLimitTip,        "onceUpLimitTip",        Bool,  false)                \
    X(isPopSubcribeUI,       "isPopSubcribeUI",       Bool,  false)                \
    X(popupUnluckPlane,      "popupUnluckPlane",      Flags, "000000000000")       \
    X(isFirstFBLogIn,        "isFirstFBLogIn",        Bool,  true)                 \
    X(isFirstPay,            "isFirstPay",            Bool,  true)                 \
    X(normalFailCount,       "normalFailCount",       Int,   0)                    \
    X(sevenDay,              "sevenDay",              Int,   0)                    \
    X(sevenDaySign,          "sevenDaySign",          Bool,  false)                \
    X(subscribeTime,         "subscribeTime",         List,  "")                   \
    X(todayTime,             "todayTime",             Text,  "")                   \
    X(mainRewardCount,       "mainRewardCount",       Int,   0)                    \
    X(mainRewardTime,        "mainRewardTime",        Time,  0)                    \
    X(showSevenDayRed,       "showSevenDayRed",       Bool,  true)                 \
    X(popFire3Count,         "popFire3Count",         Int,   0)                    \
    X(popPlaneCount,         "popPlaneCount",         Int,   0)                    \
    X(halloweenGift,         "halloweenGift",         Flags, "000")                \
    X(isSkipTeach,           "isSkipTeach",           Bool,  false)                \
    X(isOldUser,             "isOldUser",             Bool,  true)                 \
    X(isOneChange,           "isOneChange",           Bool,  true)                 \
    X(userGameTime,          "userGameTime",          Int,   0)                    \
    X(halfHourDot,           "halfHourDot",           Bool,  false)                \
    X(userPay_count,         "userPay_count",         Real,  0.0f)                 \
    X(userPayDot,            "userPayDot",            Bool,  false)                \
    X(specialSkillLevels,    "specialSkill",          Int,   0)  /* + plane + skill */

// Written by their setters and never read back.
#define SAVED_GAMEDATA_UNREAD_KEYS(X)                                              \
    X(isHasBeenFreeSpin,     "isHasBeenFreeSpin",     Bool,  false)

// Coins and jewels: never below 0.
#define SAVED_ECO_KEYS(X)                                                          \
    X(coins,                 "coin",                  Int,   0, saved::kNotNegative) \
    X(jewels,                "jewel",                 Int,   0, saved::kNotNegative)

#define SAVED_WINGMAN_KEYS(X)                                                      \
    X(leftWingmanId,         "isuseleftwingman",      Int,   -1)                   \
    X(rightWingmanId,        "isuserightwingman",     Int,   -1)                   \
    X(leftLevels,            "wingmanlevellimit",     Int,   0)  /* + wingman */   \
    X(rightLevels,           "rightWingmanLevelLimit", Int,  0)  /* + wingman */   \
    X(leftUnlocked,          "wingmanunclockstatus",  Flags, "00000000")           \
    X(rightUnlocked,         "rightWingmanunclockstatus", Flags, "00000000")       \
    X(chipCounts,            "chipCount",             Int,   0)  /* + counter */   \
    X(unlockTipsShown,       "popupUnluckWingman",    Flags, "00000000")
// clang-format on

#define SAVED_ENTRY(Owner, field, key, kind, def, ...)                                                       \
    inline constexpr saved::EntryFor<Owner, decltype(Owner::field)>::type field{                             \
        key, &Owner::field, def __VA_OPT__(, ) __VA_ARGS__};                                                 \
    static_assert(                                                                                           \
        saved::Codec<saved::EntryFor<Owner, decltype(Owner::field)>::type::Value>::holds(saved::Kind::kind), \
        #field " is not of kind " #kind);
#define SAVED_GAMEDATA_ENTRY(...) SAVED_ENTRY(GameData, __VA_ARGS__)
#define SAVED_ECO_ENTRY(...) SAVED_ENTRY(ECOManager, __VA_ARGS__)
#define SAVED_WINGMAN_ENTRY(...) SAVED_ENTRY(WingmanManager, __VA_ARGS__)
#define SAVED_VISIT(field, ...) visit(field);

namespace gdkeys {
SAVED_GAMEDATA_KEYS(SAVED_GAMEDATA_ENTRY)
SAVED_GAMEDATA_UNREAD_KEYS(SAVED_GAMEDATA_ENTRY)

// The rows GameData::load reads, in load order.
template <class Visit>
void forEachLoaded(Visit&& visit) {
    SAVED_GAMEDATA_KEYS(SAVED_VISIT)
}
// Every row, the unread ones too.
template <class Visit>
void forEach(Visit&& visit) {
    forEachLoaded(visit);
    SAVED_GAMEDATA_UNREAD_KEYS(SAVED_VISIT)
}
}  // namespace gdkeys

namespace ecokeys {
SAVED_ECO_KEYS(SAVED_ECO_ENTRY)
template <class Visit>
void forEach(Visit&& visit) {
    SAVED_ECO_KEYS(SAVED_VISIT)
}
}  // namespace ecokeys

namespace wingmankeys {
SAVED_WINGMAN_KEYS(SAVED_WINGMAN_ENTRY)
template <class Visit>
void forEach(Visit&& visit) {
    SAVED_WINGMAN_KEYS(SAVED_VISIT)
}
}  // namespace wingmankeys

#undef SAVED_VISIT
#undef SAVED_WINGMAN_ENTRY
#undef SAVED_ECO_ENTRY
#undef SAVED_GAMEDATA_ENTRY
#undef SAVED_ENTRY
#undef SAVED_WINGMAN_KEYS
#undef SAVED_ECO_KEYS
#undef SAVED_GAMEDATA_UNREAD_KEYS
#undef SAVED_GAMEDATA_KEYS

// Keys whose values have no field of their own.
namespace daykeys {
// Bool: today has been rolled over (years since 1900, month 0-11, day 1-31); only one exists.
inline constexpr const char* kDayMarkerFormat = "%dY_%dM_%dD_everyDay";
// Text: the day marker of the last rollover, deleted at the next one.
inline constexpr const char* kLastRefreshDay = "lastrefreshday";
inline constexpr const char* kNoRefreshDay = "emptyday";
}  // namespace daykeys

namespace purchasekeys {
// List: outstanding purchase requests, oldest first.
inline constexpr const char* kRequests = "payRequests";
}  // namespace purchasekeys
