/*
 * Chooses and starts the waves of a battle in its five modes. load fills the level lists from the
 * tables; beginWave clears the counters, sets the state for the mode and calls nextWave, which
 * starts one wave per call. There the state looks up the current level by its index, a wave list
 * is chosen, and its next entry, a row of the wave table, gives the scene and start row for the
 * stage. A mode's counter is the number of waves started, so it is both the index of the next
 * entry and the number of the wave in play, which the display and the hit-point factor read.
 */
#include "battle/DungeonManager.h"

#include <cstdio>

#include "battle/BattleMode.h"
#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "battle/Scene.h"
#include "common/BattleTrace.h"
#include "data/DailyTaskType.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/ZelmoTools.h"
#include "data/tables/GameDataTypeId.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shell/StartupConfig.h"
#include "shell/abManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

template <typename T>
T* table() {
    return SingletonT<RunDataManager>::getInstance()->getTable<T>();
}

int rowCount(GameDataTypeId type) {
    return SingletonT<EditorDataManager>::getInstance()->getDataCountByType(static_cast<int>(type));
}

GameData* data() {
    return SingletonT<GameData>::getInstance();
}
DungeonManager* manager() {
    return SingletonT<DungeonManager>::getInstance();
}
BattleMode mode() {
    return static_cast<BattleMode>(data()->battleMode);
}

template <typename Record>
Record* at(std::vector<Record>& list, int index) {
    // Null for an index outside the list. The pointer goes into the vector and is lost when the
    // list is loaded again.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[size_t(index)] : nullptr;
}

// One record per row of a table type, in row order.
template <typename Record>
void loadRows(std::vector<Record>& records, GameDataTypeId type) {
    // A negative row count is taken as an empty list.
    records.assign(size_t(std::max(0, rowCount(type))), Record());
    for (size_t row = 0; row < records.size(); ++row) records[row].load(static_cast<int>(row));
}

// The scene and start row of a wave-table row.
template <typename Record>
void loadWave(Record& record, int waveRow) {
    RDWaveData* waves = table<RDWaveData>();
    // waveRow is a row of the wave table, not a scene id; the scene id is what that row holds.
    record.sceneId = waves->getId(waveRow);
    record.startRow = waves->getPosY(waveRow);
}

// Sets the label of `form` named `label` when both are there; true when it was.
bool showOn(UIBase* form, const char* label, const std::string& text) {
    auto* target = form ? dynamic_cast<UILabelBase*>(form->findChildByName(label)) : nullptr;
    if (target) target->setString(text);
    return target != nullptr;
}

}  // namespace

// The row equals the level's index in the list. The scene and start row come later, through
// loadWaveD, when a wave is started.
void DungeonM::load(int row) {
    RDNormalData* t = table<RDNormalData>();
    headline = t->getHeadLine(row);
    intro = t->getIntr(row);
    normalWaves = t->getNormalWaveID(row);
    hardWaves = t->getHardWaveID(row);
    hellWaves = t->getHellWaveID(row);
}
void DungeonM::loadWaveD(int waveRow) {
    loadWave(*this, waveRow);
}

void NormalDungeonM::load() {
    loadRows(levels, GameDataTypeId::Normal);
}
DungeonM* NormalDungeonM::getNormalLevel(int index) {
    return at(levels, index);
}

void BossM::load(int row) {
    RDBosssData* t = table<RDBosssData>();
    normalWaves = t->getNormalBoss(row);
    hardWaves = t->getHardBoss(row);
    hellWaves = t->getHellBoss(row);
}
void BossM::loadWaveD(int waveRow) {
    loadWave(*this, waveRow);
}

void BossDungeonM::load() {
    loadRows(levels, GameDataTypeId::Boss);
}
BossM* BossDungeonM::getBossLevel(int index) {
    return at(levels, index);
}

void EndlessWaveM::load(int row) {
    RDEndlessData* t = table<RDEndlessData>();
    range = t->getScendRange(row);
    waves = t->getNormalWaveID(row);
}
void EndlessWaveM::loadWaveD(int waveRow) {
    loadWave(*this, waveRow);
    // The percentage belongs to the wave, not the stage, so enemy strength in endless mode can
    // change with each pick.
    hpPercent = table<RDWaveData>()->getBloodPer(waveRow);
}

void EndlessDungeonM::load() {
    loadRows(stages, GameDataTypeId::Endless);
}
EndlessWaveM* EndlessDungeonM::getEndlessWave(int index) {
    // An index past the end gives the last stage, so an endless battle never runs out: with 4
    // stages, index 7 gives stage 3. Null comes only from an empty list.
    if (stages.empty()) return nullptr;
    return at(stages, index) ? &stages[size_t(index)] : &stages.back();
}

