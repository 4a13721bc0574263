#include "data/GameData.h"

#include "data/RunDataManager.h"
#include "data/SavedKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

// ---- Lifecycle ----

GameData::GameData() {
    pendingRewards.max_load_factor(1.0f);
}

GameData::~GameData() = default;

int GameData::achievementGrades(int kind) const {
    auto* tables = SingletonT<zelmo::RunDataManager>::getInstance();
    const int grades = tables->getTable<zelmo::RDAchievementData>()->getEveryAchievementTypeGrade(kind);
    return grades > 0 ? grades : 0;
}

void GameData::loadAchievements() {
    auto& store = *eng::UserDefault::getInstance();
    achievementComplete.assign(kAchievementKindCount, {});
    achievementLevel.assign(kAchievementKindCount, 0);
    for (int k = 0; k < kAchievementKindCount; ++k) {
        const int grades = achievementGrades(k);
        auto& row = achievementComplete[k];
        row.resize(static_cast<std::size_t>(grades));
        for (int g = 0; g < grades; ++g) {
            row[g] = store.getIntegerForKey(gdkeys::achievementComplete.keyOf(k, g),
                                            gdkeys::achievementComplete.def);
            // Each collected grade moves the kind on, but the last grade stays current.
            if (row[g] == 1 && achievementLevel[k] + 1 < grades) ++achievementLevel[k];
        }
    }
}

void GameData::load() {
    auto& store = *eng::UserDefault::getInstance();
    gdkeys::forEachLoaded([&](const auto& entry) { saved::load(entry, store, *this); });

    // What the design tables shape: achievement grades, online stages, each plane's skills.
    loadAchievements();
    auto* tables = SingletonT<zelmo::RunDataManager>::getInstance();
    auto* online = tables->getTable<zelmo::RDOnlineData>();
    for (int i = 0; i < kOnlineStageCount; ++i) onlineStageTimes[i] = online->getCountDown(i);
    auto* air = tables->getTable<zelmo::RDAirIDData>();
    for (int p = 0; p < kPlaneCount; ++p) {
        specialSkillLevels[p].clear();
        for (const auto& entry : air->getSkillMap(p)) {
            const int level = store.getIntegerForKey(gdkeys::specialSkillLevels.keyOf(p, entry.first),
                                                     gdkeys::specialSkillLevels.def);
            if (level != 0) specialSkillLevels[p][entry.first] = level;
        }
    }

    // Run-time tables that start clean with every load.
    chosenProps.fill(false);
    tipId = 0;
    chargeFlags.fill(0);

    ENG_LOGI("=====");
}

// ---- Hand-over: battle display and pending rewards ----

void GameData::setCurWave(int wave) {
    curWave = wave;
    if (waveCallback) waveCallback(wave);
}

void GameData::setCurPowerWave(int level) {
    curPowerWave = level;
    if (powerCallback) powerCallback(level);
}

void GameData::setCurTempScore(int add) {
    curTempScore += add;
    if (scoreCallback) scoreCallback(curTempScore);
}

void GameData::setChangeMainMenu() {
    if (changeMainMenuCallback) changeMainMenuCallback();
}

void GameData::setChangeGameBomb() {
    if (bombCallback) bombCallback();
}

bool GameData::getPropType(int prop) const {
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
    pendingRewards.emplace(type, amount);
}

void GameData::setChargeFlag(int objectId) {
    if (objectId < 0 || objectId >= kChargeFlagCount) return;
    chargeFlags[objectId] = 1;
}

bool GameData::getChargeFlag(int objectId) const {
    if (objectId < 0 || objectId >= kChargeFlagCount) return false;
    return chargeFlags[objectId] != 0;
}

void GameData::clearChargeFlags() {
    chargeFlags.fill(0);
}
