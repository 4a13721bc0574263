/*
 * Measures lifetime totals against the level each achievement kind currently stands on. GameData
 * holds the counts, the level and the collected flag, while the achievement table holds the need,
 * text, icon and reward; the kind's number is the index into both and into totals. Getters that
 * read the table ask hasLevels first, so a kind without levels gets a fixed fallback instead of a
 * lookup.
 */
#include "data/AchievementManager.h"

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"

namespace {

zelmo::RDAchievementData* achievementTable() {
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDAchievementData>();
}

// The enum can carry a number outside its names through a cast, as in checkShowRedPoint, so the
// range is tested before the number is used as an index.
bool isKind(zelmo::AchievementRewardType kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < zelmo::kAchievementKindCount;
}

constexpr int kStartingPlanes = 3;  // planes 0, 1 and 2 are owned from the start

}  // namespace

bool AchievementManager::hasLevels(Kind kind) {
    return isKind(kind) && achievementTable()->getEveryAchievementTypeGrade(static_cast<int>(kind)) > 0;
}

std::vector<int> AchievementManager::getCurAchievementNumber() {
    const GameData* data = SingletonT<GameData>::getInstance();
    const WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();

    const int planes = static_cast<int>(data->planeunclockstatus.count());

    // The order of these pushes is the order of the enum, from BeatEnemy at 0 to ChangePlane at 9.
    // isCompleteWithType indexes totals by kind, so a count pushed out of place would be measured
    // against another kind's need.
    totals.clear();
    totals.push_back(data->accbeatenemycount);
    totals.push_back(data->accplayluckycount);
    totals.push_back(data->accOpenBoxCount);
    totals.push_back(data->accUsePower3Count);
    totals.push_back(data->accUsePower5Count);
    totals.push_back(data->accUsePower10Count);
    totals.push_back(data->accUseBombCount);
    // Five unlocked planes count as 5 - 3 = 2 here.
    totals.push_back(planes - kStartingPlanes);
    totals.push_back(static_cast<int>(wingmen->leftUnlocked.count()));
    totals.push_back(data->accChangePlaneCount);
    return totals;
}

int AchievementManager::getLevel(Kind kind) const {
    if (!isKind(kind)) return 0;
    return SingletonT<GameData>::getInstance()->getAchievementLevel(static_cast<int>(kind));
}

std::string AchievementManager::getAchievementDescribtion(Kind kind) const {
    if (!hasLevels(kind)) return {};
    return achievementTable()->getName(static_cast<int>(kind), getLevel(kind));
}

AnimationID AchievementManager::getAchievementShowIcon(Kind kind) const {
    if (!hasLevels(kind)) return {};
    return achievementTable()->getShowIcon(static_cast<int>(kind), getLevel(kind));
}

int AchievementManager::getNumberByThisTaskNeed(Kind kind) const {
    if (!hasLevels(kind)) return 0;
    return achievementTable()->getNeedNumber(static_cast<int>(kind), getLevel(kind));
}

RewardType AchievementManager::getAchievementRewardType(Kind kind) const {
    // Coin is also the answer for a kind without levels; getRewardNumber then gives 0, which tells
    // the two cases apart.
    if (!hasLevels(kind)) return RewardType::Coin;
    return static_cast<RewardType>(achievementTable()->getRewardType(static_cast<int>(kind), getLevel(kind)));
}

int AchievementManager::getRewardNumber(Kind kind) const {
    if (!hasLevels(kind)) return 0;
    return achievementTable()->getRewardNumber(static_cast<int>(kind), getLevel(kind));
}

AnimationID AchievementManager::getRewardImage(Kind kind) const {
    if (!hasLevels(kind)) return {};
    // The reward type's number doubles as the goods id in the goods table.
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDGoodsIDData>()->getGoodImage(
        static_cast<int>(getAchievementRewardType(kind)));
}

bool AchievementManager::isGetComlete(Kind kind) const {
    if (!hasLevels(kind)) return false;
    return SingletonT<GameData>::getInstance()->getAchievementComplete(static_cast<int>(kind));
}

bool AchievementManager::isCompleteWithType(Kind kind) {
    getCurAchievementNumber();
    // The kind is checked before anything is read for it; a kind without levels has nothing
    // to reach.
    if (!hasLevels(kind)) return false;
    // Reaching the need exactly is enough: a total of 100 against a need of 100 is true until the
    // level is collected.
    return totals[static_cast<int>(kind)] >= getNumberByThisTaskNeed(kind) && !isGetComlete(kind);
}

bool AchievementManager::checkShowRedPoint() {
    for (int k = 0; k < zelmo::kAchievementKindCount; ++k) {
        if (isCompleteWithType(static_cast<Kind>(k))) return true;
    }
    return false;
}

// The total is not compared with the need here, so isCompleteWithType has to be asked beforehand.
void AchievementManager::setComplete(Kind kind) {
    if (!hasLevels(kind)) {
        ENG_LOGE("AchievementManager: kind %d has no level to collect", static_cast<int>(kind));
        return;
    }
    SingletonT<GameData>::getInstance()->setAchievementComplete(static_cast<int>(kind));
}
