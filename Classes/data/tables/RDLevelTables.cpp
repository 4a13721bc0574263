/*
 * Loads what battles are built from: levels, bosses, endless stages, waves, scores and charge
 * patterns. Each init copies fixed columns into typed rows, which the getters read afterwards.
 * Wave lists stay as cell text in the row and are parsed anew whenever a getter is called. Charge
 * patterns take another path: they sit in a plain vector and are handed out by pointer, so their
 * lifetime depends on init not running again.
 */
#include "data/tables/RDLevelTables.h"

#include <cstdlib>

namespace zelmo {
using namespace rd;

bool RDNormalData::init() {
    constexpr auto T = GameDataTypeId::Normal;
    fillRows<NormalData>(T, rows_, [](int r, NormalData& d) {
        d.headLine = cellText(T, r, 0);
        d.intr = cellText(T, r, 1);
        d.normalReward = cellInt(T, r, 2);
        d.hardReward = cellInt(T, r, 3);
        d.hellReward = cellInt(T, r, 4);
        d.normalWaveId = cellText(T, r, 5);
        d.hardWaveId = cellText(T, r, 6);
        d.hellWaveId = cellText(T, r, 7);
        d.normalBloodPer = cellInt(T, r, 8);
        d.hardBloodPer = cellInt(T, r, 9);
        d.hellBloodPer = cellInt(T, r, 10);
        // Three type columns are followed by three count columns, so mode 2 reads its type from
        // column 13 and its count from column 16. The type cell is a list, of which the entry at
        // position 1 is kept.
        for (int mode = 0; mode < 3; ++mode) {
            d.firstRewardType[std::size_t(mode)] = cellListAt(T, r, 11 + mode, 1);
            d.firstRewardNum[std::size_t(mode)] = cellInt(T, r, 14 + mode);
        }
        // The unopened picture comes first here, in column 17; the boss table has the two the
        // other way round.
        d.unopenBossImage = cellPicture(T, r, 17);
        d.openBossImage = cellPicture(T, r, 18);
    });
    return true;
}

std::string RDNormalData::getHeadLine(int row) {
    return rows_.at(row).headLine;
}
std::string RDNormalData::getIntr(int row) {
    return rows_.at(row).intr;
}
int RDNormalData::getNormalReward(int row) {
    return rows_.at(row).normalReward;
}
int RDNormalData::getHardReward(int row) {
    return rows_.at(row).hardReward;
}
int RDNormalData::getHellReward(int row) {
    return rows_.at(row).hellReward;
}
// Each call parses the text and builds a new vector, so fetch the list once before a loop instead
// of calling this for each wave. The hard and hell getters work alike.
std::vector<int> RDNormalData::getNormalWaveID(int row) {
    return parseWaveIds(rows_.at(row).normalWaveId);
}
std::vector<int> RDNormalData::getHardWaveID(int row) {
    return parseWaveIds(rows_.at(row).hardWaveId);
}
std::vector<int> RDNormalData::getHellWaveID(int row) {
    return parseWaveIds(rows_.at(row).hellWaveId);
}
int RDNormalData::getNormalBloodPer(int row) {
    return rows_.at(row).normalBloodPer;
}
int RDNormalData::getHardBloodPer(int row) {
    return rows_.at(row).hardBloodPer;
}
int RDNormalData::getHellBloodPer(int row) {
    return rows_.at(row).hellBloodPer;
}

int RDNormalData::getFirstRewardTypeByMode(int row, int mode) {
    // The mode is tested before the row is looked up, so a wrong mode gives 0 whatever the row.
    // The limits must match the three entries of the array, which operator[] does not check.
    if (mode < 0 || mode > 2) return 0;
    return rows_.at(row).firstRewardType[std::size_t(mode)];
}

int RDNormalData::getFirstRewardNumByMode(int row, int mode) {
    // Has to accept the same modes as the type getter, since a prize is the pair of both answers.
    // A fourth mode would need both tests, both arrays and the column offsets in init changed.
    if (mode < 0 || mode > 2) return 0;
    return rows_.at(row).firstRewardNum[std::size_t(mode)];
}

AnimationID RDNormalData::getUnopenBossImage(int row) {
    return rows_.at(row).unopenBossImage;
}
AnimationID RDNormalData::getOpenBossImage(int row) {
    return rows_.at(row).openBossImage;
}

bool RDBosssData::init() {
    constexpr auto T = GameDataTypeId::Boss;
    fillRows<BossData>(T, rows_, [](int r, BossData& d) {
        // Columns 0 to 3 and column 7 are not read. The three wave texts follow the order normal,
        // hard, hell.
        d.normalBoss = cellText(T, r, 4);
        d.hardBoss = cellText(T, r, 5);
        d.hellBoss = cellText(T, r, 6);
        // Opened before unopened, the reverse of the story level table; copying lines between the
        // two inits would swap the pictures.
        d.openBossImage = cellPicture(T, r, 8);
        d.unopenBossImage = cellPicture(T, r, 9);
        d.bloodPer = cellInt(T, r, 10);
        d.needPassLevel = cellInt(T, r, 11);
        // There is no test of the linked table, unlike in the goods tables: every link adds its
        // value1, in link order. Only the amounts are kept, so the list cannot tell what is
        // awarded.
        for (const LinkRecord& l : links(T, r)) d.rewardNumVec.push_back(l.value1);
    });
    return true;
}

std::vector<int> RDBosssData::getNormalBoss(int row) {
    return parseWaveIds(rows_.at(row).normalBoss);
}
std::vector<int> RDBosssData::getHardBoss(int row) {
    return parseWaveIds(rows_.at(row).hardBoss);
}
std::vector<int> RDBosssData::getHellBoss(int row) {
    return parseWaveIds(rows_.at(row).hellBoss);
}
AnimationID RDBosssData::getOpenBossImage(int row) {
    return rows_.at(row).openBossImage;
}
AnimationID RDBosssData::getUnopenBossImage(int row) {
    return rows_.at(row).unopenBossImage;
}
std::vector<int> RDBosssData::getRewardNumVec(int row) {
    return rows_.at(row).rewardNumVec;
}
int RDBosssData::getBloodPer(int row) {
    return rows_.at(row).bloodPer;
}
int RDBosssData::getNeedPassLevel(int row) {
    return rows_.at(row).needPassLevel;
}

bool RDEndlessData::init() {
    constexpr auto T = GameDataTypeId::Endless;
    fillRows<EndlessLevel>(T, rows_, [](int r, EndlessLevel& d) {
        d.scendRange = cellInt(T, r, 0);
        d.normalWaveId = cellText(T, r, 1);
    });
    return true;
}

int RDEndlessData::getScendRange(int row) {
    return rows_.at(row).scendRange;
}
std::vector<int> RDEndlessData::getNormalWaveID(int row) {
    return parseWaveIds(rows_.at(row).normalWaveId);
}

bool RDWaveData::init() {
    constexpr auto T = GameDataTypeId::Wave;
    fillRows<WaveData>(T, rows_, [](int r, WaveData& d) {
        // The id is an ordinary cell value; the getters are addressed by row number, and the two
        // need not be equal.
        d.id = cellInt(T, r, 0);
        d.posY = cellInt(T, r, 1);
        d.bloodPer = cellInt(T, r, 2);
    });
    return true;
}

int RDWaveData::getId(int row) {
    return rows_.at(row).id;
}
int RDWaveData::getPosY(int row) {
    return rows_.at(row).posY;
}
int RDWaveData::getBloodPer(int row) {
    return rows_.at(row).bloodPer;
}

bool RDChallengArenaData::init() {
    constexpr auto T = GameDataTypeId::ChallengArena;
    fillRows<ChallengArenaReward>(T, rows_, [](int r, ChallengArenaReward& d) {
        d.name = cellText(T, r, 0);
        d.sceneId = cellText(T, r, 1);
    });
    return true;
}

std::vector<int> RDChallengArenaData::getChallengeSceneID() {
    // The row numbers are fixed in code, here 0 for the challenge and 1 for the arena below.
    // Reordering the table would swap the two wave lists.
    return parseWaveIds(rows_.at(0).sceneId);
}
std::vector<int> RDChallengArenaData::getArenaSceneID() {
    return parseWaveIds(rows_.at(1).sceneId);
}

bool RDEnemyDieScoreIDData::init() {
    constexpr auto T = GameDataTypeId::EnemyDieScore;
    fillRows<EnemyDieScoreData>(T, rows_, [](int r, EnemyDieScoreData& d) {
        // Column 0 is not read. The enemy id is stored as data and is not the key, so finding the
        // score of an enemy means comparing getEnemyID row by row.
        d.enemyId = cellInt(T, r, 1);
        d.dieScore = cellInt(T, r, 2);
    });
    return true;
}

int RDEnemyDieScoreIDData::getEnemyID(int row) {
    return rows_.at(row).enemyId;
}
int RDEnemyDieScoreIDData::getDieScore(int row) {
    return rows_.at(row).dieScore;
}

bool RDImpactData::init() {
    constexpr auto T = GameDataTypeId::Impact;
    // Makes a second init replace the records instead of appending them again. It also invalidates
    // pointers that getImapctByIndex gave out before.
    records_.clear();
    const int n = rowCount(T);
    for (int r = 0; r < n; ++r) {
        ImpactData d;
        // The bound matches the five entries of ImpactData::values. atof gives 0 for text that
        // does not start with a number, so an empty cell reads as 0.
        for (int c = 0; c < 5; ++c)
            d.values[std::size_t(c)] = static_cast<float>(std::atof(cellText(T, r, c).c_str()));
        records_.push_back(d);
    }
    return true;
}

const ImpactData* RDImpactData::getImapctByIndex(int index) const {
    // Rejects both ends: with 4 records, -1 and 4 give null while 0 to 3 give a record. In an
    // empty table every index gives null, so callers must test the result.
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return nullptr;
    return &records_[std::size_t(index)];
}

}  // namespace zelmo
