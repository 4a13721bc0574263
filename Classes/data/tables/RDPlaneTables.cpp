/*
 * Loads the plane and wingman catalogues together with their growth and skill tables. Each init
 * ties column numbers to named fields, and the getters hand out single fields by row; a column
 * moved in the sheet therefore has to be changed only in the matching init. Base values and growth
 * values are returned separately and unscaled, so combining them with a level is left to the
 * callers. The plane table is the one here that also reads links, which become its skill map.
 */
#include "data/tables/RDPlaneTables.h"

namespace zelmo {
using namespace rd;

bool RDAirIDData::init() {
    constexpr auto T = GameDataTypeId::Air;
    // Columns 9 and 14 are not read, so the numbers below jump from 8 to 10 and from 13 to 15.
    // Keep those gaps when adding a field, or the later fields would take their neighbour's cells.
    fillRows<AirData>(T, rows_, [](int r, AirData& d) {
        d.groupId = cellInt(T, r, 0);
        d.planeName = cellText(T, r, 1);
        d.planeImage = cellPicture(T, r, 2);
        d.unlockType = cellInt(T, r, 3);
        d.unlockValue = cellInt(T, r, 4);
        d.needGold = cellInt(T, r, 5);
        d.needDiamond = cellInt(T, r, 6);
        d.upgrateGold = cellInt(T, r, 7);
        d.upgrateDiamond = cellInt(T, r, 8);
        d.upgrateMaxLevel = cellInt(T, r, 10);
        d.upgratePercent = cellInt(T, r, 11);
        d.planeDescribe = cellText(T, r, 12);
        d.starsNum = cellInt(T, r, 13);
        d.luckPlaneImage = cellPicture(T, r, 15);
        // A separate id held in a cell; it need not equal the row number that the getters take.
        d.planeRealId = cellInt(T, r, 16);
        d.showRealIndex = cellInt(T, r, 17);
        // Links of every table count; a later link to the same row wins.
        for (const LinkRecord& l : links(T, r)) d.skillMap[l.row] = l.value1;
    });
    return true;
}

int RDAirIDData::getGroupID(int row) {
    return rows_.at(row).groupId;
}
std::string RDAirIDData::getPlaneName(int row) {
    return rows_.at(row).planeName;
}
AnimationID RDAirIDData::getPlaneImage(int row) {
    return rows_.at(row).planeImage;
}
int RDAirIDData::getUnlockType(int row) {
    return rows_.at(row).unlockType;
}
int RDAirIDData::getUnlockValue(int row) {
    return rows_.at(row).unlockValue;
}
int RDAirIDData::getNeedGold(int row) {
    return rows_.at(row).needGold;
}
int RDAirIDData::getNeedDiamond(int row) {
    return rows_.at(row).needDiamond;
}
int RDAirIDData::getUpgrateGold(int row) {
    return rows_.at(row).upgrateGold;
}
int RDAirIDData::getUpgrateDiamond(int row) {
    return rows_.at(row).upgrateDiamond;
}
// Hands out the limit only; nothing in this class compares a level with it, so the caller has to
// stop at the maximum.
int RDAirIDData::getUpgrateMaxLevel(int row) {
    return rows_.at(row).upgrateMaxLevel;
}
int RDAirIDData::getUpgratePercent(int row) {
    return rows_.at(row).upgratePercent;
}
std::string RDAirIDData::getPlaneDescribe(int row) {
    return rows_.at(row).planeDescribe;
}
int RDAirIDData::getStarsNum(int row) {
    return rows_.at(row).starsNum;
}
AnimationID RDAirIDData::getLuckPlaneImage(int row) {
    return rows_.at(row).luckPlaneImage;
}
int RDAirIDData::getPlaneRealID(int row) {
    return rows_.at(row).planeRealId;
}
int RDAirIDData::getShowRealIndex(int row) {
    return rows_.at(row).showRealIndex;
}
// Keys are linked row numbers without their table, so links to row 2 of two different tables share
// one entry. The map is a copy sorted by row; use find on it, because operator[] would add a 0 for
// a missing skill.
std::map<int, int> RDAirIDData::getSkillMap(int row) {
    return rows_.at(row).skillMap;
}

bool RDAirGrowUpData::init() {
    constexpr auto T = GameDataTypeId::AirGrowUp;
    fillRows<AirLevelData>(T, rows_, [](int r, AirLevelData& d) {
        // Gold and diamond needs sit side by side in columns 0 and 1. Column 2 is not read, and
        // the description comes from column 3.
        d.goldNeedPer = cellInt(T, r, 0);
        d.diamondNeedPer = cellInt(T, r, 1);
        d.description = cellText(T, r, 3);
    });
    return true;
}

int RDAirGrowUpData::getGoldNeedPer(int row) {
    return rows_.at(row).goldNeedPer;
}
int RDAirGrowUpData::getDiamondNeedPer(int row) {
    return rows_.at(row).diamondNeedPer;
}
std::string RDAirGrowUpData::getDescription(int row) {
    return rows_.at(row).description;
}

bool RDSpecialSkillIDData::init() {
    constexpr auto T = GameDataTypeId::SpecialSkill;
    fillRows<SpecialSkillData>(T, rows_, [](int r, SpecialSkillData& d) {
        // Columns 0, 5 and 6 are not read, which is why the last field jumps from column 4 to
        // column 7.
        d.description = cellText(T, r, 1);
        d.showIcon = cellPicture(T, r, 2);
        d.skillBasicValue = cellInt(T, r, 3);
        d.skillUpdatePer = cellInt(T, r, 4);
        d.basicNeedCount = cellInt(T, r, 7);
    });
    return true;
}

std::string RDSpecialSkillIDData::getDescription(int row) {
    return rows_.at(row).description;
}
AnimationID RDSpecialSkillIDData::getShowIcon(int row) {
    return rows_.at(row).showIcon;
}
// Returns the base part alone; the growth part comes from getSkillUpdatePer for the same row, and
// no level is applied to either.
int RDSpecialSkillIDData::getSkillBasicValue(int row) {
    return rows_.at(row).skillBasicValue;
}
int RDSpecialSkillIDData::getSkillUpdatePer(int row) {
    return rows_.at(row).skillUpdatePer;
}
int RDSpecialSkillIDData::getBasicNeedCount(int row) {
    return rows_.at(row).basicNeedCount;
}

bool RDAirAbilityGrowUpIDData::init() {
    constexpr auto T = GameDataTypeId::AirAbilityGrowUp;
    // One column is all this table supplies. The row is the only key, so choosing the right row
    // for a level is up to the caller.
    fillRows<AirAbilityGrowUpData>(T, rows_,
                                   [](int r, AirAbilityGrowUpData& d) { d.needPer = cellInt(T, r, 0); });
    return true;
}

int RDAirAbilityGrowUpIDData::getNeedPer(int row) {
    return rows_.at(row).needPer;
}

bool RDWingmanIDData::init() {
    constexpr auto T = GameDataTypeId::Wingman;
    // Columns 0 to 18 are read without a gap, one field each, so inserting a column in the sheet
    // shifts every field after it.
    fillRows<WingmanData>(T, rows_, [](int r, WingmanData& d) {
        d.groupId = cellInt(T, r, 0);
        d.wingmanName = cellText(T, r, 1);
        d.wingmanImage = cellPicture(T, r, 2);
        d.unlockType = cellInt(T, r, 3);
        d.unlockNeedCount = cellInt(T, r, 4);
        d.buyNeedGold = cellInt(T, r, 5);
        d.buyNeedDiamond = cellInt(T, r, 6);
        // Both list cells of this table shrink to one number, but from different positions: the
        // chip type is the entry at position 1 of column 7, the upgrade link the entry at position
        // 0 of column 9. The other entries are not stored, so a caller that needs them would need
        // a new field.
        d.upgrateChipType = cellListAt(T, r, 7, 1);
        d.upgrateChipCount = cellInt(T, r, 8);
        d.upgrateLink = cellListAt(T, r, 9, 0);
        d.upgrateMaxLevel = cellInt(T, r, 10);
        d.baseAttack = cellInt(T, r, 11);
        d.attackUp = cellInt(T, r, 12);
        // Speed and range are kept as the cell's text, unlike the attack values, so they cannot be
        // used in sums without converting them first.
        d.speedText = cellText(T, r, 13);
        d.rangeText = cellText(T, r, 14);
        // A second group id beside the one in column 0; the two are independent cells, and a
        // change to one does not carry over to the other.
        d.rightGroupId = cellInt(T, r, 15);
        d.luckWingmanImage = cellPicture(T, r, 16);
        d.rightWingmanImage = cellPicture(T, r, 17);
        d.wingmanStar = cellInt(T, r, 18);
    });
    return true;
}

int RDWingmanIDData::getGroupID(int row) {
    return rows_.at(row).groupId;
}
std::string RDWingmanIDData::getWingmanName(int row) {
    return rows_.at(row).wingmanName;
}
AnimationID RDWingmanIDData::getWingmanImage(int row) {
    return rows_.at(row).wingmanImage;
}
int RDWingmanIDData::getUnlockType(int row) {
    return rows_.at(row).unlockType;
}
int RDWingmanIDData::getUnlockNeedCount(int row) {
    return rows_.at(row).unlockNeedCount;
}
int RDWingmanIDData::getBuyNeedGold(int row) {
    return rows_.at(row).buyNeedGold;
}
int RDWingmanIDData::getBuyNeedDiamond(int row) {
    return rows_.at(row).buyNeedDiamond;
}
// Pairs with getUpgrateChipCount of the same row: this gives the kind of chip and the other the
// base number.
int RDWingmanIDData::getUpgrateChipType(int row) {
    return rows_.at(row).upgrateChipType;
}
int RDWingmanIDData::getUpgrateChipCount(int row) {
    return rows_.at(row).upgrateChipCount;
}
int RDWingmanIDData::getUpgrateLink(int row) {
    return rows_.at(row).upgrateLink;
}
int RDWingmanIDData::getUpgrateMaxLevel(int row) {
    return rows_.at(row).upgrateMaxLevel;
}
// The base and the increase are returned as two plain numbers. A caller that wants the attack at a
// level has to read both from the same row and combine them.
int RDWingmanIDData::getBaseAttack(int row) {
    return rows_.at(row).baseAttack;
}
int RDWingmanIDData::getAttackUp(int row) {
    return rows_.at(row).attackUp;
}
std::string RDWingmanIDData::getSpeedText(int row) {
    return rows_.at(row).speedText;
}
std::string RDWingmanIDData::getRangeText(int row) {
    return rows_.at(row).rangeText;
}
// Answers from column 15, not from column 0 as getGroupID does, so the two calls can differ for
// the same wingman.
int RDWingmanIDData::getRightGroudID(int row) {
    return rows_.at(row).rightGroupId;
}
AnimationID RDWingmanIDData::getLuckWingmanImage(int row) {
    return rows_.at(row).luckWingmanImage;
}
// The right-hand picture has its own column, 17, next to the ones behind getWingmanImage (2) and
// getLuckWingmanImage (16); none of them falls back to another here.
AnimationID RDWingmanIDData::getRightWingmanImage(int row) {
    return rows_.at(row).rightWingmanImage;
}
int RDWingmanIDData::getWingmanStar(int row) {
    return rows_.at(row).wingmanStar;
}

bool RDWingmanGrowUpData::init() {
    constexpr auto T = GameDataTypeId::WingmanGrowUp;
    // Like the ability growth table, it takes just column 0 of each row.
    fillRows<WingmanLevelData>(T, rows_,
                               [](int r, WingmanLevelData& d) { d.chipNeedPer = cellInt(T, r, 0); });
    return true;
}

// The factor is given as stored; the base chip count it belongs with is in the wingman table, so
// working out a cost needs both tables loaded.
int RDWingmanGrowUpData::getChipNeedPer(int row) {
    return rows_.at(row).chipNeedPer;
}

}  // namespace zelmo
