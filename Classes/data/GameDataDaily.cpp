// Daily counters and claims, achievements, sign-in, seven-day gift, online gift, wheel, airdrop.
#include "data/CappedSum.h"
#include "data/GameData.h"
#include "data/GameDataKeys.h"
#include "data/GameDataLinks.h"
#include "engine/base/Log.h"

namespace {

bool validIndex(int n, int count, const char* what) {
    if (n >= 0 && n < count) return true;
    ENG_LOGW("GameData: %s: index %d is outside 0-%d", what, n, count - 1);
    return false;
}

}  // namespace

int GameData::getDailyNumManager(int code) const {
    if (code < 0 || code >= kDailyCounterCount) return -1;
    return dailyCounts[code];
}

void GameData::setDailyNumManager(int code, int amount) {
    if (!validIndex(code, kDailyCounterCount, "setDailyNumManager")) return;
    int& counter = dailyCounts[code];
    counter = amount == 0 ? 0 : saved::addCapped(counter, amount);
    saveInt(gdkeys::kDailyCounterKeys[code], counter);
}

void GameData::setDailyTaskComplete(int task) {
    if (!validIndex(task, kDailyCounterCount, "setDailyTaskComplete")) return;
    dailytaskcomplete.set(task);
    saveFlags("dailytaskcomplete", dailytaskcomplete);
}

bool GameData::isDailyTaskComplete(int task) const {
    return task >= 0 && task < kDailyCounterCount && dailytaskcomplete.test(task);
}

void GameData::resetDailyTaskComplete() {
    dailytaskcomplete.reset();
    saveFlags("dailytaskcomplete", dailytaskcomplete);
}

void GameData::setAccDailyTaskReward(int box) {
    if (!validIndex(box, 3, "setAccDailyTaskReward")) return;
    accdailytaskreward.set(box);
    saveFlags("accdailytaskreward", accdailytaskreward);
}

bool GameData::isGetAccDailyTaskReward(int box) const { return box >= 0 && box < 3 && accdailytaskreward.test(box); }

void GameData::resetAccDailyTaskReward() {
    accdailytaskreward.reset();
    saveFlags("accdailytaskreward", accdailytaskreward);
}

void GameData::setDailyTaskExp(int amount) {
    dailyExp = saved::addCapped(dailyExp, amount);
    saveInt("dailyExp", dailyExp);
}

void GameData::resetDailyTaskExp() {
    dailyExp = 0;
    saveInt("dailyExp", 0);
}

void GameData::setAccBeatEnemyCount() { saveInt("accbeatenemycount", accbeatenemycount = saved::addCapped(accbeatenemycount, 1)); }
void GameData::setAccPlayLuckyCount() { saveInt("accplayluckycount", accplayluckycount = saved::addCapped(accplayluckycount, 1)); }
void GameData::setAccOpenBoxCount() { saveInt("accOpenBoxCount", accOpenBoxCount = saved::addCapped(accOpenBoxCount, 1)); }
void GameData::setAccUsePower3Count() { saveInt("accUsePower3Count", accUsePower3Count = saved::addCapped(accUsePower3Count, 1)); }
void GameData::setAccUsePower5Count() { saveInt("accUsePower5Count", accUsePower5Count = saved::addCapped(accUsePower5Count, 1)); }
void GameData::setAccUsePower10Count() { saveInt("accUsePower10Count", accUsePower10Count = saved::addCapped(accUsePower10Count, 1)); }
void GameData::setAccUseBombCount() { saveInt("accUseBombCount", accUseBombCount = saved::addCapped(accUseBombCount, 1)); }
void GameData::setAccChangePlaneCount() { saveInt("accChangePlaneCount", accChangePlaneCount = saved::addCapped(accChangePlaneCount, 1)); }

void GameData::setAchievementComplete(int kind) {
    if (!validIndex(kind, kAchievementKindCount, "setAchievementComplete")) return;
    if (achievementComplete.size() != static_cast<std::size_t>(kAchievementKindCount)) loadAchievements();
    auto& cells = achievementComplete[kind];
    const int grades = static_cast<int>(cells.size());
    int& level = achievementLevel[kind];
    if (level < 0 || level >= grades) {
        ENG_LOGW("GameData: achievement kind %d has no grade %d to collect", kind, level);
        return;
    }
    const int collected = level;
    cells[collected] = 1;
    level = collected + 1 < grades ? collected + 1 : grades - 1;
    saveInt(saved::key2(gdkeys::kAchievementComplete, kind, collected), 1);
}

