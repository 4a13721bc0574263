#pragma once
// The player's saved state, written through to the engine's key-value store one key at a time,
// and the hand-over board that screens and the battle use to pass work to each other.
// Coins and jewels live in ECOManager, wingmen in WingmanManager, the per-day marker in the day
// rollover; everything else that survives a restart lives here.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/FullADType.h"
#include "data/PropType.h"
#include "data/VipBuff.h"
#include "zelmoCore/SingletonT.h"

// Value encodings of the saved state (see "Saved state" in docs/FORMATS.md).
namespace saved {

// Times are kept as 64-bit seconds and saved as the low 32 bits printed with "%d".
std::string timeToText(int64_t seconds);
// Decimal text to integer: optional blanks and sign, then digits; anything else ends the number.
int64_t timeFromText(const std::string& text);
// now - then with both cut to 32 bits, so the difference survives the 2^31 wrap.
int elapsed32(int64_t now, int64_t then);

// Flag sets are N characters '0'/'1', highest bit first (the last character is bit 0).
template <std::size_t N>
std::string flagsToText(const std::bitset<N>& flags) {
    return flags.to_string('0', '1');
}
// The first min(L, N) characters give bits min(L, N)-1 down to 0; higher bits stay 0, so a short
// default such as "0" reads as the empty set. Any character but '1' reads as 0.
template <std::size_t N>
std::bitset<N> flagsFromText(const std::string& text) {
    std::bitset<N> flags;
    const std::size_t n = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '1') flags.set(n - 1 - i);
    }
    return flags;
}

// Lists are items each preceded by ","; split at every "," keeping empty pieces, the piece after
// the last separator always counts ("" gives one empty piece).
std::vector<std::string> splitList(const std::string& text);

// "%s%d" and "%s%d%d" keys of the numbered key families.
std::string key1(const char* prefix, int a);
std::string key2(const char* prefix, int a, int b);

}  // namespace saved

class GameData {
public:
    static constexpr int kPlaneCount = 14;
    static constexpr int kPassCount = 11;  // passes of planes 3-13, indexed by plane - 3
    static constexpr int kNormalLevelCount = 128;
    static constexpr int kBossLevelCount = 21;
    static constexpr int kDifficultyCount = 3;
    static constexpr int kTutorialCount = 78;
    static constexpr int kDailyCounterCount = 19;
    static constexpr int kAchievementKindCount = 10;
    static constexpr int kOnlineStageCount = 6;
    static constexpr int kChargeFlagCount = 200;
    static constexpr int kTrialPlaneLevel = 25;
    // "myName" before the player has a name; the loader compares against it.
    static constexpr const char* kUnsetName = "@nil";

    using IntCallback = std::function<void(int)>;
    using VoidCallback = std::function<void()>;
    using PayListener = std::function<void(int billId)>;

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Reads every saved field from the store; needs the design tables filled first. Never writes.
    void load();

    // ---- Hand-over: battle display and pending rewards (not saved) ----
    void setCurWave(int wave);
    void setCurPowerWave(int level);
    void setCurTempScore(int add);  // adds; the score callback gets the new total
    void setChangeMainMenu();
    void setChangeGameBomb();
    bool getPropType(int prop) const;
    void setPropType(int prop, bool chosen);
    bool getPropType(PropType prop) const { return getPropType(static_cast<int>(prop)); }
    void setPropType(PropType prop, bool chosen) { setPropType(static_cast<int>(prop), chosen); }
    // Records a good for the next reward pop-up; a type already listed keeps its first amount.
    void setRewardTypeAndNum(int type, int amount);
    // Charge flags of stage objects 0-199; other ids have no flag.
    void setChargeFlag(int objectId);
    bool getChargeFlag(int objectId) const;
    void clearChargeFlags();

