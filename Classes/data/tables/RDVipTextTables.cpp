/*
 * Loads the VIP, text, name and map decoration tables, one init() per class, each through fillRows
 * with a small reader that copies cells into a record. The getters then read from RDRows and
 * return copies, so callers cannot alter the stored rows. A row the table lacks gives empty text,
 * zero numbers or empty containers and is counted as a miss on its first lookup.
 */
#include "data/tables/RDVipTextTables.h"

namespace zelmo {
using namespace rd;

bool RDVipIDData::init() {
    // Being constexpr, T can be used inside the captureless lambda; a runtime variable would have
    // to be captured.
    constexpr auto T = GameDataTypeId::Vip;
    fillRows<VipData>(T, rows_, [](int r, VipData& d) {
        d.needCount = cellInt(T, r, 1);
        d.showIcon = cellPicture(T, r, 2);
        // Goods links with second value 0 are daily, other goods links once; links to any
        // other table are bonuses keyed by VipBuff code. Later links overwrite.
        for (const LinkRecord& l : links(T, r)) {
            // The table type is tested first because value2 matters for goods links alone. A goods
            // link to row 4 with value1 100 sets dailyReward[4] to 100 when value2 is 0, and
            // onceReward[4] otherwise.
            if (l.type != kGoodsType)
                d.vipBuff[l.row] = l.value1;
            else if (l.value2 == 0)
                d.dailyReward[l.row] = l.value1;
            else
                d.onceReward[l.row] = l.value1;
        }
    });
    return true;
}

// Grade 1 is row 0. Asking for grade 0 means row -1, which gives a default record with a count of
// 0.
int RDVipIDData::getNeedCount(int row) {
    return rows_.at(row).needCount;
}
AnimationID RDVipIDData::getShowIcon(int row) {
    return rows_.at(row).showIcon;
}
std::map<int, int> RDVipIDData::getDailyReward(int row) {
    return rows_.at(row).dailyReward;
}
std::map<int, int> RDVipIDData::getOnceReward(int row) {
    return rows_.at(row).onceReward;
}
std::map<int, int> RDVipIDData::getVipBuff(int row) {
    return rows_.at(row).vipBuff;
}

bool RDVipBuffIDData::init() {
    constexpr auto T = GameDataTypeId::VipBuff;
    fillRows<VipBuffData>(T, rows_, [](int r, VipBuffData& d) { d.description = cellText(T, r, 0); });
    return true;
}

std::string RDVipBuffIDData::getDescription(int row) {
    return rows_.at(row).description;
}

bool RDFreeVipIDData::init() {
    constexpr auto T = GameDataTypeId::FreeVip;
    fillRows<FreeVipData>(T, rows_, [](int r, FreeVipData& d) {
        // Columns 0 and 1 describe the first reward, 2 and 3 the second, so the same index in
        // rewardType and rewardNum belongs to one reward. A short reference cell still takes its
        // place, as 0.
        d.rewardType = {cellListAt(T, r, 0, 1), cellListAt(T, r, 2, 1)};
        d.rewardNum = {cellInt(T, r, 1), cellInt(T, r, 3)};
        d.needLoginDays = cellInt(T, r, 4);
        d.vipGrade = cellInt(T, r, 5);
    });
    return true;
}

// Has two entries for a loaded row but is empty for an absent one, so check the size before
// indexing.
std::vector<int> RDFreeVipIDData::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
std::vector<int> RDFreeVipIDData::getRewardNum(int row) {
    return rows_.at(row).rewardNum;
}
int RDFreeVipIDData::getNeedLoginDays(int row) {
    return rows_.at(row).needLoginDays;
}
int RDFreeVipIDData::getVipGrade(int row) {
    return rows_.at(row).vipGrade;
}

bool RDTextIDData::init() {
    constexpr auto T = GameDataTypeId::Text;
    fillRows<TextData>(T, rows_, [](int r, TextData& d) { d.description = cellText(T, r, 0); });
    return true;
}

// An unknown id gives an empty string, not a null or an error.
std::string RDTextIDData::getDescription(int row) {
    return rows_.at(row).description;
}

bool RDParticleIDData::init() {
    constexpr auto T = GameDataTypeId::Particle;
    fillRows<ParticleData>(T, rows_, [](int r, ParticleData& d) { d.particleName = cellText(T, r, 0); });
    return true;
}

std::string RDParticleIDData::getParticleName(int row) {
    return rows_.at(row).particleName;
}

bool RDPopUIIDData::init() {
    constexpr auto T = GameDataTypeId::PopUi;
    fillRows<PopUIData>(T, rows_, [](int r, PopUIData& d) { d.popUIName = cellText(T, r, 0); });
    return true;
}

std::string RDPopUIIDData::getPopUIName(int row) {
    return rows_.at(row).popUIName;
}

bool RDTiledMapIDData::init() {
    constexpr auto T = GameDataTypeId::TiledMap;
    fillRows<TiledMapData>(T, rows_, [](int r, TiledMapData& d) {
        d.animation = cellPicture(T, r, 0);
        d.posX = cellInt(T, r, 1);
        d.posY = cellInt(T, r, 2);
    });
    return true;
}

AnimationID RDTiledMapIDData::getAnimation(int row) {
    return rows_.at(row).animation;
}
int RDTiledMapIDData::getPosX(int row) {
    return rows_.at(row).posX;
}
int RDTiledMapIDData::getPosY(int row) {
    return rows_.at(row).posY;
}

}  // namespace zelmo
