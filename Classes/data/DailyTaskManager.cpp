/*
 * Compares the day's counters with the needs in the daily-task table and starts a new day when the
 * date has changed. One number serves as table row, task kind, counter index and claimed flag,
 * since taskKinds maps each row to itself. Completion tests copy the counters from GameData first,
 * so edits to the local copy do not last. initDailyTask looks for today's marker in UserDefault
 * and, if it is absent, writes it and calls resetDailyState.
 */
#include "data/DailyTaskManager.h"

#include <cstdio>
#include <ctime>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/SavedKeys.h"
#include "data/SignInManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

zelmo::RDDailyTaskData_1* taskTable() {
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDDailyTaskData_1>();
}

constexpr int kPlaneOfSevenDayGift = 5;

}  // namespace

DailyTaskManager::DailyTaskManager() : counters(kTaskCount, 0) {
    initCurrentTaskTypeVec();
}

void DailyTaskManager::initCurrentTaskTypeVec() {
    taskKinds.clear();
    for (int k = 0; k < kTaskCount; ++k) taskKinds.push_back(k);
}

// The cast is the whole mapping and checks nothing; a row outside 0-18 is turned away in
// isCompleteWithType.
DailyTaskType DailyTaskManager::getTaskType(int row) const {
    return static_cast<DailyTaskType>(row);
}

int DailyTaskManager::getTaskCompleteNum(int row) const {
    return taskTable()->getNeedNumber(row);
}

std::string DailyTaskManager::getTaskDescribtion(int row) const {
    return taskTable()->getRewardDescribtion(row);
}

AnimationID DailyTaskManager::getTaskIcon(int row) const {
    return taskTable()->getIconImage(row);
}

RewardType DailyTaskManager::getTaskRewardType(int row) const {
    return static_cast<RewardType>(taskTable()->getRewardType(row));
}

AnimationID DailyTaskManager::getTaskRewardTypeImage(int row) const {
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDGoodsIDData>()->getGoodImage(
        taskTable()->getRewardType(row));
}

int DailyTaskManager::getRewardNumber(int row) const {
    return taskTable()->getRewardNumber(row);
}

int DailyTaskManager::getExpNumber(int row) const {
    return taskTable()->getExpNumber(row);
}

const std::vector<int>& DailyTaskManager::getCalculatedDailyNum() {
    const GameData* data = SingletonT<GameData>::getInstance();
    // Brings the vector back to 19 entries, so the indexed writes fit whatever size it had. The
    // returned reference shows the new values after each later call.
    counters.assign(kTaskCount, 0);
    for (int k = 0; k < kTaskCount; ++k) counters[k] = data->getDailyNumManager(k);
    return counters;
}

// The kind picks the counter and the row picks the need, so the two arguments have to belong to
// the same task.
bool DailyTaskManager::isCompleteWithType(DailyTaskType kind, int row) {
    getCalculatedDailyNum();
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= kTaskCount) return false;
    return counters[k] >= getTaskCompleteNum(row);
}

bool DailyTaskManager::canShowRewardButton(int row) {
    return isCompleteWithType(getTaskType(row), row);
}

bool DailyTaskManager::checkShowRedPoint() {
    const GameData* data = SingletonT<GameData>::getInstance();
    for (int r = 0; r < kTaskCount; ++r) {
        if (data->isDailyTaskComplete(r)) continue;
        // A row without an entry in taskKinds becomes kind -1, which isCompleteWithType answers
        // with false.
        const int kind = r < static_cast<int>(taskKinds.size()) ? taskKinds[r] : -1;
        if (isCompleteWithType(static_cast<DailyTaskType>(kind), r)) return true;
    }
    return false;
}

bool DailyTaskManager::canShowAccButton() const {
    const GameData* data = SingletonT<GameData>::getInstance();
    for (int box = 0; box < kBoxCount; ++box) {
        // With dailyExp at 15, boxes 0 and 1 are open (5 and 15) and box 2 is not (35). Once those
        // two are taken, the answer is false.
        if (kBoxThresholds[box] <= data->dailyExp && !data->isGetAccDailyTaskReward(box)) return true;
    }
    return false;
}