    // ---- Level progress, scores, stars, tutorials (levels from 1, difficulty 0-2) ----
    void setCurTopLevel(int level);
    void setIsPassLevelMode(int level, int difficulty);
    // Difficulty d (1-3) of the level is open when difficulty d-1 has been won.
    bool isUnluckTwoLevelMode(int level, int difficulty) const;
    void setLevelBestScore(int level, int difficulty, int score);
    int getLevelBestScore(int level, int difficulty) const;
    void setLevelKillPercent(int level, int difficulty, int percent);
    int getLevelKillPercent(int level, int difficulty) const;
    void setFindBossIndex(int level);
    void setIsPassBossMode(int level, int difficulty);
    void setBossBestScore(int level, int difficulty, int score);
    int getBossBestScore(int level, int difficulty) const;
    void setEndlessBestScore(int score);
    void setIsLevelTeached(int n);  // n 1-78
    bool getIsLevelTeached(int n) const;
    void setNormalFailCount();
    void resetNormalFailCount(bool toZero);  // true stores 0, false -1
    void setPopFire3Count();
    void resetPopFire3Count(bool toZero);
    void setPopPlaneCount();
    void resetPopPLaneCount(bool toZero);

    // ---- Planes, props, boxes, medals ----
    void setPlaneUnclock(int plane);
    void setPowerLevel(int plane);  // +1
    void setLevelLimit();           // +1
    void setCurPlaneIndex(int plane);
    void addPlaneShipCount(int pass, int amount);
    int getPropCount(int prop) const;
    void setPropCount(int prop, int amount);  // adds
    int getPropCount(PropType prop) const { return getPropCount(static_cast<int>(prop)); }
    void setPropCount(PropType prop, int amount) { setPropCount(static_cast<int>(prop), amount); }
    void addBombCount(int amount);
    void addFire3Count(int amount);
    void addFire5Count(int amount);
    void addFire10Count(int amount);
    void setTitanDebrisCount(int amount);  // adds
    void setNormalBoxCount(int amount);    // adds
    void setEpicBoxCount(int amount);      // adds
    void setNormalBoxTime(int64_t seconds);
    // Goods a player has paid for (an opened box, a wheel spin) and not yet been given: saved in
    // the commit that takes the price, given by the claim. An amount of 0 is none; goods still
    // unclaimed are given first.
    void setUnclaimedReward(int type, int amount);
    // Gives the unclaimed goods and clears them, in one commit; answers whether there were any.
    bool grantUnclaimedReward();
    int getNormalBoxRemianTime() const;  // seconds elapsed since the stamp
    void addMadelCount(int amount);
    void setWatchVideoCount(int n);  // subtracts
    void setIsPopUnluckTip(int plane);
    void setIsBuyRight(bool bought);
    int getPowerAttack(int plane, int attack) const;
    bool isCanShowPoint() const;
    int getAddScoreBySkill(int plane, int score) const;
    void setSpecialSkillLevel(int plane, int skill);  // +1
    int getSpecialSkillLevel(int plane, int skill) const;

    // ---- Daily counters, achievements, sign-in, online gift, wheel, airdrop ----
    int getDailyNumManager(int code) const;         // -1 for a code outside 0-18
    void setDailyNumManager(int code, int amount);  // 0 resets, anything else adds
    int getDailyNumManager(DailyTaskType type) const { return getDailyNumManager(static_cast<int>(type)); }
    void setDailyNumManager(DailyTaskType type, int amount) {
        setDailyNumManager(static_cast<int>(type), amount);
    }
    void setDailyTaskComplete(int task);
    bool isDailyTaskComplete(int task) const;
    void resetDailyTaskComplete();
    void setAccDailyTaskReward(int box);
    bool isGetAccDailyTaskReward(int box) const;
    void resetAccDailyTaskReward();
    void setDailyTaskExp(int amount);  // adds
    void resetDailyTaskExp();
    void setAccBeatEnemyCount();
    void setAccPlayLuckyCount();
    void setAccOpenBoxCount();
    void setAccUsePower3Count();
    void setAccUsePower5Count();
    void setAccUsePower10Count();
    void setAccUseBombCount();
    void setAccChangePlaneCount();
    void setAchievementComplete(int kind);
    bool getAchievementComplete(int kind) const;
    int getAchievementLevel(int kind) const;
    void setSignInIndex();       // +1
    void resetSignIn28Days();    // 0
    void setHasSignInToday();    // true
    void resetSignInEveryDay();  // false
    void setSignInCount();       // +1
    void setSevenDayCount();     // +1
    void setIsSevenDaySignToday(bool taken);
    void setShowSevenDayRed(bool show);
    void setCurOnlineIndex();  // +1
    void setOnlineTime(int seconds);
    void resetOnlineIndexAndTime();
    void setStartOnlineCountTime(int64_t seconds);
    void setIsCanResetStartTime(bool pending);
    int getPassedTime();
    void saveExitGameOnlineTime();
    void setHasBeenWatchVideo(bool available);
    void setFreeSpin(bool available);
    void setTodayIsFirstLotter(bool free);
    void setHasBeenFreeSpin(bool value);
    void setLotteryTime(int64_t seconds);
    int getLotteyTime() const;
    void setMianRewardTime(int64_t seconds);
    void setMianRewardCount();  // +1
    void resetMianRewardCount();

