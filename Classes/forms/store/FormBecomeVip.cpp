#include "forms/store/FormBecomeVip.h"

#include <utility>

#include "forms/rewards/RewardList.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr RewardListLayout kRows{"vip_get", "or3", "or4", "or5", "tb3", false};

}  // namespace

FormBecomeVip::FormBecomeVip(CustomControlCreateFuncParameters&& params) {
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(kRows.layout, kRows.row,
                                                                          [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initUIStatus();
}

void FormBecomeVip::initUIStatus() {
    listPendingRewards(this, kRows);
}

}  // namespace zelmo