void SingleListM::loadWaveD(int waveRow) {
    loadWave(*this, waveRow);
}
void ChallengeM::load() {
    waves = table<RDChallengArenaData>()->getChallengeSceneID();
}
void ArenaM::load() {
    waves = table<RDChallengArenaData>()->getArenaSceneID();
}

void NormalState::execute() {
    DungeonManager* m = manager();
    // An index outside the list leaves null here, and nextWave then starts no wave.
    m->curNormalLevel = m->normalLevels.getNormalLevel(m->normalLevelIndex);
}
void BossState::execute() {
    DungeonManager* m = manager();
    m->curBossLevel = m->bossLevels.getBossLevel(m->bossLevelIndex);
}
void EndlessState::execute() {
    DungeonManager* m = manager();
    m->curEndlessStage = m->endlessStages.getEndlessWave(m->endlessRound);
}
void ChallengeState::execute() {
    DungeonManager* m = manager();
    m->curChallengeLevel = m->challengeLevels.getChallengeLevel(m->challengeLevelIndex);
}
void ArenaState::execute() {
    DungeonManager* m = manager();
    m->curArenaLevel = m->arenaLevels.getArenaLevel(m->arenaLevelIndex);
}

// Must run before beginWave, since the states hand out pointers into these lists. Loading again
// during a battle would leave the current level pointers dangling.
void DungeonManager::load() {
    normalLevels.load();
    bossLevels.load();
    endlessStages.load();
    challengeLevels.load();
    arenaLevels.load();
    ENG_LOGI("DungeonManager: %d story levels, %d boss levels, %d endless stages, 1 challenge, 1 arena",
             getNormalLevelCount(), getBossLevelCount(), getEndlessStageCount());
}

void DungeonManager::beginWave() {
    normalWaveCount = bossWaveCount = challengeWaveCount = arenaWaveCount = 0;
    startY = endlessRound = endlessWaveCount = 0;
    // No pick equals -1, so the first endless pick is free.
    endlessLastPick = -1;
    switch (mode()) {
        case BattleMode::Normal:
            state = std::make_shared<NormalState>(), curNormalLevel = nullptr;
            break;
        case BattleMode::Boss:
            state = std::make_shared<BossState>(), curBossLevel = nullptr;
            break;
        case BattleMode::Endless:
            state = std::make_shared<EndlessState>(), curEndlessStage = nullptr;
            break;
        case BattleMode::Challenge:
            state = std::make_shared<ChallengeState>(), curChallengeLevel = nullptr;
            break;
        case BattleMode::Arena:
            state = std::make_shared<ArenaState>(), curArenaLevel = nullptr;
            break;
        default:
            ENG_LOGW("DungeonManager: battle mode %d is none of 0 to 4; no wave starts", data()->battleMode);
            // Without a state, later calls of nextWave return at once.
            state.reset();
            return;
    }
    nextWave();
}

void DungeonManager::startStage(int sceneId, int startRow) {
    // Start row 0 puts the stage a full kStageHeight below zero, and each further row lifts it by
    // kRowHeight.
    startY = startRow * kRowHeight - kStageHeight;
    if (GameLayer* layer = GameLayer::getCurrent()) layer->replaceScene(sceneId);
}

template <typename Record>
bool DungeonManager::startWave(Record& record, const WaveList& waves, int& counter, bool clearCharges) {
    // A used-up list ends here with nothing changed. With 5 waves, counter 0 starts entry 0 and
    // becomes 1; at 5 the call returns false.
    if (counter < 0 || counter >= static_cast<int>(waves.size())) return false;
    record.loadWaveD(waves[size_t(counter)]);
    // Raised before the stage changes, so code that runs during the change already reads the new
    // wave's number.
    ++counter;
    if (clearCharges) data()->clearChargeFlags();
    startStage(record.sceneId, record.startRow);
    return true;
}