    // ---- VIP, subscription, shop offers, settings, profile ----
    void setVipPiontCount(int points);  // adds, then raises the grade
    int getVipBuffAddValue(VipBuff buff) const;
    void setIsGetVipOnceReward(int row);
    void setIsGetVipDailyReward(bool taken);
    void setFreeVipProgress(int step);
    void setIsSubscribe(bool held);
    void setSubscribeType(int type);
    void setIsGetSubcribeReward(bool taken);
    void setSubscribeTime(const std::string& text);  // appends "," and the text
    std::vector<std::string> getSubscribeTime() const;
    void setTodayTime(const std::string& text);
    void setIsPopSubscribeUI(bool shown);
    void setShopWatchADCount();    // -1
    void resetShopWatchADCount();  // 5
    void setShopStartWatchADTime(int64_t seconds);
    int getShopWatchADRemianTime() const;
    void setIsPurchasable(bool purchasable);
    void setDayAndWeek(const std::string& text);
    void setSuperGift(int pack);
    void setSuperGiftTime(int64_t seconds);
    void setSuperGiftShowTime(int64_t seconds);
    void setHalloweenGift(int pack);
    void setIsFirstPay(bool first);
    void setUserPayCount(float amount);  // adds
    void setUserPayDot(bool sent);
    void setMusic(int volume);
    void setSound(int volume);
    void setIsCoincide(bool on);
    void setMyName(const std::string& name);
    void setLanguageType(const std::string& tag);
    void setIsPopRate(bool shown);
    void setIsFirsetFBLogIn(bool first);
    void setIsOldUser(bool old);
    void setIsOneChange(bool pending);
    void setOnceUpLimitTip(bool shown);
    void setUserGameTime(int seconds);
    void setHalfHourDot(bool sent);

    // ---- Arena and challenge ----
    void setArenaTicketCount(int delta);
    void setArenaExtraTicketCount(int delta);
    void resetArenaTicketCount();
    void setChallengeTicketCount(int delta);
    void setChallengeExtraTicketCount(int delta);
    void resetChallengeTicketCount();
    void setArenaTotalScore(int total);
    void setChallengeTotalHurt(int total);
    void setIsPostArena(bool posted);
    void setIsPostChallenge(bool posted);
    void setArenaRank(int rank);
    void setChallengeRank(int rank);
    void setArenaRankReward(bool waiting);
    void setChallengeRankReward(bool waiting);
    std::vector<int> getChallengeAndArenaReward(int rank) const;
    std::vector<int> getChallengeAndArenaRewwardTimes(int rank) const;
    // Rank-reward row of a rank; -1 for rank 0 or below.
    static int rankRewardRow(int rank);
    // What one goods link of a rank-reward row pays: amount x multiplier, a multiplier of 0
    // counting as 1, in 64 bits and held to the int range.
    static int rankRewardPaid(int amount, int multiplier);

