/*
 * Loads the player's saved state from the key-value store into plain fields and provides the text
 * encodings, key builders and write helpers that state relies on. load() reads through a small
 * Reader, giving each field a default for a missing key, and combines some values with the design
 * tables, so those tables must be filled beforehand. Writes go through the save helpers, one key
 * and one flush at a time. The last part is unsaved hand-over state: battle values pushed to
 * callbacks, chosen props, pending rewards and charge flags.
 */
#include "data/GameData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "data/GameDataKeys.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "zelmoCore/Tools.h"

// ---- Encodings ----

namespace saved {

// Keeps only the low 32 bits, read as signed. 2147483648 is therefore saved as "-2147483648" and
// comes back negative, which is why ages of saved times are taken with elapsed32 and not by plain
// subtraction.
std::string timeToText(int64_t seconds) {
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", low);
    return buf;
}

// Text without a leading number gives 0, and a number too large for 64 bits is held at the limit
// by strtoll.
int64_t timeFromText(const std::string& text) {
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);
}

// Subtracts as unsigned, where wrapping is well defined. If then was saved as 2147483648 and read
// back as -2147483648, a now of 2147483658 still gives 10. A now earlier than then gives a
// negative result.
int elapsed32(int64_t now, int64_t then) {
    const uint32_t diff = static_cast<uint32_t>(static_cast<uint64_t>(now)) -
                          static_cast<uint32_t>(static_cast<uint64_t>(then));
    return static_cast<int32_t>(diff);
}

std::vector<std::string> splitList(const std::string& text) {
    return Tools::split(text, ",");
}

// The buffer holds 63 characters and snprintf cuts anything longer, so prefixes must stay short
// enough for the numbers to fit.
std::string key1(const char* prefix, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d", prefix, a);
    return buf;
}

// No separator stands between the numbers: 1 and 12 build the same ending as 11 and 2. Keys stay
// distinct only if one of the numbers has a fixed count of digits.
std::string key2(const char* prefix, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%d", prefix, a, b);
    return buf;
}

}  // namespace saved

// ---- Store access ----
// The store is looked up on every write: ECOManager and WingmanManager share it, so nobody
// here may keep or free it.

void GameData::saveInt(std::string_view key, int value) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

void GameData::saveBool(std::string_view key, bool value) {
    auto* store = eng::UserDefault::getInstance();
    store->setBoolForKey(key, value);
    store->flush();
}

void GameData::saveFloat(std::string_view key, float value) {
    auto* store = eng::UserDefault::getInstance();
    store->setFloatForKey(key, value);
    store->flush();
}

void GameData::saveText(const std::string& key, const std::string& value) {
    auto* store = eng::UserDefault::getInstance();
    store->setStringForKey(key.c_str(), value);
    store->flush();
}

// Saved as text, not as an integer, so it must be read back with Reader::time.
void GameData::saveTime(const std::string& key, int64_t seconds) {
    saveText(key, saved::timeToText(seconds));
}

// ---- Lifecycle ----

GameData::GameData() {
    pendingRewards.max_load_factor(1.0f);
}

GameData::~GameData() = default;

namespace {

// Read-only view of the store for the length of one load. It keeps the pointer it got when made,
// so it should not outlive the function that creates it.
struct Reader {
    eng::UserDefault* store = eng::UserDefault::getInstance();

    int integer(const char* key, int def) const { return store->getIntegerForKey(key, def); }
    int integer(const std::string& key, int def) const { return integer(key.c_str(), def); }
    bool flag(const char* key, bool def) const { return store->getBoolForKey(key, def); }
    float real(const char* key, float def) const { return store->getFloatForKey(key, def); }
    std::string text(const char* key, const std::string& def) const {
        return store->getStringForKey(key, def);
    }
    std::string text(const std::string& key, const std::string& def) const { return text(key.c_str(), def); }
    int64_t time(const char* key) const { return saved::timeFromText(text(key, "0")); }
    template <std::size_t N>
    std::bitset<N> flags(const char* key, const char* def) const {
        return saved::flagsFromText<N>(text(key, def));
    }
    template <std::size_t N>
    std::bitset<N> flags(const std::string& key, const char* def) const {
        return saved::flagsFromText<N>(text(key, def));
    }
};

}  // namespace

// A count below zero is turned into 0 because loadAchievements converts the result to an unsigned
// size, where a negative number would become enormous.
int GameData::achievementGrades(int kind) const {
    auto* tables = SingletonT<zelmo::RunDataManager>::getInstance();
    const int grades = tables->getTable<zelmo::RDAchievementData>()->getEveryAchievementTypeGrade(kind);
    return grades > 0 ? grades : 0;
}

