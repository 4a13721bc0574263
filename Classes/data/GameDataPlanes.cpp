// Planes, props, boxes, medals and the derived plane queries.
#include <cstdio>

#include "common/BridgeTrack.h"
#include "data/CappedSum.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/GameDataKeys.h"
#include "data/GameDataLinks.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

// Changes plane, prop, box and medal state and answers queries derived from it. Most setters
// update the member and then save it under its own key, and counters grow through
// saved::addCapped. An owed reward waits in unclaimedRewardType and unclaimedRewardNum until
// grantUnclaimedReward passes it to ECOManager. The attack and upgrade hint queries combine plane
// levels with the run data tables.
bool validPlane(int plane, const char* what) {
    if (plane >= 0 && plane < GameData::kPlaneCount) return true;
    ENG_LOGW("GameData: %s: plane %d is outside 0-%d", what, plane, GameData::kPlaneCount - 1);
    return false;
}

constexpr int kTopUpgradeLevel = 24;  // level 25 is the last; nothing to buy beyond it

}  // namespace

void GameData::setPlaneUnclock(int plane) {
    if (!validPlane(plane, "setPlaneUnclock")) return;
    planeunclockstatus.set(plane);
    saveFlags("planeunclockstatus", planeunclockstatus);
    // The plane is captured by value because the posted work can run after this call has returned.
    gamedata_links::postToMainThread([plane] {
        char data[256];
        // The event counts planes from 1, so plane 0 is reported as 1.
        std::snprintf(data, sizeof data, "view,upgrade,plane,%d", plane + 1);
        callBridgeTrackEvent("unlocked_plane", data);
    });
}

void GameData::setPowerLevel(int plane) {
    if (!validPlane(plane, "setPowerLevel")) return;
    planepowerlevel[plane] = saved::addCapped(planepowerlevel[plane], 1);
    // The number follows the prefix directly, so plane 4 is saved under planepowerlevel4.
    saveInt(saved::key1(gdkeys::kPlanePowerLevel, plane), planepowerlevel[plane]);
}

void GameData::setLevelLimit() {
    planelevellimit = saved::addCapped(planelevellimit, 1);
    saveInt("planelevellimit", planelevellimit);
}

void GameData::setCurPlaneIndex(int plane) {
    keypalneIndex = plane;
    saveInt("keypalneIndex", plane);
}

void GameData::addPlaneShipCount(int pass, int amount) {
    // Indexed by pass counter, not by plane, so the limit is kPassCount and validPlane does not
    // apply.
    if (pass < 0 || pass >= kPassCount) {
        ENG_LOGW("GameData: pass counter %d is outside 0-%d; unchanged", pass, kPassCount - 1);
        return;
    }
    planeshipcount[pass] = saved::addCapped(planeshipcount[pass], amount);
    saveInt(saved::key1(gdkeys::kPlaneShipCount, pass), planeshipcount[pass]);
}

int GameData::getPropCount(int prop) const {
    switch (static_cast<PropType>(prop)) {
        case PropType::FireX3:
            return propFire3Count;
        case PropType::FireX5:
            return propFire5Count;
        case PropType::FireX10:
            return prop_Fire10Count;
        case PropType::Bomb:
            return propbombcount;
    }
    // A number that matches no PropType reaches this line and counts as an empty stock, without a
    // log entry.
    return 0;
}

// Adds the amount to the matching stock rather than replacing it. An unknown prop is logged and
// changes nothing.
void GameData::setPropCount(int prop, int amount) {
    switch (static_cast<PropType>(prop)) {
        case PropType::FireX3:
            addFire3Count(amount);
            return;
        case PropType::FireX5:
            addFire5Count(amount);
            return;
        case PropType::FireX10:
            addFire10Count(amount);
            return;
        case PropType::Bomb:
            addBombCount(amount);
            return;
    }
    ENG_LOGW("GameData: prop type %d is not a prop; stock unchanged", prop);
}

void GameData::addBombCount(int amount) {
    propbombcount = saved::addCapped(propbombcount, amount);
    saveInt("propbombcount", propbombcount);
}

void GameData::addFire3Count(int amount) {
    propFire3Count = saved::addCapped(propFire3Count, amount);
    saveInt("propFire3Count", propFire3Count);
}

void GameData::addFire5Count(int amount) {
    propFire5Count = saved::addCapped(propFire5Count, amount);
    saveInt("propFire5Count", propFire5Count);
}

void GameData::addFire10Count(int amount) {
    prop_Fire10Count = saved::addCapped(prop_Fire10Count, amount);
    saveInt("prop_Fire10Count", prop_Fire10Count);
}

void GameData::setTitanDebrisCount(int amount) {
    debriscount = saved::addCapped(debriscount, amount);
    saveInt("debriscount", debriscount);
}

void GameData::setNormalBoxCount(int amount) {
    normalboxcount = saved::addCapped(normalboxcount, amount);
    saveInt("normalboxcount", normalboxcount);
}

void GameData::setEpicBoxCount(int amount) {
    epicboxcount = saved::addCapped(epicboxcount, amount);
    saveInt("epicboxcount", epicboxcount);
}

void GameData::setNormalBoxTime(int64_t seconds) {
    normalboxtime = seconds;
    saveTime("normalboxtime", seconds);
}

