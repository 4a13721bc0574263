/*
 * Keeps coins and jewels in memory and in the key-value store together, grants goods by numeric
 * code and works out the coins paid for a win. Both currencies go through addCurrency, which
 * changes the field, saves it, fires the refresh events and feeds spending into GameData's daily
 * counters. plusEcoManager passes other goods on to GameData or WingmanManager, so no count of
 * them is held here. getAwardCoin only computes an amount from the design tables and the recorded
 * clears; granting it is up to the caller.
 */
#include "data/ECOManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/CappedSum.h"
#include "data/DailyTaskType.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

using gamedata_links::fireRefresh;

// Subtracting these turns a chip or pass code into a counter index, which works only while the
// enum numbers each group consecutively.
constexpr int kFirstChipCode = static_cast<int>(RewardType::UniversalChip);
constexpr int kFirstPassCode = static_cast<int>(RewardType::PlanePass3);

}  // namespace

// Members are initialised in the order the class declares them, store first, so both reads already
// have a valid pointer.
ECOManager::ECOManager()
    : store(eng::UserDefault::getInstance()),
      coins(store->getIntegerForKey("coin", 0)),
      jewels(store->getIntegerForKey("jewel", 0)) {}

// A spend larger than the balance is not refused, so the price has to be compared with coins
// before the call.
void ECOManager::plusCoin(int amount) {
    addCurrency(coins, amount, "coin", "updateCoinUI", static_cast<int>(DailyTaskType::CostCoin));
}

void ECOManager::plusJewel(int amount) {
    addCurrency(jewels, amount, "jewel", "updateJewelUI", static_cast<int>(DailyTaskType::CostDiamond));
}

// With 30 held and -50 asked, held becomes 0, 0 is saved and the daily task is credited with 50.
// An amount of 0 still saves and fires both events but leaves the daily count alone.
void ECOManager::addCurrency(int& held, int amount, const char* key, const char* refreshEvent,
                             int spendTask) {
    // The amount held and the day's spend count land together.
    eng::UserDefault::Batch batch;
    // A huge grant saturates instead of wrapping negative; a spend stops at nothing held.
    held = std::max(0, saved::addCapped(held, amount));
    // The engine may have reopened its store since construction (a restart in tests).
    store = eng::UserDefault::getInstance();
    store->setIntegerForKey(key, held);
    store->flush();
    // Fired after the field has changed, so a listener that reads it gets the new balance.
    fireRefresh(refreshEvent);
    // setDailyNumManager takes 0 as a reset; this test keeps the value passed on at 1 or more.
    // INT32_MIN has no positive counterpart in an int, so it is counted as INT32_MAX.
    if (amount < 0) {
        // The daily task counts what was asked, even when fewer were held.
        const int spent = amount == INT32_MIN ? INT32_MAX : -amount;
        SingletonT<GameData>::getInstance()->setDailyNumManager(spendTask, spent);
    }
    fireRefresh("refreshMainRedPoint");
}

void ECOManager::plusEcoManager(int type, int amount) {
    GameData* data = SingletonT<GameData>::getInstance();
    switch (static_cast<RewardType>(type)) {
        case RewardType::Coin:
            plusCoin(amount);
            return;
        case RewardType::Jewel:
            plusJewel(amount);
            return;
        case RewardType::Medal:
            data->addMadelCount(amount);
            return;
        case RewardType::Bomb:
            data->addBombCount(amount);
            return;
        case RewardType::FireX3:
            data->addFire3Count(amount);
            return;
        case RewardType::FireX5:
            data->addFire5Count(amount);
            return;
        case RewardType::FireX10:
            data->addFire10Count(amount);
            return;
        case RewardType::UniversalChip:
        case RewardType::Chip1:
        case RewardType::Chip2:
        case RewardType::Chip3:
        case RewardType::Chip4:
        case RewardType::Chip5:
        case RewardType::Chip6:
        case RewardType::Chip7:
        case RewardType::Chip8:
            SingletonT<WingmanManager>::getInstance()->setUpgrateChipCount(type - kFirstChipCode, amount);
            return;
        case RewardType::Chip9:
        case RewardType::Chip10:
            // The wingman store has chip counters 0-8 only.
            ENG_LOGW("ECOManager: goods %d has no chip counter, %d not granted", type, amount);
            return;
        case RewardType::TitanDebris:
            // Despite their names, this setter and the box and VIP point setters below add the
            // amount to what is held.
            data->setTitanDebrisCount(amount);
            return;
        case RewardType::NormalBox:
            data->setNormalBoxCount(amount);
            return;
        case RewardType::EpicBox:
            data->setEpicBoxCount(amount);
            return;
        case RewardType::VipPoints:
            data->setVipPiontCount(amount);
            return;
        case RewardType::PlanePass3:
        case RewardType::PlanePass4:
        case RewardType::PlanePass5:
        case RewardType::PlanePass6:
        case RewardType::PlanePass7:
        case RewardType::PlanePass8:
        case RewardType::PlanePass9:
        case RewardType::PlanePass10:
        case RewardType::PlanePass11:
            // Pass counters start at plane 3, so the pass for plane 5 goes to index 2.
            data->addPlaneShipCount(type - kFirstPassCode, amount);
            return;
        case RewardType::UnlockPlane5:
            // Unlocks are not counted: the amount is ignored here and for the wingman below.
            data->setPlaneUnclock(5);
            return;
        case RewardType::UnlockWingman1:
            SingletonT<WingmanManager>::getInstance()->setWingmanUnclock(1);
            return;
        default:
            // 18-27 are reserved and 43-65 are shown only; anything else is not a good.
            return;
    }
}

// The rate depends on the clears recorded at the moment of the call, so recording the win first
// would turn a first-clear payment into the replay one.
int ECOManager::getAwardCoin(int level, int difficulty, bool /*unused*/) {
    GameData* data = SingletonT<GameData>::getInstance();
    auto* tables = SingletonT<zelmo::RunDataManager>::getInstance();
    // Any mode but 0 (BattleMode::Normal, the story levels) pays as a boss level.
    if (data->battleMode != 0) {
        const std::vector<int> amounts = tables->getTable<zelmo::RDBosssData>()->getRewardNumVec(level);
        // The coin amount is the second entry of the row, so a shorter row pays nothing.
        if (amounts.size() < 2) {
            ENG_LOGW("ECOManager: boss level %d lists no coin reward", level);
            return 0;
        }
        const int coinsPerWin = amounts[1];
        // The range test comes first to keep the array index valid; a level outside 1-21 counts as
        // not beaten. For an amount of 200, the boss pays 2000 until bit 0 is set and 200
        // afterwards, whatever the difficulty argument.
        const bool beaten =
            level >= 1 && level <= GameData::kBossLevelCount && data->passbossmode[level - 1].test(0);
        return beaten ? coinsPerWin : 10 * coinsPerWin;
    }
    auto* normal = tables->getTable<zelmo::RDNormalData>();
    int reward = 0;
    // Picks the full reward; the replay cut below is an integer division, so 105 becomes 10 and
    // anything under 10 becomes 0.
    switch (difficulty) {
        case 0:
            reward = normal->getNormalReward(level);
            break;
        case 1:
            reward = normal->getHardReward(level);
            break;
        case 2:
            reward = normal->getHellReward(level);
            break;
        default:
            ENG_LOGW("ECOManager: no difficulty %d for level %d", difficulty, level);
            return 0;
    }
    // Bit d of the level's cleared set is the "difficulty d+1 unlocked" test.
    return data->isUnluckTwoLevelMode(level, difficulty + 1) ? reward / 10 : reward;
}
