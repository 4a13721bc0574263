#pragma once
// The design-data store: one read-only table object per slot, filled once at start-up from
// the framework's design-data reader. A row a table lacks reads as its default record.
//
//   auto* store = SingletonT<zelmo::RunDataManager>::getInstance();
//   int stars = store->getTable<zelmo::RDAirIDData>()->getStarsNum(plane);
//   auto* same = store->get<zelmo::RDManagerTrait::Index::Air>();
#include <array>
#include <cstddef>
#include <map>
#include <memory>

#include "data/tables/GameDataTypeId.h"
#include "data/tables/RDDelegate.h"
#include "data/tables/RDGoodsTables.h"
#include "data/tables/RDLevelTables.h"
#include "data/tables/RDPlaneTables.h"
#include "data/tables/RDTaskTables.h"
#include "data/tables/RDVipTextTables.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

// Binds every slot of the store to its table class at compile time.
struct RDManagerTrait {
    enum class Index : int {
        Normal = 0,
        Wave = 1,
        Endless = 2,
        Lottery = 3,
        Achievement = 4,
        Air = 5,
        AirGrowUp = 6,
        DailyTask1 = 7,
        Boss = 8,
        Sign = 9,
        Wingman = 10,
        WingmanGrowUp = 11,
        Goods = 12,
        // 13 and 14 are bound to no table.
        LuckyBox = 15,
        Online = 16,
        Text = 17,
        Particle = 18,
        PopUi = 19,
        TiledMap = 20,
        Vip = 21,
        VipBuff = 22,
        AirAbilityGrowUp = 23,
        SpecialSkill = 24,
        FreeVip = 25,
        DailyTaskBox = 26,
        ShipPackReward = 27,
        ChallengArena = 28,
        RankReward = 29,
        ShopAdReward = 30,
        EnemyDieScore = 31,
        SevenDay = 32,
    };
    static constexpr int kSlotCount = 33;

    template <Index I>
    struct Table;  // ::type is the table class of slot I
    template <typename T>
    struct IndexOf;  // ::value is the slot of table class T
};

#define ZELMO_RD_BIND(slot, cls)                                                    \
    template <>                                                                     \
    struct RDManagerTrait::Table<RDManagerTrait::Index::slot> {                     \
        using type = cls;                                                           \
    };                                                                              \
    template <>                                                                     \
    struct RDManagerTrait::IndexOf<cls> {                                           \
        static constexpr RDManagerTrait::Index value = RDManagerTrait::Index::slot; \
    };

ZELMO_RD_BIND(Normal, RDNormalData)
ZELMO_RD_BIND(Wave, RDWaveData)
ZELMO_RD_BIND(Endless, RDEndlessData)
ZELMO_RD_BIND(Lottery, RDLotteryData)
ZELMO_RD_BIND(Achievement, RDAchievementData)
ZELMO_RD_BIND(Air, RDAirIDData)
ZELMO_RD_BIND(AirGrowUp, RDAirGrowUpData)
ZELMO_RD_BIND(DailyTask1, RDDailyTaskData_1)
ZELMO_RD_BIND(Boss, RDBosssData)
ZELMO_RD_BIND(Sign, RDSignData)
ZELMO_RD_BIND(Wingman, RDWingmanIDData)
ZELMO_RD_BIND(WingmanGrowUp, RDWingmanGrowUpData)
ZELMO_RD_BIND(Goods, RDGoodsIDData)
ZELMO_RD_BIND(LuckyBox, RDLuckyBoxData)
ZELMO_RD_BIND(Online, RDOnlineData)
ZELMO_RD_BIND(Text, RDTextIDData)
ZELMO_RD_BIND(Particle, RDParticleIDData)
ZELMO_RD_BIND(PopUi, RDPopUIIDData)
ZELMO_RD_BIND(TiledMap, RDTiledMapIDData)
ZELMO_RD_BIND(Vip, RDVipIDData)
ZELMO_RD_BIND(VipBuff, RDVipBuffIDData)
ZELMO_RD_BIND(AirAbilityGrowUp, RDAirAbilityGrowUpIDData)
ZELMO_RD_BIND(SpecialSkill, RDSpecialSkillIDData)
ZELMO_RD_BIND(FreeVip, RDFreeVipIDData)
ZELMO_RD_BIND(DailyTaskBox, RDDailyTaskBoxData)
ZELMO_RD_BIND(ShipPackReward, RDShipPackRewardData)
ZELMO_RD_BIND(ChallengArena, RDChallengArenaData)
ZELMO_RD_BIND(RankReward, RDRankRewardIDData)
ZELMO_RD_BIND(ShopAdReward, RDShopADRewardIDData)
ZELMO_RD_BIND(EnemyDieScore, RDEnemyDieScoreIDData)
ZELMO_RD_BIND(SevenDay, RDSevenDayIDData)

#undef ZELMO_RD_BIND

class RunDataManager {
public:
    // Kinds of the tables the store keeps by kind.
    enum class Type : int { Impact = 0 };

    RunDataManager() = default;

    // Fills every slot and the impact table from the design-data reader. Always true.
    bool initDatas();

    // The table of a slot. Before initDatas a slot reads as an empty table, so a stray early
    // read answers default records instead of crashing.
    template <RDManagerTrait::Index I>
    typename RDManagerTrait::Table<I>::type* get() {
        using T = typename RDManagerTrait::Table<I>::type;
        auto& slot = slots_[static_cast<std::size_t>(I)];
        if (!slot) slot = std::make_shared<T>();
        return static_cast<T*>(slot.get());
    }
    template <typename T>
    T* getTable() {
        return get<RDManagerTrait::IndexOf<T>::value>();
    }
    // Whether initDatas has put a table into the slot (13 and 14 never get one).
    bool hasTable(RDManagerTrait::Index index) const;

    // The table kept under a kind, or null when there is none.
    RDDelegate* getDelegate(Type type) const;
    const std::map<Type, std::unique_ptr<RDDelegate>>& getDelegates() const { return delegates_; }
    // The impact table; an empty one before initDatas.
    RDImpactData* getImpactData();

private:
    template <RDManagerTrait::Index I>
    void fillSlot();

    std::array<std::shared_ptr<void>, RDManagerTrait::kSlotCount> slots_;
    std::map<Type, std::unique_ptr<RDDelegate>> delegates_;
};

}  // namespace zelmo