// Records a reward to be handed out later. If 50 are owed and 20 arrive, the 50 are granted first,
// then the 20 are recorded. An amount of 0 clears the record without granting, which is what ends
// the mutual call with grantUnclaimedReward.
void GameData::setUnclaimedReward(int type, int amount) {
    eng::UserDefault::Batch batch;
    // Goods still owed are given, never overwritten.
    if (amount != 0) grantUnclaimedReward();
    unclaimedRewardType = type;
    unclaimedRewardNum = amount;
    saveInt("unclaimedRewardType", type);
    saveInt("unclaimedRewardNum", amount);
}

// Returns false when nothing is owed, so a second call in a row pays nothing.
bool GameData::grantUnclaimedReward() {
    if (unclaimedRewardNum == 0) return false;
    eng::UserDefault::Batch batch;
    // Must come before the clearing call, which overwrites the type and number read here.
    SingletonT<ECOManager>::getInstance()->plusEcoManager(unclaimedRewardType, unclaimedRewardNum);
    setUnclaimedReward(0, 0);
    return true;
}

// Gives the time since normalboxtime, not the time left, despite its name.
int GameData::getNormalBoxRemianTime() const {
    return saved::elapsed32(gamedata_links::nowSeconds(), normalboxtime);
}

void GameData::addMadelCount(int amount) {
    medalCount = saved::addCapped(medalCount, amount);
    saveInt("medalCount", medalCount);
    // Comes after the update so that whoever handles the event reads the new count.
    gamedata_links::fireRefresh("updateMadelUI");
}

// Takes n off the counter: 5 with an n of 1 becomes 4.
void GameData::setWatchVideoCount(int n) {
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    watchVideoCount = saved::addCapped(watchVideoCount, -int64_t{n});
    saveInt("watchVideoCount", watchVideoCount);
}

void GameData::setIsPopUnluckTip(int plane) {
    if (!validPlane(plane, "setIsPopUnluckTip")) return;
    popupUnluckPlane.set(plane);
    saveFlags("popupUnluckPlane", popupUnluckPlane);
}

void GameData::setIsBuyRight(bool bought) {
    isBuyRight = bought;
    saveBool("isBuyRight", bought);
}

int GameData::getPowerAttack(int plane, int attack) const {
    int level = 0;
    // A trial uses the fixed trial level for any plane and ignores the player's own level.
    if (planeTrial) {
        level = kTrialPlaneLevel;
    } else if (plane >= 0 && plane < kPlaneCount) {
        level = planepowerlevel[plane];
    }
    // Level 0 earns no bonus, not even the base percent. Outside a trial, a plane out of range
    // also ends here, before the table is asked about it.
    if (level == 0) return attack;
    auto* air = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDAirIDData>();
    const float base = static_cast<float>(air->getBasePercent(plane));
    const float upgrade = static_cast<float>(air->getUpgratePercent(plane));
    // Base is in hundredths and upgrade in ten-thousandths per level above 1. Base 50, upgrade
    // 2500 and level 3 give 0.5 + 0.25 * 2 + 1 = 2, so an attack of 100 becomes 200. The cast
    // below drops any fraction.
    const float factor = base / 100.0f + upgrade / 10000.0f * static_cast<float>(level - 1) + 1.0f;
    return static_cast<int>(static_cast<float>(attack) * factor);
}

// True as soon as one unlocked plane below the last level can be upgraded with either coins or
// jewels; the two balances are not combined.
bool GameData::isCanShowPoint() const {
    const auto* eco = SingletonT<ECOManager>::getInstance();
    auto* tables = SingletonT<zelmo::RunDataManager>::getInstance();
    auto* air = tables->getTable<zelmo::RDAirIDData>();
    auto* grow = tables->getTable<zelmo::RDAirGrowUpData>();
    for (int n = 0; n < kPlaneCount; ++n) {
        const int level = planepowerlevel[n];
        if (!planeunclockstatus.test(n) || level > kTopUpgradeLevel) continue;
        // Multiplies before dividing to keep the percent exact: 150 * 130 / 100 is 195, while
        // dividing first would give 150.
        const int coinPrice = air->getUpgrateGold(n) * grow->getGoldNeedPer(level) / 100;
        if (eco->coins >= coinPrice) return true;
        int jewelPrice = air->getUpgrateDiamond(n) * grow->getDiamondNeedPer(level) / 100;
        // Integer division can reach 0, as in 3 * 30 / 100. Without this minimum, a balance of 0
        // jewels would count as enough.
        if (jewelPrice < 1) jewelPrice = 1;
        if (eco->jewels >= jewelPrice) return true;
    }
    return false;
}

int GameData::getAddScoreBySkill(int /*plane*/, int score) const {
    return score;
}

void GameData::setSpecialSkillLevel(int plane, int skill) {
    if (!validPlane(plane, "setSpecialSkillLevel")) return;
    // The index operator creates a missing skill at 0, so its first raise gives level 1.
    int& level = specialSkillLevels[plane][skill];
    level = saved::addCapped(level, 1);
    saveInt(saved::key2(gdkeys::kSpecialSkill, plane, skill), level);
}

int GameData::getSpecialSkillLevel(int plane, int skill) const {
    if (plane < 0 || plane >= kPlaneCount) return 0;
    const auto& skills = specialSkillLevels[plane];
    // Uses find because the index operator would insert an entry and cannot be called in a const
    // method. A skill that was never raised reads as 0.
    const auto it = skills.find(skill);
    return it == skills.end() ? 0 : it->second;
}