void DungeonManager::nextWave() {
    // Held for the call: the wave's stage change must not free the state that chose it.
    const std::shared_ptr<State> current = state;
    if (!current) return;
    current->execute();
    GameLayer* layer = GameLayer::getCurrent();
    // The plane is told on every call that has a state, even when no further wave starts below.
    if (layer && layer->getPlayer()) layer->getPlayer()->nextWava();
    bool started = false;
    switch (mode()) {
        case BattleMode::Normal:
            if (!curNormalLevel) break;
            // levelStartType decides between the lists: for difficulties 0 to 2 a value other than
            // 0 takes the hard waves, and 0 the normal ones. The choice is stored because
            // waveProgress and getEnemyTotalCount read it later.
            curNormalLevel->chosenWaves = data()->levelDifficulty >= 0 && data()->levelDifficulty <= 2 &&
                                                  abManager::getInstance()->levelStartType != 0
                                              ? curNormalLevel->hardWaves
                                              : curNormalLevel->normalWaves;
            started = startWave(*curNormalLevel, curNormalLevel->chosenWaves, normalWaveCount, true);
            break;
        case BattleMode::Boss:
            if (!curBossLevel) break;
            switch (data()->bossDifficulty) {
                case 0:
                    curBossLevel->chosenWaves = curBossLevel->normalWaves;
                    break;
                case 1:
                    curBossLevel->chosenWaves = curBossLevel->hardWaves;
                    break;
                case 2:
                    curBossLevel->chosenWaves = curBossLevel->hellWaves;
                    break;
                default:
                    // An unknown difficulty keeps the list chosen earlier.
                    break;
            }
            started = startWave(*curBossLevel, curBossLevel->chosenWaves, bossWaveCount, false);
            break;
        case BattleMode::Endless: {
            EndlessWaveM* stage = curEndlessStage;
            const int n = stage ? static_cast<int>(stage->waves.size()) : 0;
            if (n == 0) {
                ENG_LOGW("DungeonManager: endless stage %d has no waves; no wave starts", endlessRound);
                break;
            }
            // Picks again until the index differs from the last one: with 3 waves and a last pick
            // of 1, only 0 or 2 can come. A single wave skips the loop, which could not end
            // otherwise. After a change of stage the old index is still the one avoided, though it
            // now names another wave.
            int pick = Tools::nextValue(n);
            while (n != 1 && pick == endlessLastPick) pick = Tools::nextValue(n);
            endlessLastPick = pick;
            stage->loadWaveD(stage->waves[size_t(pick)]);
            ++endlessWaveCount;
            data()->clearChargeFlags();
            data()->setDailyNumManager(DailyTaskType::PlayEndless, 1);
            // The range is compared with all waves of the battle, not those of this stage. With
            // ranges 3 and 6, the third wave moves the round to 1 and the sixth to 2; the wave now
            // starting still belongs to the old stage.
            if (endlessWaveCount >= stage->range) ++endlessRound;
            startStage(stage->sceneId, stage->startRow);
            started = true;
            break;
        }
        case BattleMode::Challenge:
            if (curChallengeLevel)
                started = startWave(*curChallengeLevel, curChallengeLevel->waves, challengeWaveCount, false);
            break;
        case BattleMode::Arena:
            if (curArenaLevel)
                started = startWave(*curArenaLevel, curArenaLevel->waves, arenaWaveCount, false);
            break;
    }
    // Past the last wave, or without a level, the stage's position and the number shown stay as
    // they were.
    if (!started) return;
    layer = GameLayer::getCurrent();
    if (Scene* stage = layer ? layer->getScene() : nullptr) {
        const float screenHeight = eng::Director::getInstance()->getWinSize().height;
        // Uses startY before the tall-screen shift below, so the order matters. With screen height
        // 1600, design height 1280 and startY -200, the limit is 1400; on a tall screen startY
        // then becomes 120, which would have made the limit 1720.
        stage->setEnemyActiveBeginY(static_cast<int>(screenHeight + float(startY)));
        if (SingletonT<StartupConfig>::getInstance()->getResolutionType() == StartupConfig::Tall)
            startY = static_cast<int>(screenHeight - GlobleConfig::getInstance()->getDesignSize().height +
                                      float(startY));
        stage->setPositionY(float(startY));
        stage->resetActiveInfo();
    }
    int count = 0;
    switch (mode()) {
        case BattleMode::Normal:
            count = normalWaveCount;
            break;
        case BattleMode::Boss:
            count = bossWaveCount;
            break;
        case BattleMode::Endless:
            count = endlessWaveCount;
            break;
        case BattleMode::Challenge:
            count = challengeWaveCount;
            break;
        case BattleMode::Arena:
            count = arenaWaveCount;
            break;
    }
    battle_trace::line("wave " + std::to_string(count) + " scene " +
                       std::to_string(layer ? layer->getScenesM().sceneId : -1));
    showWaveNum();
}

// Boss and challenge battles report 0 and 0, as they show no wave number. Endless reports length
// 0, having no last wave.
void DungeonManager::waveProgress(int& count, int& length) const {
    count = length = 0;
    switch (mode()) {
        case BattleMode::Normal:
            count = normalWaveCount;
            if (curNormalLevel) length = static_cast<int>(curNormalLevel->chosenWaves.size());
            break;
        case BattleMode::Arena:
            count = arenaWaveCount;
            if (curArenaLevel) length = static_cast<int>(curArenaLevel->waves.size());
            break;
        case BattleMode::Endless:
            count = endlessWaveCount;
            break;
        default:
            break;
    }
}