std::string DailyTaskManager::dayKey(int yearsSince1900, int month0, int dayOfMonth) {
    char key[64];
    // The fields go in as std::tm holds them: 5 March 2024 is 124, 2, 5. The same day must always
    // give the same text, because initDailyTask finds its marker by this key. snprintf cuts an
    // overlong key instead of writing past the buffer.
    std::snprintf(key, sizeof key, daykeys::kDayMarkerFormat, yearsSince1900, month0, dayOfMonth);
    return key;
}

void DailyTaskManager::initDailyTask() {
    GameData* data = SingletonT<GameData>::getInstance();
    eng::UserDefault* store = eng::UserDefault::getInstance();

    const std::tm now = eng::Clock::localTime();
    // The online-gift clock goes on from where the last run stopped it.
    data->setOnlineTime(data->saveOnlineTime);

    const std::string today = dayKey(now.tm_year, now.tm_mon, now.tm_mday);
    // Tests whether this exact day has a marker, not whether it is later than the last one, so an
    // earlier date without a marker also counts as a new day.
    if (!store->getBoolForKey(today.c_str(), false)) {
        // The resets, the day's grants and its marker commit as one: a start killed part-way
        // leaves yesterday whole, and the next start rolls the day over again.
        eng::UserDefault::Batch batch;
        ENG_LOGI("New day %s: daily state reset", today.c_str());
        // Overrides the value carried over above: on a new day the online-gift clock starts from
        // zero.
        data->setOnlineTime(0);
        // Only one per-day key is ever kept: yesterday's goes as today's is written.
        const std::string yesterday =
            store->getStringForKey(daykeys::kLastRefreshDay, daykeys::kNoRefreshDay);
        // The old marker's name had to be read before the next line overwrites kLastRefreshDay;
        // afterwards nothing would lead to that key.
        store->deleteValueForKey(yesterday.c_str());
        store->setStringForKey(daykeys::kLastRefreshDay, today);
        store->setBoolForKey(today.c_str(), true);
        store->flush();
        resetDailyState();
    }

    // From here on the steps run at every start, whether or not the day was new.
    data->setTodayTime(today);
    data->setIsCanResetStartTime(true);
}

// Goes through the daily state field by field, so a new daily field needs its own line here to
// start afresh.
void DailyTaskManager::resetDailyState() {
    GameData* data = SingletonT<GameData>::getInstance();

    SingletonT<SignInManager>::getInstance()->initToday();

    data->setTodayIsFirstLotter(true);
    data->setHasBeenWatchVideo(true);
    data->setFreeSpin(true);
    data->resetShopWatchADCount();
    data->setIsGetVipDailyReward(false);
    data->setSignInCount();

    data->resetDailyTaskComplete();
    data->setTitanDebrisCount(1);  // one free common box a day

    for (int k = 0; k < kTaskCount; ++k) data->setDailyNumManager(k, 0);
    // Has to follow the loop, which zeroes the login counter too; the start that rolls the day
    // over counts as its login.
    data->setDailyNumManager(static_cast<int>(DailyTaskType::Login), 1);

    data->resetAccDailyTaskReward();
    data->resetDailyTaskExp();
    data->resetOnlineIndexAndTime();
    data->resetArenaTicketCount();
    data->resetChallengeTicketCount();
    data->setArenaTotalScore(0);
    data->setChallengeTotalHurt(0);
    data->setIsPostChallenge(false);
    data->setIsPostArena(false);

    // Without a subscription the flag keeps its value.
    if (data->isSubscribe) data->setIsGetSubcribeReward(false);

    data->setArenaRankReward(true);
    data->setChallengeRankReward(true);
    data->setIsPopSubscribeUI(false);
    data->resetNormalFailCount(true);

    // Seven-day gift: left alone for a player who got its plane elsewhere and never started it.
    const int days = data->sevenDay;
    // With the plane owned and days at 0 the gift is skipped; owned with days at 3 it goes on.
    // Days up to 6 reopen signing and show the red dot, 7 goes to setSevenDayCount, and 8 or more
    // changes nothing.
    if (!(data->planeunclockstatus.test(kPlaneOfSevenDayGift) && days < 1)) {
        if (days <= 6) {
            data->setIsSevenDaySignToday(false);
            data->setShowSevenDayRed(true);
        } else if (days == 7) {
            data->setSevenDayCount();
        }
    }

    data->resetMianRewardCount();
    data->resetPopFire3Count(true);
    data->resetPopPLaneCount(true);
}
