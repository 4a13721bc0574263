// Daily counters and claims, achievements, sign-in, seven-day gift, online gift, wheel, airdrop.
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "data/SavedKeys.h"
#include "engine/base/Log.h"

namespace {

// Keeps the daily counters and claim flags, achievements, sign-in, gift, wheel and main reward
// state, mostly through put, add and setBit on gdkeys entries. Methods that write by index check
// it here, log a bad one and change nothing, while the indexed getters return a fallback silently.
// The online gift works from a stored time and a clock start: getPassedTime measures the time run,
// and saveExitGameOnlineTime stores what is left.
bool validIndex(int n, int count, const char* what) {
    if (n >= 0 && n < count) return true;
    ENG_LOGW("GameData: %s: index %d is outside 0-%d", what, n, count - 1);
    return false;
}

}  // namespace

// An unknown code gives -1, which a caller can tell apart from a counter that stands at 0.
int GameData::getDailyNumManager(int code) const {
    if (code < 0 || code >= kDailyCounterCount) return -1;
    return dailyCounts[code];
}

// Zero is a reset and any other amount is added: from 4, an amount of 2 gives 6, and 0 gives 0.
void GameData::setDailyNumManager(int code, int amount) {
    if (!validIndex(code, kDailyCounterCount, "setDailyNumManager")) return;
    if (amount == 0) {
        put(gdkeys::dailyCounts(code), 0);
    } else {
        add(gdkeys::dailyCounts(code), amount);
    }
}

void GameData::setDailyTaskComplete(int task) {
    if (!validIndex(task, kDailyCounterCount, "setDailyTaskComplete")) return;
    setBit(gdkeys::dailytaskcomplete, task);
}

bool GameData::isDailyTaskComplete(int task) const {
    return task >= 0 && task < kDailyCounterCount && dailytaskcomplete.test(task);
}

void GameData::resetDailyTaskComplete() {
    put(gdkeys::dailytaskcomplete, {});
}

void GameData::setAccDailyTaskReward(int box) {
    // There are three boxes, numbered 0 to 2; isGetAccDailyTaskReward uses the same range.
    if (!validIndex(box, 3, "setAccDailyTaskReward")) return;
    setBit(gdkeys::accdailytaskreward, box);
}

bool GameData::isGetAccDailyTaskReward(int box) const {
    return box >= 0 && box < 3 && accdailytaskreward.test(box);
}

void GameData::resetAccDailyTaskReward() {
    put(gdkeys::accdailytaskreward, {});
}

void GameData::setDailyTaskExp(int amount) {
    add(gdkeys::dailyExp, amount);
}

void GameData::resetDailyTaskExp() {
    put(gdkeys::dailyExp, 0);
}

void GameData::setAccBeatEnemyCount() {
    add(gdkeys::accbeatenemycount, 1);
}
void GameData::setAccPlayLuckyCount() {
    add(gdkeys::accplayluckycount, 1);
}
void GameData::setAccOpenBoxCount() {
    add(gdkeys::accOpenBoxCount, 1);
}
void GameData::setAccUsePower3Count() {
    add(gdkeys::accUsePower3Count, 1);
}
void GameData::setAccUsePower5Count() {
    add(gdkeys::accUsePower5Count, 1);
}
void GameData::setAccUsePower10Count() {
    add(gdkeys::accUsePower10Count, 1);
}
void GameData::setAccUseBombCount() {
    add(gdkeys::accUseBombCount, 1);
}
void GameData::setAccChangePlaneCount() {
    add(gdkeys::accChangePlaneCount, 1);
}

// Marks the current grade as collected and moves on to the next one. With three grades, collecting
// at level 0 moves to 1, while collecting at level 2 stays at 2, so the level remains a valid
// index into cells.
void GameData::setAchievementComplete(int kind) {
    if (!validIndex(kind, kAchievementKindCount, "setAchievementComplete")) return;
    // The tables must have their full size before the indexing below, so they are loaded here if
    // that has not happened yet.
    if (achievementComplete.size() != static_cast<std::size_t>(kAchievementKindCount)) loadAchievements();
    auto& cells = achievementComplete[kind];
    const int grades = static_cast<int>(cells.size());
    int& level = achievementLevel[kind];
    if (level < 0 || level >= grades) {
        ENG_LOGW("GameData: achievement kind %d has no grade %d to collect", kind, level);
        return;
    }
    // Copied because level is a reference that changes below, while saveOpen still needs the grade
    // just collected.
    const int collected = level;
    cells[collected] = 1;
    level = collected + 1 < grades ? collected + 1 : grades - 1;
    saveOpen(gdkeys::achievementComplete, kind, collected, 1);
}