    // ======== Run-time fields (never saved) ========
    // Battle set-up.
    int battleMode = 0;  // BattleMode
    int levelDifficulty = 0;
    int bossDifficulty = 0;
    int battlePlane = 0;
    std::array<bool, kPropTypeCount> chosenProps{};
    bool planeTrial = false;
    bool trialPlayed = false;
    bool fireOfferTaken = false;
    bool freshStart = false;
    // Run results.
    int curWave = 0;
    int curPowerWave = 0;
    int curTempScore = 0;
    int killCount = 0;
    int allKillCount = 0;
    int bossKillCount = 0;
    int reviveCount = 0;
    int endlessDeathCount = 0;
    int competitiveDeathCount = 0;
    std::array<int, kNormalLevelCount> normalLevelDeaths{};  // entry level - 1
    // Indexed by the boss level itself (1-21, as the battle holds it); entry 0 is unused.
    std::array<int, kBossLevelCount + 1> bossLevelDeaths{};
    int challengeHurt = 0;
    int endedByDeath = 0;
    int runStars = 0;
    bool videoReviveUsed = false;
    int uploadIsArena = 0;  // 0 challenge, 1 arena
    bool challengeRunOver = false;
    std::array<uint8_t, kChargeFlagCount> chargeFlags{};
    // Form hand-over values.
    int storeTab = 2;
    int tipId = 0;
    int boxGrade = 0;
    int buyPropIndex = 0;
    bool lotteryTab = true;
    int rankBoard = 0;
    int unlockTipPlane = -1;  // the plane or wingman a tip announces; the hangar highlights it
    int extraRewardMultiple = 0;
    bool extraRewardFromPlane = true;
    int fullAdType = static_cast<int>(FullADType::None);
    int powerOfferKind = 0;
    int winScreenCount = 1;
    int loseScreenCount = 1;
    int offerPlane = 0;
    bool showCommunityRed = true;
    bool languageChanged = false;
    // Callback slots; an empty slot is skipped.
    IntCallback waveCallback;
    IntCallback powerCallback;
    IntCallback scoreCallback;
    VoidCallback changeMainMenuCallback;
    VoidCallback bombCallback;
    PayListener storePayListener;
    PayListener upgradePayListener;
    std::unordered_map<int, int> pendingRewards;  // RewardType -> amount
    // Online-gift clock.
    std::array<int, kOnlineStageCount> onlineStageTimes{};
    int64_t onlineClockStart = 0;
    bool onlineClockRestart = false;
    bool onlineTimeRestore = false;
    bool onlineClockResetPending = false;
    bool onlineClockStarted = false;

