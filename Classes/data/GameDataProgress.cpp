// Level progress, best scores, stars, tutorials and the defeat counters.
#include "data/CappedSum.h"
#include "data/GameData.h"
#include "data/SavedKeys.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

// Guards the setters. Levels count from 1 and difficulties from 0; a pair outside the table is
// logged with the caller's name and refused, so level - 1 can safely index the arrays.
bool validNormal(int level, int difficulty, const char* what) {
    if (level >= 1 && level <= GameData::kNormalLevelCount && difficulty >= 0 &&
        difficulty < GameData::kDifficultyCount)
        return true;
    ENG_LOGW("GameData: %s: level %d difficulty %d is outside the level table", what, level, difficulty);
    return false;
}

bool validBoss(int level, int difficulty, const char* what) {
    if (level >= 1 && level <= GameData::kBossLevelCount && difficulty >= 0 &&
        difficulty < GameData::kDifficultyCount)
        return true;
    ENG_LOGW("GameData: %s: boss level %d difficulty %d is outside the boss table", what, level, difficulty);
    return false;
}

// Same bounds as validNormal but without the log line, for getters that answer 0 or false when the
// pair is outside the table.
bool inNormal(int level, int difficulty) {
    return level >= 1 && level <= GameData::kNormalLevelCount && difficulty >= 0 &&
           difficulty < GameData::kDifficultyCount;
}

bool inBoss(int level, int difficulty) {
    return level >= 1 && level <= GameData::kBossLevelCount && difficulty >= 0 &&
           difficulty < GameData::kDifficultyCount;
}

// Only exactly 100 gives 3 stars; 80 gives 2, 79 and 50 give 1, and 49 gives 0.
int starsFor(int percent) {
    if (percent == 100) return 3;
    if (percent > 79) return 2;
    if (percent > 49) return 1;
    return 0;
}

}  // namespace

void GameData::setCurTopLevel(int level) {
    put(gdkeys::normalTopLevel, level);
}

void GameData::setIsPassLevelMode(int level, int difficulty) {
    if (!validNormal(level, difficulty, "setIsPassLevelMode")) return;
    setBit(gdkeys::ispassmode(level - 1), difficulty);
}

bool GameData::isUnluckTwoLevelMode(int level, int difficulty) const {
    // The argument is one above the bit looked at: 1 tests bit 0, while 0 becomes -1, fails the
    // range check and answers false.
    if (!inNormal(level, difficulty - 1)) return false;
    return ispassmode[level - 1].test(difficulty - 1);
}

void GameData::setLevelBestScore(int level, int difficulty, int score) {
    if (!validNormal(level, difficulty, "setLevelBestScore")) return;
    // An equal or lower score returns before the put, so the stored best can only rise here.
    if (score <= levelBestScore[level - 1][difficulty]) return;
    put(gdkeys::levelBestScore(level - 1, difficulty), score);
}

int GameData::getLevelBestScore(int level, int difficulty) const {
    return inNormal(level, difficulty) ? levelBestScore[level - 1][difficulty] : 0;
}

// What is kept for each level and difficulty is the star count from starsFor, not the percent
// itself, and getLevelKillPercent returns those stars.
void GameData::setLevelKillPercent(int level, int difficulty, int percent) {
    if (!validNormal(level, difficulty, "setLevelKillPercent")) return;
    const int stars = starsFor(percent);
    // Set on every accepted run, even one that does not beat the stored best.
    runStars = stars;
    // The level's stars, the star total and the wingman they unlock land together.
    eng::UserDefault::Batch batch;
    // Every sixth level is a boss stage and never counts towards the star total.
    const bool counts = level % 6 != 0;
    // A reference, so after the put it reads as the new stars. The total first loses the old
    // stars, then gains the current ones: with a total of 10, 1 star held and 85 percent reached,
    // it goes to 9 and then to 11. A run that is no better takes out and puts back the same
    // number.
    int& best = levelKillPercent[level - 1][difficulty];
    if (counts) normalStarCount = saved::addCapped(normalStarCount, -best);
    if (stars > best) put(gdkeys::levelKillPercent(level - 1, difficulty), stars);
    if (counts) add(gdkeys::normalStarCount, best);
    auto* wingmen = SingletonT<WingmanManager>::getInstance();
    // The first star that counts unlocks wingman 0; testing its bit keeps later runs from
    // unlocking it again.
    if (normalStarCount > 0 && !wingmen->leftUnlocked.test(0)) wingmen->setWingmanUnclock(0);
}

int GameData::getLevelKillPercent(int level, int difficulty) const {
    return inNormal(level, difficulty) ? levelKillPercent[level - 1][difficulty] : 0;
}

void GameData::setFindBossIndex(int level) {
    put(gdkeys::findbossindex, level);
}

void GameData::setIsPassBossMode(int level, int difficulty) {
    if (!validBoss(level, difficulty, "setIsPassBossMode")) return;
    setBit(gdkeys::passbossmode(level - 1), difficulty);
}

void GameData::setBossBestScore(int level, int difficulty, int score) {
    if (!validBoss(level, difficulty, "setBossBestScore")) return;
    if (score <= bossBestScore[level - 1][difficulty]) return;
    put(gdkeys::bossBestScore(level - 1, difficulty), score);
}

int GameData::getBossBestScore(int level, int difficulty) const {
    return inBoss(level, difficulty) ? bossBestScore[level - 1][difficulty] : 0;
}

void GameData::setEndlessBestScore(int score) {
    if (score <= endlessBestScore) return;
    put(gdkeys::endlessBestScore, score);
}

void GameData::setIsLevelTeached(int n) {
    if (n < 1 || n > kTutorialCount) {
        ENG_LOGW("GameData: tutorial %d is outside 1-%d; not marked", n, kTutorialCount);
        return;
    }
    // Tutorials count from 1 and bits from 0, so tutorial 1 is bit 0.
    setBit(gdkeys::propteachlevel, n - 1);
}

bool GameData::getIsLevelTeached(int n) const {
    if (n < 1 || n > kTutorialCount) return false;
    return propteachlevel.test(n - 1);
}

void GameData::setNormalFailCount() {
    add(gdkeys::normalFailCount, 1);
}

void GameData::resetNormalFailCount(bool toZero) {
    // Starting from -1 makes the next setNormalFailCount land on 0 instead of 1, so one more
    // defeat is needed to reach a given count.
    put(gdkeys::normalFailCount, toZero ? 0 : -1);
}

void GameData::setPopFire3Count() {
    add(gdkeys::popFire3Count, 1);
}

void GameData::resetPopFire3Count(bool toZero) {
    put(gdkeys::popFire3Count, toZero ? 0 : -1);
}

void GameData::setPopPlaneCount() {
    add(gdkeys::popPlaneCount, 1);
}

void GameData::resetPopPLaneCount(bool toZero) {
    put(gdkeys::popPlaneCount, toZero ? 0 : -1);
}
