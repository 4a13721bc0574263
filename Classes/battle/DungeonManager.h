#pragma once
// The level data of the five battle modes, built once at start-up from the design tables, the
// level chosen by the forms that start a battle, and the wave sequence of the running battle:
// the level script of wave scene 0 starts it (beginWave) and every cleared camera lock moves it
// on (nextWave). Also the enemy hit-point factor, the enemy count of a story level and the wave
// banner.
#include <memory>
#include <string>
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

// A wave list: rows of the wave table.
using WaveList = std::vector<int>;

// One story level.
struct DungeonM {
    std::string headline;
    std::string intro;
    WaveList normalWaves, hardWaves, hellWaves;
    WaveList chosenWaves;  // of the running battle
    int sceneId = 0;
    int startRow = 0;

    void load(int row);
    void loadWaveD(int waveRow);
};

struct NormalDungeonM {
    std::vector<DungeonM> levels;
    void load();
    DungeonM* getNormalLevel(int index);  // null outside the list
};

struct BossM {
    WaveList normalWaves, hardWaves, hellWaves;
    WaveList chosenWaves;
    int sceneId = 0;
    int startRow = 0;

    void load(int row);
    void loadWaveD(int waveRow);
};

struct BossDungeonM {
    std::vector<BossM> levels;
    void load();
    BossM* getBossLevel(int index);  // null outside the list
};

struct EndlessWaveM {
    int range = 0;
    WaveList waves;
    int sceneId = 0;
    int startRow = 0;
    int hpPercent = 0;

    void load(int row);
    void loadWaveD(int waveRow);
};

struct EndlessDungeonM {
    std::vector<EndlessWaveM> stages;
    void load();
    // The last stage for an index outside the list; null when there is none.
    EndlessWaveM* getEndlessWave(int index);
};

// The challenge (row 0 of its table) and the arena (row 1) have one wave list each.
struct SingleListM {
    WaveList waves;
    int sceneId = 0;
    int startRow = 0;

    void loadWaveD(int waveRow);
};
struct ChallengeM : SingleListM {
    void load();
};
struct ArenaM : SingleListM {
    void load();
};

// Exactly one record, at index 0.
template <typename M>
struct SingleListDungeonM {
    std::vector<M> levels;
    void load() {
        levels.assign(1, M());
        levels[0].load();
    }
    M* get(int index) { return index >= 0 && index < static_cast<int>(levels.size()) ? &levels[size_t(index)] : nullptr; }
};
struct ChallengeDungeonM : SingleListDungeonM<ChallengeM> {
    ChallengeM* getChallengeLevel(int index) { return get(index); }
};
struct ArenaDungeonM : SingleListDungeonM<ArenaM> {
    ArenaM* getArenaLevel(int index) { return get(index); }
};

// Selects the current record of its mode into the manager; made fresh by every beginWave.
class State {
public:
    virtual ~State() = default;
    virtual void execute() = 0;
};
class NormalState : public State {
public:
    void execute() override;
};
class BossState : public State {
public:
    void execute() override;
};
class EndlessState : public State {
public:
    void execute() override;
};
class ChallengeState : public State {
public:
    void execute() override;
};
class ArenaState : public State {
public:
    void execute() override;
};

class DungeonManager {
public:
    static constexpr int kStageHeight = 19200;
    static constexpr int kRowHeight = 32;

    static DungeonManager* getInstance() { return SingletonT<DungeonManager>::getInstance(); }

    // Builds the five lists: story, boss, endless, challenge, arena.
    void load();
    // Starts the wave sequence of the battle mode.
    void beginWave();
    // Starts the next wave of the mode; nothing when the list is over.
    void nextWave();
    void showWaveNum();
    // Story mode: the counted enemies of every wave but the closing one; 0 in other modes.
    // Loads scenes, so it is only for after the battle.
    int getEnemyTotalCount();
    float getEnemyBloodPer() const;

    int getNormalLevelCount() const { return static_cast<int>(normalLevels.levels.size()); }
    int getBossLevelCount() const { return static_cast<int>(bossLevels.levels.size()); }
    int getEndlessStageCount() const { return static_cast<int>(endlessStages.stages.size()); }

    NormalDungeonM normalLevels;
    BossDungeonM bossLevels;
    EndlessDungeonM endlessStages;
    ChallengeDungeonM challengeLevels;
    ArenaDungeonM arenaLevels;

    int startY = 0;  // stage y of the current wave
    int endlessRound = 0;
    int endlessWaveCount = 0;
    int endlessLastPick = -1;
    EndlessWaveM* curEndlessStage = nullptr;
    // Chosen story level (table row), -1 when none; written by the forms before a battle.
    int normalLevelIndex = -1;
    int normalWaveCount = 0;
    DungeonM* curNormalLevel = nullptr;
    // Chosen boss level (table row); written by the boss map.
    int bossLevelIndex = 0;
    int bossWaveCount = 0;
    BossM* curBossLevel = nullptr;
    int challengeLevelIndex = 0;
    int challengeWaveCount = 0;
    ChallengeM* curChallengeLevel = nullptr;
    int arenaLevelIndex = 0;
    int arenaWaveCount = 0;
    ArenaM* curArenaLevel = nullptr;
    int enemyTotal = 0;
    // What a level map does when next shown: 0 nothing, 1 reopen the kept level's panel, 2 the
    // next level's; the map sets it back to 0.
    int replayFlag = 0;
    std::shared_ptr<State> state;

private:
    // Starts wave `counter` of `waves` into `record`; false when the list is over.
    template <typename Record>
    bool startWave(Record& record, const WaveList& waves, int& counter, bool clearCharges);
    void startStage(int sceneId, int startRow);
    // The counter and the length of the running mode's list.
    void waveProgress(int& count, int& length) const;
};

}  // namespace zelmo