    // ======== Saved fields (named after their keys) ========
    // Progress and tutorials.
    int normalTopLevel = 1;
    std::array<std::bitset<3>, kNormalLevelCount> ispassmode{};
    std::array<std::array<int, kDifficultyCount>, kNormalLevelCount> levelBestScore{};
    std::array<std::array<int, kDifficultyCount>, kNormalLevelCount> levelKillPercent{};
    int normalStarCount = 0;
    int findbossindex = 1;
    std::array<std::bitset<3>, kBossLevelCount> passbossmode{};
    std::array<std::array<int, kDifficultyCount>, kBossLevelCount> bossBestScore{};
    int endlessBestScore = 0;
    std::bitset<kTutorialCount> propteachlevel;
    bool isSkipTeach = false;
    int normalFailCount = 0;
    int popFire3Count = 0;
    int popPlaneCount = 0;
    // Planes, props, boxes.
    std::bitset<kPlaneCount> planeunclockstatus{0b111};
    std::array<int, kPlaneCount> planepowerlevel{};
    int planelevellimit = 7;
    int keypalneIndex = 0;
    std::array<int, kPassCount> planeshipcount{};
    int propFire3Count = 0;
    int propFire5Count = 0;
    int prop_Fire10Count = 0;
    int propbombcount = 0;
    int debriscount = 0;
    int normalboxcount = 0;
    int epicboxcount = 0;
    int64_t normalboxtime = 0;
    int unclaimedRewardType = 0;
    int unclaimedRewardNum = 0;
    int medalCount = 0;
    int watchVideoCount = 30;
    std::bitset<kPlaneCount> popupUnluckPlane;
    bool isBuyRight = false;
    std::array<std::unordered_map<int, int>, kPlaneCount> specialSkillLevels{};  // skill -> level
    // Daily and cumulative counters.
    std::array<int, kDailyCounterCount> dailyCounts{};  // DailyTaskType order
    std::bitset<kDailyCounterCount> dailytaskcomplete;
    std::bitset<3> accdailytaskreward;
    int dailyExp = 0;
    int accbeatenemycount = 0;
    int accplayluckycount = 0;
    int accOpenBoxCount = 0;
    int accUsePower3Count = 0;
    int accUsePower5Count = 0;
    int accUsePower10Count = 0;
    int accUseBombCount = 0;
    int accChangePlaneCount = 0;
    std::vector<std::vector<int>> achievementComplete;  // [kind][grade] 0/1
    std::vector<int> achievementLevel;                  // current level of each kind
    int signinindex = 0;
    bool hassignintoday = false;
    int signInCount = 0;
    int sevenDay = 0;
    bool sevenDaySign = false;
    bool showSevenDayRed = true;
    int onlineGiftIndex = 0;
    int onlineGiftTime = 0;
    int saveOnlineTime = 0;
    bool lotterywatchvideo = false;
    bool lotteryfreespin = true;
    int64_t freespintime = 0;
    bool isusefreelottery = false;
    bool isHasBeenFreeSpin = false;  // written, never read back
    int mainRewardCount = 0;
    int64_t mainRewardTime = 0;
    // VIP, subscription, shop.
    int vipPiontCount = 0;
    int vipGrade = 0;
    std::bitset<10> vipOnceReward;
    bool vipDailyReward = false;
    std::bitset<24> freeVipProgress;
    bool isSubscribe = false;
    std::bitset<2> subscribeType;
    bool isGetSubcribeReward = false;
    std::string subscribeTime;
    std::string todayTime;
    bool isPopSubcribeUI = false;
    int shopWatchAdCount = 0;
    int64_t shopWatchAdTime = 0;
    bool shopPuechasable = true;
    std::string buyWeekDayWeek = " ";
    std::bitset<2> superGift;
    int64_t superGiftTime = 0;
    int64_t superGiftShowNeedDay = 0;
    std::bitset<3> halloweenGift;
    bool isFirstPay = true;
    float userPay_count = 0.0f;
    bool userPayDot = false;
    // Settings and profile.
    int musicswitchVolume = 50;
    int soundswitchVolume = 50;
    bool TouchCoincide = false;
    std::string myName = kUnsetName;
    std::string languageType = "unknown";
    bool isPopRate = false;
    bool isFirstFBLogIn = true;
    bool isOldUser = true;
    bool isOneChange = true;
    bool onceUpLimitTip = false;
    int userGameTime = 0;
    bool halfHourDot = false;
    // Arena and challenge.
    int arenaTicket = 0;
    int arenaExtraTicket = 0;
    int challengeTicket = 0;
    int challengeExtraTicket = 0;
    int arenaTotalScore = 0;
    int challengeTotalHurt = 0;
    bool isPostArena = false;
    bool isPostChallenge = false;
    int arenaRank = 0;
    int challengeRank = 0;
    bool getArenaRankReward = false;
    bool getChallengeRankReward = false;

private:
    void loadAchievements();
    int achievementGrades(int kind) const;
    // Each writes one key and flushes the store before returning.
    static void saveInt(std::string_view key, int value);
    static void saveBool(std::string_view key, bool value);
    static void saveFloat(std::string_view key, float value);
    static void saveText(const std::string& key, const std::string& value);
    static void saveTime(const std::string& key, int64_t seconds);
    template <std::size_t N>
    static void saveFlags(const std::string& key, const std::bitset<N>& flags) {
        saveText(key, saved::flagsToText(flags));
    }
};
