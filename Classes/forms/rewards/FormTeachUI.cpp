/*
 * Shows the epic box's goods by letting a RewardTicker run inside this form, which supplies the
 * anchor and the frame updates.
 */
#include "forms/rewards/FormTeachUI.h"

#include <utility>
#include <vector>

#include "data/LuckyBoxGrade.h"
#include "data/RunDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormTeachUI::FormTeachUI(CustomControlCreateFuncParameters&& params) {
    constexpr const char* kSelf = "test";
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(kSelf, "or3",
                                                                         [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    ticker_.build(this, findChildByName("or2"), {kSelf, "or3", "or4", nullptr, kCardSpacing, false},
                  luckyBoxGoods(static_cast<int>(LuckyBoxGrade::Epic)));
}

FormTeachUI::~FormTeachUI() = default;

// The frame time is ignored: each call moves the strip 2 px, so 60 calls move it 120 px.
void FormTeachUI::update(float /*dt*/) {
    ticker_.step();
}

}  // namespace zelmo
