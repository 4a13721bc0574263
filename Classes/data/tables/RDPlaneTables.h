/*
 * Keeps design-table rows in memory and hands out one field at a time by row number. Each record
 * struct is paired with a class that stores its records in an RDRows, where the row's position is
 * the key. init() is meant to run before the getters, because RDRows answers a row it does not
 * hold with a default record instead of failing. getBasePercent stands apart: it ignores its
 * argument and returns 5 for whatever row is asked.
 */
#pragma once
// Design tables of what the player flies: planes, plane level costs, special skills and their
// level costs, wingmen and wingman level costs.
#include <map>
#include <string>

#include "data/tables/RDTableSupport.h"

namespace zelmo {

// The initialisers double as the answer for a row the table lacks, since RDRows hands out a
// default record there. A needGold of 0 can therefore mean a zero cell or an absent row.
struct AirData {
    int groupId = 0;
    std::string planeName;
    AnimationID planeImage;
    int unlockType = 0;
    int unlockValue = 0;
    int needGold = 0;
    int needDiamond = 0;
    int upgrateGold = 0;
    int upgrateDiamond = 0;
    int upgrateMaxLevel = 0;
    int upgratePercent = 0;
    std::string planeDescribe;
    int starsNum = 0;
    AnimationID luckPlaneImage;
    int planeRealId = 0;
    int showRealIndex = 0;
    std::map<int, int> skillMap;  // special-skill row -> first value of the link
};

class RDAirIDData {
public:
    bool init();
    // The row getters are not const because RDRows::at may insert a record during a lookup.
    // Through a const reference to the table, getBasePercent is the one call that compiles.
    int getGroupID(int row);
    std::string getPlaneName(int row);
    AnimationID getPlaneImage(int row);
    int getUnlockType(int row);
    int getUnlockValue(int row);
    int getNeedGold(int row);
    int getNeedDiamond(int row);
    int getUpgrateGold(int row);
    int getUpgrateDiamond(int row);
    int getUpgrateMaxLevel(int row);
    int getUpgratePercent(int row);
    std::string getPlaneDescribe(int row);
    int getStarsNum(int row);
    AnimationID getLuckPlaneImage(int row);
    int getPlaneRealID(int row);
    int getShowRealIndex(int row);
    // Returned by value, so a caller may change or keep the map without touching the table.
    std::map<int, int> getSkillMap(int row);
    // Attack base percent of every plane.
    int getBasePercent(int row) const { return 5; }

private:
    // Backed by a std::map, so a negative or too large row is no out-of-bounds access, but asking
    // for it adds a record. After a lookup of row 8 in a table of 8 rows, size() reports 9.
    RDRows<AirData> rows_;
};

struct AirLevelData {
    int goldNeedPer = 0;
    int diamondNeedPer = 0;
    std::string description;
};

class RDAirGrowUpData {
public:
    bool init();
    int getGoldNeedPer(int row);
    int getDiamondNeedPer(int row);
    std::string getDescription(int row);

private:
    RDRows<AirLevelData> rows_;
};

struct SpecialSkillData {
    std::string description;
    AnimationID showIcon;
    int skillBasicValue = 0;
    int skillUpdatePer = 0;
    int basicNeedCount = 0;
};

class RDSpecialSkillIDData {
public:
    bool init();
    std::string getDescription(int row);
    AnimationID getShowIcon(int row);
    int getSkillBasicValue(int row);
    int getSkillUpdatePer(int row);
    int getBasicNeedCount(int row);

private:
    RDRows<SpecialSkillData> rows_;
};

struct AirAbilityGrowUpData {
    int needPer = 0;
};

class RDAirAbilityGrowUpIDData {
public:
    bool init();
    int getNeedPer(int row);

private:
    RDRows<AirAbilityGrowUpData> rows_;
};

struct WingmanData {
    int groupId = 0;
    std::string wingmanName;
    AnimationID wingmanImage;
    int unlockType = 0;
    int unlockNeedCount = 0;
    int buyNeedGold = 0;
    int buyNeedDiamond = 0;
    int upgrateChipType = 0;
    int upgrateChipCount = 0;
    int upgrateLink = 0;
    int upgrateMaxLevel = 0;
    int baseAttack = 0;
    int attackUp = 0;
    // Held as text, unlike the attack numbers, so any arithmetic on it needs parsing first.
    std::string speedText;
    std::string rangeText;
    int rightGroupId = 0;
    AnimationID luckWingmanImage;
    AnimationID rightWingmanImage;
    int wingmanStar = 0;
};

class RDWingmanIDData {
public:
    bool init();
    int getGroupID(int row);
    std::string getWingmanName(int row);
    AnimationID getWingmanImage(int row);
    int getUnlockType(int row);
    int getUnlockNeedCount(int row);
    int getBuyNeedGold(int row);
    int getBuyNeedDiamond(int row);
    int getUpgrateChipType(int row);
    int getUpgrateChipCount(int row);
    int getUpgrateLink(int row);
    int getUpgrateMaxLevel(int row);
    int getBaseAttack(int row);
    int getAttackUp(int row);
    std::string getSpeedText(int row);
    std::string getRangeText(int row);
    int getRightGroudID(int row);
    AnimationID getLuckWingmanImage(int row);
    AnimationID getRightWingmanImage(int row);
    int getWingmanStar(int row);

private:
    RDRows<WingmanData> rows_;
};

struct WingmanLevelData {
    int chipNeedPer = 0;
};

class RDWingmanGrowUpData {
public:
    bool init();
    int getChipNeedPer(int row);

private:
    RDRows<WingmanLevelData> rows_;
};

}  // namespace zelmo
