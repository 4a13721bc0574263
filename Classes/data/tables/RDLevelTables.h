#pragma once
// Design tables of what a battle contains: story levels, boss levels, endless stages, waves,
// the challenge and arena wave lists, boss kill scores and monster charge patterns.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "data/tables/RDDelegate.h"
#include "data/tables/RDTableSupport.h"

namespace zelmo {

struct NormalData {
    std::string headLine;
    std::string intr;
    int normalReward = 0;
    int hardReward = 0;
    int hellReward = 0;
    std::string normalWaveId;  // "/"-separated wave rows
    std::string hardWaveId;
    std::string hellWaveId;
    int normalBloodPer = 0;
    int hardBloodPer = 0;
    int hellBloodPer = 0;
    std::array<int, 3> firstRewardType{};  // by difficulty
    std::array<int, 3> firstRewardNum{};
    AnimationID unopenBossImage;
    AnimationID openBossImage;
};

class RDNormalData {
public:
    bool init();
    std::string getHeadLine(int row);
    std::string getIntr(int row);
    int getNormalReward(int row);
    int getHardReward(int row);
    int getHellReward(int row);
    std::vector<int> getNormalWaveID(int row);
    std::vector<int> getHardWaveID(int row);
    std::vector<int> getHellWaveID(int row);
    int getNormalBloodPer(int row);
    int getHardBloodPer(int row);
    int getHellBloodPer(int row);
    // mode 0 normal, 1 hard, 2 hell; any other mode answers 0.
    int getFirstRewardTypeByMode(int row, int mode);
    int getFirstRewardNumByMode(int row, int mode);
    AnimationID getUnopenBossImage(int row);
    AnimationID getOpenBossImage(int row);

private:
    RDRows<NormalData> rows_;
};

struct BossData {
    std::string normalBoss;  // "/"-separated wave rows
    std::string hardBoss;
    std::string hellBoss;
    AnimationID openBossImage;
    AnimationID unopenBossImage;
    std::vector<int> rewardNumVec;
    int bloodPer = 0;
    int needPassLevel = 0;
};

class RDBosssData {
public:
    bool init();
    std::vector<int> getNormalBoss(int row);
    std::vector<int> getHardBoss(int row);
    std::vector<int> getHellBoss(int row);
    AnimationID getOpenBossImage(int row);
    AnimationID getUnopenBossImage(int row);
    std::vector<int> getRewardNumVec(int row);
    int getBloodPer(int row);
    int getNeedPassLevel(int row);

private:
    RDRows<BossData> rows_;
};

struct EndlessLevel {
    int scendRange = 0;
    std::string normalWaveId;
};

class RDEndlessData {
public:
    bool init();
    int getScendRange(int row);
    std::vector<int> getNormalWaveID(int row);

private:
    RDRows<EndlessLevel> rows_;
};

struct WaveData {
    int id = 0;
    int posY = 0;
    int bloodPer = 0;
};

class RDWaveData {
public:
    bool init();
    int getId(int row);
    int getPosY(int row);
    int getBloodPer(int row);

private:
    RDRows<WaveData> rows_;
};

struct ChallengArenaReward {
    std::string name;
    std::string sceneId;  // "/"-separated wave rows
};

class RDChallengArenaData {
public:
    bool init();
    std::vector<int> getChallengeSceneID();  // row 0
    std::vector<int> getArenaSceneID();      // row 1

private:
    RDRows<ChallengArenaReward> rows_;
};

struct EnemyDieScoreData {
    int enemyId = 0;
    int dieScore = 0;
};

class RDEnemyDieScoreIDData {
public:
    bool init();
    int getEnemyID(int row);
    int getDieScore(int row);

private:
    RDRows<EnemyDieScoreData> rows_;
};

// A charge pattern: [0] jump duration (s), [1] return duration (s), [2] repeat interval (s),
// [3] unused, [4] jump height.
struct ImpactData {
    std::array<float, 5> values{};
    float operator[](std::size_t i) const { return values[i]; }
};

class RDImpactData : public RDDelegate {
public:
    bool init() override;
    // The record at that position, or null outside the table. Lives as long as the store.
    const ImpactData* getImapctByIndex(int index) const;
    std::size_t size() const { return records_.size(); }

private:
    std::vector<ImpactData> records_;
};

}  // namespace zelmo