void DungeonManager::showWaveNum() {
    const BattleMode m = mode();
    if (m != BattleMode::Normal && m != BattleMode::Arena && m != BattleMode::Endless) return;
    int count = 0, length = 0;
    waveProgress(count, length);
    if (m != BattleMode::Endless && count >= length) return;  // the closing wave
    // The total leaves out the closing wave: a list of 5 shows "1/4" to "4/4" and nothing for the
    // fifth.
    char text[32];
    if (m == BattleMode::Endless)
        std::snprintf(text, sizeof text, "%d", count);
    else
        std::snprintf(text, sizeof text, "%d/%d", count, length - 1);
    UIManager* ui = SingletonT<UIManager>::getInstance();
    if (UIBase* wave = ui->popUpFormByName("wave", false); wave && wave->findChildByName("tb1")) {
        // The current wave is stored only when the wave form has its label; the battle form below
        // is updated either way.
        data()->setCurWave(count);
        showOn(wave, "tb1", text);
    }
    showOn(ui->getFormByName<UIBase>("battle"), "tb7", text);
}

// The factor on enemy hit points for the current mode, where 1 leaves them unchanged. It depends
// on the wave counters, so it is right only once the wave has been counted.
float DungeonManager::getEnemyBloodPer() const {
    switch (mode()) {
        case BattleMode::Normal: {
            RDNormalData* t = table<RDNormalData>();
            int p = 0;
            switch (data()->levelDifficulty) {
                case 0:
                    p = t->getNormalBloodPer(normalLevelIndex);
                    break;
                case 1:
                    p = t->getHardBloodPer(normalLevelIndex);
                    break;
                case 2:
                    p = t->getHellBloodPer(normalLevelIndex);
                    break;
                default:
                    return 0.f;
            }
            // With a table value of 200 at level index 26, the first wave gives 2 * 0.25 = 0.5,
            // the second 0.8, the sixth the full 2.0 and the seventh 2.3. Indexes divisible by 6,
            // such as 30, keep 2.0 throughout.
            float factor = static_cast<float>(p) / 100.f;
            // Later levels grow stronger wave by wave: a quarter of the level's value in the first.
            if (normalLevelIndex >= 25 && normalLevelIndex % 6 != 0)
                factor = static_cast<float>(factor * ((normalWaveCount - 1) * 0.15 + 0.25));
            return factor;
        }
        case BattleMode::Boss: {
            const int p = table<RDBosssData>()->getBloodPer(bossLevelIndex);
            // A table value below 1 means no change: 150 gives 1.5, 0 gives 1.
            return p >= 1 ? static_cast<float>(p) / 100.f : 1.f;
        }
        case BattleMode::Endless:
            return curEndlessStage ? static_cast<float>(curEndlessStage->hpPercent) / 100.f : 0.f;
        default:
            return 1.f;
    }
}

// Counts the enemies of a story level over all its waves but the last. It needs the list that
// nextWave chose, so it gives 0 before the first wave, and also in other modes or for a list of
// one wave.
int DungeonManager::getEnemyTotalCount() {
    enemyTotal = 0;
    if (mode() != BattleMode::Normal || !curNormalLevel || curNormalLevel->chosenWaves.size() <= 1) return 0;
    SceneDataManager* objects = SingletonT<SceneDataManager>::getInstance();
    const WaveList& waves = curNormalLevel->chosenWaves;
    for (size_t w = 0; w + 1 < waves.size(); ++w) {
        // Mapped through the wave table, as nextWave does.
        ScenesM scenes(table<RDWaveData>()->getId(waves[w]));
        // Each scene's objects are counted before the next one is loaded, as all are read through
        // the same SceneDataManager.
        scenes.load(scenes.sceneId);
        for (int i = 0; i < objects->getObjectCount(); ++i) {
            using namespace stage_object;
            // An object counts when it carries the wave flag, its class has the enemy AI and its
            // kind is not 6.
            if (FlagEx::checkFlag(objects->getObjectBaseInfo(i, kFlags), kFlagInWave) &&
                objects->getObjectClassAIID(objects->getObjectBaseInfo(i, kClass)) == kAiEnemy &&
                objects->getObjectBaseInfo(i, kEnemyKind) != 6)
                ++enemyTotal;
        }
    }
    return enemyTotal;
}

}  // namespace zelmo