// The current level of a kind is not saved but rebuilt from the collected grades. Both tables are
// reset first, so loading again does not add to the old levels.
void GameData::loadAchievements() {
    const Reader r;
    achievementComplete.assign(kAchievementKindCount, {});
    achievementLevel.assign(kAchievementKindCount, 0);
    for (int k = 0; k < kAchievementKindCount; ++k) {
        const int grades = achievementGrades(k);
        auto& row = achievementComplete[k];
        row.resize(static_cast<std::size_t>(grades));
        for (int g = 0; g < grades; ++g) {
            // Kinds run from 0 to 9, a single digit, so kind and grade cannot be confused in the
            // joined key. With three grades saved as 1, 1, 0 the level ends at 2; with 1, 1, 1 it
            // also ends at 2, as the last grade has no successor.
            row[g] = r.integer(saved::key2(gdkeys::kAchievementComplete, k, g), 0);
            // Each collected grade moves the kind on, but the last grade stays current.
            if (row[g] == 1 && achievementLevel[k] + 1 < grades) ++achievementLevel[k];
        }
    }
}

// The defaults here are what a new player starts with. Changing one also changes what an existing
// player gets for a key that was never written. The field initialisers in the class are separate
// and are overwritten here.
void GameData::load() {
    using namespace gdkeys;
    const Reader r;

    // 1. Top level and tutorials.
    normalTopLevel = r.integer("normalTopLevel", 1);
    propteachlevel = r.flags<kTutorialCount>("propteachlevel", "0");

    // 2. Settings.
    musicswitchVolume = r.integer("musicswitch", 50);
    soundswitchVolume = r.integer("soundswitch", 50);

    // 3. Wheel.
    lotterywatchvideo = r.flag("lotterywatchvideo", false);
    lotteryfreespin = r.flag("lotteryfreespin", true);
    freespintime = r.time("freespintime");
    isusefreelottery = r.flag("isusefreelottery", false);

    // 4. Planes.
    keypalneIndex = r.integer("keypalneIndex", 0);
    // The text is read highest bit first, so the three ones at the end open planes 0, 1 and 2. It
    // has exactly 14 characters, one per plane.
    planeunclockstatus = r.flags<kPlaneCount>("planeunclockstatus", "00000000000111");
    planelevellimit = r.integer("planelevellimit", 7);
    for (int n = 0; n < kPlaneCount; ++n) planepowerlevel[n] = r.integer(saved::key1(kPlanePowerLevel, n), 0);

    // 5. Daily counters and claims.
    for (int c = 0; c < kDailyCounterCount; ++c) dailyCounts[c] = r.integer(kDailyCounterKeys[c], 0);
    dailytaskcomplete = r.flags<kDailyCounterCount>("dailytaskcomplete", "0");
    accdailytaskreward = r.flags<3>("accdailytaskreward", "0");
    dailyExp = r.integer("dailyExp", 0);

    // 6. Achievements.
    accbeatenemycount = r.integer("accbeatenemycount", 0);
    accplayluckycount = r.integer("accplayluckycount", 0);
    accOpenBoxCount = r.integer("accOpenBoxCount", 0);
    accUsePower3Count = r.integer("accUsePower3Count", 0);
    accUsePower5Count = r.integer("accUsePower5Count", 0);
    accUsePower10Count = r.integer("accUsePower10Count", 0);
    accUseBombCount = r.integer("accUseBombCount", 0);
    accChangePlaneCount = r.integer("accChangePlaneCount", 0);
    // Asks the achievement table for the grade count of each kind, so an empty table would leave
    // no grades to read.
    loadAchievements();

    // 7. Sign-in.
    signinindex = r.integer("signinindex", 0);
    hassignintoday = r.flag("hassignintoday", false);

    // 8. Props and passes.
    propbombcount = r.integer("propbombcount", 0);
    propFire3Count = r.integer("propFire3Count", 0);
    propFire5Count = r.integer("propFire5Count", 0);
    prop_Fire10Count = r.integer("prop_Fire10Count", 0);
    // Index i stands for plane i + 3, and the saved key carries the index, not the plane number.
    for (int i = 0; i < kPassCount; ++i) planeshipcount[i] = r.integer(saved::key1(kPlaneShipCount, i), 0);
    // Prop choices are not saved; clearing them stops a choice made before a reload from carrying
    // over.
    chosenProps.fill(false);

    // 9. Boxes.
    debriscount = r.integer("debriscount", 0);
    normalboxcount = r.integer("normalboxcount", 0);
    epicboxcount = r.integer("epicboxcount", 0);
    normalboxtime = r.time("normalboxtime");
    // Type 0 is also the default, so only an amount other than 0 tells that goods are waiting.
    unclaimedRewardType = r.integer("unclaimedRewardType", 0);
    unclaimedRewardNum = r.integer("unclaimedRewardNum", 0);

    // 10.
    TouchCoincide = r.flag("TouchCoincide", false);
    findbossindex = r.integer("findbossindex", 1);

    // 11. Normal levels.
    for (int l = 0; l < kNormalLevelCount; ++l) {
        ispassmode[l] = r.flags<3>(saved::key1(kIsPassMode, l), "000");
        for (int d = 0; d < kDifficultyCount; ++d) {
            // The difficulty is always one digit, 0 to 2, so the joined number splits in one way
            // only: 121 is index 12 with difficulty 1.
            levelBestScore[l][d] = r.integer(saved::key2(kLevelBestScore, l, d), 0);
            levelKillPercent[l][d] = r.integer(saved::key2(kLevelKillPercent, l, d), 0);
        }
    }

    // 12. Boss levels.
    for (int b = 0; b < kBossLevelCount; ++b) {
        for (int d = 0; d < kDifficultyCount; ++d)
            bossBestScore[b][d] = r.integer(saved::key2(kBossBestScore, b, d), 0);
        // Entries are zero-based: boss level 21 is entry 20 here and in its key. Bit 0 is the one
        // getAwardCoin tests to choose between the tenfold and the plain reward.
        passbossmode[b] = r.flags<3>(saved::key1(kPassBossMode, b), "000");
    }

    // 13.
    endlessBestScore = r.integer("endlessBestScore", 0);

    // 14. Online gift.
    onlineGiftIndex = r.integer("onlineGiftIndex", 0);
    onlineGiftTime = r.integer("onlineGiftTime", 0);
    {
        // Stage lengths come from the design table on each load and are not part of the save, so a
        // changed table takes effect at once.
        auto* online = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDOnlineData>();
        for (int i = 0; i < kOnlineStageCount; ++i) onlineStageTimes[i] = online->getCountDown(i);
    }
    saveOnlineTime = r.integer("saveOnlineTime", 0);

    // 15.
    watchVideoCount = r.integer("watchVideoCount", 30);
    medalCount = r.integer("medalCount", 0);
    // Not a saved field; it is put back to its start value with each load.
    tipId = 0;

    // 16. VIP and shop.
    vipGrade = r.integer("vipGrade", 0);
    vipOnceReward = r.flags<10>("vipOnceReward", "0000000000");
    vipDailyReward = r.flag("vipDailyReward", false);
    shopWatchAdCount = r.integer("shopWatchAdCount", 0);
    shopWatchAdTime = r.time("shopWatchAdTime");
    shopPuechasable = r.flag("shopPuechasable", true);
    freeVipProgress = r.flags<24>("freeVipProgress", "00000000000000000000000");
    signInCount = r.integer("signInCount", 0);
    vipPiontCount = r.integer("vipPiontCount", 0);

    // 17. Subscription and arena.
    isSubscribe = r.flag("isSubscribe", false);
    challengeTicket = r.integer("challengeTicket", 0);
    challengeExtraTicket = r.integer("challengeExtraTicket", 0);
    arenaTicket = r.integer("arenaTicket", 0);
    arenaExtraTicket = r.integer("arenaExtraTicket", 0);
    arenaTotalScore = r.integer("arenaTotalScore", 0);
    challengeTotalHurt = r.integer("challengeTotalHurt", 0);
    isPostChallenge = r.flag("isPostChallenge", false);
    isPostArena = r.flag("isPostArena", false);
    isGetSubcribeReward = r.flag("isGetSubcribeReward", false);
    normalStarCount = r.integer("normalStarCount", 0);

    // 18. Profile and offers.
    myName = r.text("myName", kUnsetName);
    getChallengeRankReward = r.flag("getChallengeRankReward", false);
    getArenaRankReward = r.flag("getArenaRankReward", false);
    challengeRank = r.integer("challengeRank", 0);
    arenaRank = r.integer("arenaRank", 0);
    superGift = r.flags<2>("superGift", "00");
    isBuyRight = r.flag("isBuyRight", false);
    languageType = r.text("languageType", "unknown");
    buyWeekDayWeek = r.text("buyWeekDayWeek", " ");
    subscribeType = r.flags<2>("subscribeType", "00");
    isPopRate = r.flag("isPopRate", false);
    superGiftTime = r.time("superGiftTime");
    superGiftShowNeedDay = r.time("superGiftShowNeedDay");
    onceUpLimitTip = r.flag("onceUpLimitTip", false);
    isPopSubcribeUI = r.flag("isPopSubcribeUI", false);
    popupUnluckPlane = r.flags<kPlaneCount>("popupUnluckPlane", "000000000000");
    isFirstFBLogIn = r.flag("isFirstFBLogIn", true);
    isFirstPay = r.flag("isFirstPay", true);
    normalFailCount = r.integer("normalFailCount", 0);
    sevenDay = r.integer("sevenDay", 0);
    sevenDaySign = r.flag("sevenDaySign", false);
    subscribeTime = r.text("subscribeTime", "");
    todayTime = r.text("todayTime", "");
    mainRewardCount = r.integer("mainRewardCount", 0);
    mainRewardTime = r.time("mainRewardTime");
    showSevenDayRed = r.flag("showSevenDayRed", true);
    popFire3Count = r.integer("popFire3Count", 0);
    popPlaneCount = r.integer("popPlaneCount", 0);
    halloweenGift = r.flags<3>("halloweenGift", "000");
    isSkipTeach = r.flag("isSkipTeach", false);
    isOldUser = r.flag("isOldUser", true);
    isOneChange = r.flag("isOneChange", true);
    userGameTime = r.integer("userGameTime", 0);
    halfHourDot = r.flag("halfHourDot", false);
    userPay_count = r.real("userPay_count", 0.0f);
    userPayDot = r.flag("userPayDot", false);

    // Special-skill levels are saved per plane and skill; read back the skills each plane has.
    {
        // The table decides which skill numbers are looked up. A level saved for a skill the table
        // no longer lists for that plane stays in the store but is not loaded.
        auto* air = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDAirIDData>();
        for (int p = 0; p < kPlaneCount; ++p) {
            specialSkillLevels[p].clear();
            for (const auto& entry : air->getSkillMap(p)) {
                const int level = r.integer(saved::key2(kSpecialSkill, p, entry.first), 0);
                // Only levels other than 0 get an entry, so a skill missing from the map is one
                // still at level 0.
                if (level != 0) specialSkillLevels[p][entry.first] = level;
            }
        }
    }

    // Run-time tables that start clean with every load.
    chargeFlags.fill(0);

    ENG_LOGI("=====");
}

