/*
 * Fills the design-data store and answers lookups in it. Slot tables are built by type through one
 * template, while the impact table sits in a map by kind.
 */
#include "data/RunDataManager.h"

namespace zelmo {

template <RDManagerTrait::Index I>
void RunDataManager::fillSlot() {
    using T = typename RDManagerTrait::Table<I>::type;
    auto table = std::make_shared<T>();
    table->init();
    // Stored only after init has run. Replacing the slot drops its previous table, so a pointer
    // taken from get before initDatas must not be kept.
    slots_[static_cast<std::size_t>(I)] = std::move(table);
}

bool RunDataManager::initDatas() {
    using I = RDManagerTrait::Index;
    fillSlot<I::Normal>();
    fillSlot<I::Wave>();
    fillSlot<I::Endless>();
    fillSlot<I::Achievement>();
    fillSlot<I::Air>();
    fillSlot<I::AirGrowUp>();
    fillSlot<I::Boss>();
    fillSlot<I::Sign>();
    fillSlot<I::Wingman>();
    fillSlot<I::WingmanGrowUp>();
    fillSlot<I::Lottery>();
    fillSlot<I::Goods>();
    fillSlot<I::Online>();
    fillSlot<I::DailyTask1>();
    fillSlot<I::Text>();
    fillSlot<I::Particle>();
    fillSlot<I::PopUi>();
    fillSlot<I::TiledMap>();
    fillSlot<I::Vip>();
    fillSlot<I::VipBuff>();
    fillSlot<I::LuckyBox>();
    fillSlot<I::AirAbilityGrowUp>();
    fillSlot<I::SpecialSkill>();
    fillSlot<I::FreeVip>();
    fillSlot<I::DailyTaskBox>();
    fillSlot<I::ShipPackReward>();
    fillSlot<I::ChallengArena>();
    fillSlot<I::RankReward>();
    fillSlot<I::ShopAdReward>();
    fillSlot<I::EnemyDieScore>();
    fillSlot<I::SevenDay>();

    auto impact = std::make_unique<RDImpactData>();
    impact->init();
    delegates_[Type::Impact] = std::move(impact);
    return true;
}

bool RunDataManager::hasTable(RDManagerTrait::Index index) const {
    const auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned number, so this one comparison rejects both
    // ends.
    return i < slots_.size() && slots_[i] != nullptr;
}

RDDelegate* RunDataManager::getDelegate(Type type) const {
    auto it = delegates_.find(type);
    // Uses find so that asking for an absent kind adds no entry.
    return it == delegates_.end() ? nullptr : it->second.get();
}

RDImpactData* RunDataManager::getImpactData() {
    // Here the lookup does insert a null entry, which the next line fills, so the result is never
    // null.
    auto& entry = delegates_[Type::Impact];
    if (!entry) entry = std::make_unique<RDImpactData>();
    return static_cast<RDImpactData*>(entry.get());
}

}  // namespace zelmo
