/*
 * Registers the reward row template before the form is built from its parameters, then hands the
 * same layout to the shared helper that lists pending rewards.
 */
#include "forms/store/FormBecomeVip.h"

#include <utility>

#include "forms/rewards/RewardList.h"

namespace zelmo {

namespace {

constexpr RewardListLayout kRows{"vip_get", "or3", "or4", "or5", "tb3", false};

}  // namespace

FormBecomeVip::FormBecomeVip(CustomControlCreateFuncParameters&& params) {
    registerRowTemplate(kRows);
    initWith(std::move(params));
    initUIStatus();
}

void FormBecomeVip::initUIStatus() {
    listPendingRewards(this, kRows);
}

}  // namespace zelmo