// ---- Hand-over: battle display and pending rewards ----

void GameData::setCurWave(int wave) {
    // Stored before the callback runs, so a listener that reads the field sees the new wave. The
    // callback also runs when the value is unchanged.
    curWave = wave;
    if (waveCallback) waveCallback(wave);
}

void GameData::setCurPowerWave(int level) {
    curPowerWave = level;
    if (powerCallback) powerCallback(level);
}

void GameData::setCurTempScore(int add) {
    // The argument is an increment: adding 50 to a total of 100 passes 150 to the callback.
    curTempScore += add;
    if (scoreCallback) scoreCallback(curTempScore);
}

void GameData::setChangeMainMenu() {
    // Calling an empty std::function throws, hence the test before each callback here; with no
    // listener the notice is dropped, not kept for later.
    if (changeMainMenuCallback) changeMainMenuCallback();
}

void GameData::setChangeGameBomb() {
    if (bombCallback) bombCallback();
}

bool GameData::getPropType(int prop) const {
    // Rejects numbers that would index outside the array; an unknown prop simply reads as not
    // chosen.
    if (prop < 0 || prop >= kPropTypeCount) return false;
    return chosenProps[prop];
}

void GameData::setPropType(int prop, bool chosen) {
    if (prop < 0 || prop >= kPropTypeCount) {
        ENG_LOGW("GameData: prop type %d is not a prop; choice ignored", prop);
        return;
    }
    chosenProps[prop] = chosen;
}

void GameData::setRewardTypeAndNum(int type, int amount) {
    // emplace leaves an existing entry untouched: 100 of a type followed by 50 of the same type
    // stays 100. Assigning by index would overwrite it instead.
    pendingRewards.emplace(type, amount);
}

void GameData::setChargeFlag(int objectId) {
    // Ids outside the table are dropped without a log line, and getChargeFlag answers false for
    // them, so setting a flag for id 200 has no effect.
    if (objectId < 0 || objectId >= kChargeFlagCount) return;
    chargeFlags[objectId] = 1;
}

bool GameData::getChargeFlag(int objectId) const {
    if (objectId < 0 || objectId >= kChargeFlagCount) return false;
    return chargeFlags[objectId] != 0;
}

// Flags are only ever raised one by one and lowered all together, here or in load(), so ids used
// again need this call first to start unflagged.
void GameData::clearChargeFlags() {
    chargeFlags.fill(0);
}
