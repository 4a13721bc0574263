/*
 * Describes the second week of gifts, table rows 7 to 13, and leaves the filling and claiming to
 * seven_day::build.
 */
#include "forms/rewards/FormSevenDay2.h"

#include <utility>

#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "forms/rewards/SevenDayGifts.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kWingman = 1;

int wingmanStars() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanIDData>()->getWingmanStar(kWingman);
}

// Both name lists are in day order, though the numbers do not rise with the day: day 0 has button
// bt2, day 1 bt7 and day 3 bt3.
const seven_day::Gifts kGifts{7,
                              {"tb16", "tb17", "tb18", "tb19", "tb20", "tb21", "tb22"},
                              {"bt2", "bt7", "bt8", "bt3", "bt4", "bt5", "bt6"},
                              static_cast<int>(RewardType::UnlockWingman1),
                              static_cast<int>(RewardType::ShowWingman1),
                              false,
                              &wingmanStars};

}  // namespace

FormSevenDay2::FormSevenDay2(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormSevenDay2::initUIStatus() {
    seven_day::build(this, kGifts);
}

}  // namespace zelmo