bool GameData::getAchievementComplete(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(achievementComplete.size())) return false;
    const auto& cells = achievementComplete[kind];
    const int level = achievementLevel[kind];
    return level >= 0 && level < static_cast<int>(cells.size()) && cells[level] == 1;
}

int GameData::getAchievementLevel(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(achievementLevel.size())) return 0;
    return achievementLevel[kind];
}

void GameData::setSignInIndex() { saveInt("signinindex", signinindex = saved::addCapped(signinindex, 1)); }

void GameData::resetSignIn28Days() {
    signinindex = 0;
    saveInt("signinindex", 0);
}

void GameData::setHasSignInToday() {
    hassignintoday = true;
    saveBool("hassignintoday", true);
}

void GameData::resetSignInEveryDay() {
    hassignintoday = false;
    saveBool("hassignintoday", false);
}

void GameData::setSignInCount() { saveInt("signInCount", signInCount = saved::addCapped(signInCount, 1)); }

void GameData::setSevenDayCount() { saveInt("sevenDay", sevenDay = saved::addCapped(sevenDay, 1)); }

void GameData::setIsSevenDaySignToday(bool taken) {
    sevenDaySign = taken;
    saveBool("sevenDaySign", taken);
}

void GameData::setShowSevenDayRed(bool show) {
    showSevenDayRed = show;
    saveBool("showSevenDayRed", show);
}

void GameData::setCurOnlineIndex() { saveInt("onlineGiftIndex", onlineGiftIndex = saved::addCapped(onlineGiftIndex, 1)); }

void GameData::setOnlineTime(int seconds) {
    onlineGiftTime = seconds;
    saveInt("onlineGiftTime", seconds);
}

void GameData::resetOnlineIndexAndTime() {
    onlineGiftIndex = 0;
    saveInt("onlineGiftIndex", 0);
    onlineGiftTime = onlineStageTimes[0];
    saveInt("onlineGiftTime", onlineGiftTime);
}

void GameData::setStartOnlineCountTime(int64_t seconds) { onlineClockStart = seconds; }

void GameData::setIsCanResetStartTime(bool pending) { onlineClockResetPending = pending; }

int GameData::getPassedTime() {
    const int64_t now = gamedata_links::nowSeconds();
    // Back from the background: time spent away does not count.
    if (onlineClockRestart) {
        onlineClockStart = now;
        onlineClockRestart = false;
    }
    return saved::elapsed32(now, onlineClockStart);
}

void GameData::saveExitGameOnlineTime() {
    if (onlineTimeRestore) {
        onlineTimeRestore = false;
        setOnlineTime(saveOnlineTime);
    }
    const int passed = getPassedTime();
    int remaining = static_cast<int>(static_cast<uint32_t>(onlineGiftTime) - static_cast<uint32_t>(passed));
    if (remaining < 0) remaining = 0;
    saveOnlineTime = remaining;
    saveInt("saveOnlineTime", remaining);
}

void GameData::setHasBeenWatchVideo(bool available) {
    lotterywatchvideo = available;
    saveBool("lotterywatchvideo", available);
}

void GameData::setFreeSpin(bool available) {
    lotteryfreespin = available;
    saveBool("lotteryfreespin", available);
}

void GameData::setTodayIsFirstLotter(bool free) {
    isusefreelottery = free;
    saveBool("isusefreelottery", free);
}

void GameData::setHasBeenFreeSpin(bool value) {
    isHasBeenFreeSpin = value;
    saveBool("isHasBeenFreeSpin", value);
}

void GameData::setLotteryTime(int64_t seconds) {
    freespintime = seconds;
    saveTime("freespintime", seconds);
}

int GameData::getLotteyTime() const { return saved::elapsed32(gamedata_links::nowSeconds(), freespintime); }

void GameData::setMianRewardTime(int64_t seconds) {
    mainRewardTime = seconds;
    saveTime("mainRewardTime", seconds);
}

void GameData::setMianRewardCount() { saveInt("mainRewardCount", mainRewardCount = saved::addCapped(mainRewardCount, 1)); }

void GameData::resetMianRewardCount() {
    mainRewardCount = 0;
    saveInt("mainRewardCount", 0);
}
