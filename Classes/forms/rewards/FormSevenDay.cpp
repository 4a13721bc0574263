/*
 * Describes the first week of gifts as one constant and passes it to seven_day::build, which fills
 * the form and handles its claim.
 */
#include "forms/rewards/FormSevenDay.h"

#include <utility>

#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "forms/rewards/SevenDayGifts.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kPlane = 5;

int planeStars() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDAirIDData>()->getStarsNum(kPlane);
}

// Day 0 reads table row 0 and day 6 row 6. The star lookup is kept as a pointer, so it runs at
// claim time, not at static initialisation.
const seven_day::Gifts kGifts{0,
                              {"tb4", "tb9", "tb15", "tb21", "tb22", "tb23", "tb11"},
                              {"bt3", "bt5", "bt7", "bt9", "bt11", "bt13", "bt15"},
                              static_cast<int>(RewardType::UnlockPlane5),
                              static_cast<int>(RewardType::ShowPlane5),
                              true,
                              &planeStars};

}  // namespace

FormSevenDay::FormSevenDay(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormSevenDay::initUIStatus() {
    seven_day::build(this, kGifts);
}

}  // namespace zelmo