// Looks at the current grade only. Once grade 0 of several is collected the level is 1, so the
// answer is then about grade 1.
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

// Advances the index only; today's flag is set separately by setHasSignInToday.
void GameData::setSignInIndex() {
    add(gdkeys::signinindex, 1);
}

void GameData::resetSignIn28Days() {
    put(gdkeys::signinindex, 0);
}

void GameData::setHasSignInToday() {
    put(gdkeys::hassignintoday, true);
}

void GameData::resetSignInEveryDay() {
    put(gdkeys::hassignintoday, false);
}

void GameData::setSignInCount() {
    add(gdkeys::signInCount, 1);
}

void GameData::setSevenDayCount() {
    add(gdkeys::sevenDay, 1);
}

void GameData::setIsSevenDaySignToday(bool taken) {
    put(gdkeys::sevenDaySign, taken);
}

void GameData::setShowSevenDayRed(bool show) {
    put(gdkeys::showSevenDayRed, show);
}

// Moves to the next stage without touching the time here; setOnlineTime stores the time for it.
void GameData::setCurOnlineIndex() {
    add(gdkeys::onlineGiftIndex, 1);
}

void GameData::setOnlineTime(int seconds) {
    put(gdkeys::onlineGiftTime, seconds);
}

// Index and time belong together: stage 0 starts with the first entry of onlineStageTimes.
void GameData::resetOnlineIndexAndTime() {
    put(gdkeys::onlineGiftIndex, 0);
    put(gdkeys::onlineGiftTime, onlineStageTimes[0]);
}

// Sets the member alone, without a put, unlike setOnlineTime.
void GameData::setStartOnlineCountTime(int64_t seconds) {
    onlineClockStart = seconds;
}

void GameData::setIsCanResetStartTime(bool pending) {
    onlineClockResetPending = pending;
}

// Not a plain getter: a pending restart moves the clock start to now and is used up, so the next
// call measures from that point.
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
    // A pending restore first makes the saved remainder the gift time again, so the subtraction
    // below starts from it. The flag is cleared so this happens once.
    if (onlineTimeRestore) {
        onlineTimeRestore = false;
        setOnlineTime(saveOnlineTime);
    }
    const int passed = getPassedTime();
    // Unsigned subtraction wraps instead of overflowing. With 300 stored and 120 passed, 180
    // remains; with 400 passed the result is -100, which the next line raises to 0.
    int remaining = static_cast<int>(static_cast<uint32_t>(onlineGiftTime) - static_cast<uint32_t>(passed));
    if (remaining < 0) remaining = 0;
    put(gdkeys::saveOnlineTime, remaining);
}

void GameData::setHasBeenWatchVideo(bool available) {
    put(gdkeys::lotterywatchvideo, available);
}

void GameData::setFreeSpin(bool available) {
    put(gdkeys::lotteryfreespin, available);
}

void GameData::setTodayIsFirstLotter(bool free) {
    put(gdkeys::isusefreelottery, free);
}

void GameData::setHasBeenFreeSpin(bool value) {
    put(gdkeys::isHasBeenFreeSpin, value);
}

void GameData::setLotteryTime(int64_t seconds) {
    put(gdkeys::freespintime, seconds);
}

// Counts up from freespintime; it does not give the time left.
int GameData::getLotteyTime() const {
    return saved::elapsed32(gamedata_links::nowSeconds(), freespintime);
}

void GameData::setMianRewardTime(int64_t seconds) {
    put(gdkeys::mainRewardTime, seconds);
}

void GameData::setMianRewardCount() {
    add(gdkeys::mainRewardCount, 1);
}

void GameData::resetMianRewardCount() {
    put(gdkeys::mainRewardCount, 0);
}
