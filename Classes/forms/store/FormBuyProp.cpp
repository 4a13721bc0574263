/*
 * Sells one fire-power prop in three pack sizes, paid in coins or jewels depending on the prop.
 * The constructor takes the prop from GameData, and the layout step then hides the other
 * currency's buttons and binds the remaining three to the purchase. The prop id is also the row of
 * the price and event tables, so it is range-checked once before any button is bound. A purchase
 * changes the balance and the stock together, and only then refreshes the panel and shows the
 * reward box.
 */
#include "forms/store/FormBuyProp.h"

#include <utility>

#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/PropType.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "firepower";
constexpr const char* kRefreshEvent = "propShow";
constexpr int kFireProps = 3;  // x3, x5, x10
// Rows are props, columns are packs in the order of kPackSizes. Row 0 is in coins, the others in
// jewels: kPrices[1][2] is 8 jewels for five x5 props.
constexpr int kPrices[kFireProps][3] = {{1000, 2500, 4000}, {2, 5, 8}, {5, 14, 20}};
constexpr const char* kCoinButtons[] = {"bt2", "bt3", "bt4"};
constexpr const char* kJewelButtons[] = {"bt5", "bt6", "bt7"};
constexpr const char* kCoinLabels[] = {"tb6", "tb7", "tb8"};
constexpr const char* kJewelLabels[] = {"tb10", "tb11", "tb12"};
constexpr const char* kEvents[kFireProps][3] = {{"PowerUP3_1", "PowerUP3_3", "PowerUP3_5"},
                                                {"PowerUP5_1", "PowerUP5_3", "PowerUP5_5"},
                                                {"PowerUP10_1", "PowerUP10_3", "PowerUP10_5"}};

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
// Fire-power x3 is sold for coins, the other two for jewels.
bool paidInCoins(int prop) {
    return prop == static_cast<int>(PropType::FireX3);
}

}  // namespace

FormBuyProp::FormBuyProp(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    // Must be set before initUIInfo, which picks pictures, prices and buttons by it.
    prop_ = gameData()->buyPropIndex;
    initUIInfo();
}

int FormBuyProp::price(int prop, int pack) {
    if (prop < 0 || prop >= kFireProps || pack < 0 || pack >= 3) return -1;
    return kPrices[prop][pack];
}

void FormBuyProp::initUIInfo() {
    // This return also protects buy, which indexes the tables without a check of its own: with a
    // bad prop no button gets a callback.
    if (prop_ < 0 || prop_ >= kFireProps) {
        ENG_LOGE("firepower: prop %d is no fire-power prop; nothing is offered", prop_);
        return;
    }
    const AnimationID picture =
        SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(
            prop_ + static_cast<int>(RewardType::FireX3));
    for (const char* name : {"or8", "or9", "or10"})
        if (UIBase* holder = findChildByName(name)) forms::fitPicture(holder, picture);

    // All six buttons must exist before any is touched, because the code below uses the lookups
    // without null checks.
    for (const char* name : kCoinButtons)
        if (!findChildByName(name)) return;
    for (const char* name : kJewelButtons)
        if (!findChildByName(name)) return;

    const bool coins = paidInCoins(prop_);
    for (const char* name : coins ? kJewelButtons : kCoinButtons) findChildByName(name)->setVisible(false);
    // The prices are the packs' own: a layout without price labels still charges them.
    const char* const* labels = coins ? kCoinLabels : kJewelLabels;
    UILabelBase* shown[3] = {};
    for (int k = 0; k < 3; ++k) shown[k] = findChildByName<UILabelBase>("", labels[k]);
    // Labels are filled all together or not at all, so a partial layout never shows prices for
    // only some packs.
    if (shown[0] && shown[1] && shown[2])
        for (int k = 0; k < 3; ++k) shown[k]->setString(kPrices[prop_][k]);

    const char* const* buttons = coins ? kCoinButtons : kJewelButtons;
    for (int k = 0; k < 3; ++k) {
        findChildByName(buttons[k])->setTouchEndCallback([this, k](UIBase*) {
            forms::postWhileOpen(this, [k](FormBuyProp* self) { self->buy(k); });
        });
    }
}

// The pack index picks both price and size: for x10, pack 1 costs 14 jewels and gives 3 props.
void FormBuyProp::buy(int pack) {
    const bool coins = paidInCoins(prop_);
    const int cost = kPrices[prop_][pack];
    const int count = kPackSizes[static_cast<size_t>(pack)];
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    GameData* data = gameData();
    if ((coins ? eco->coins : eco->jewels) < cost) {
        data->tipId = coins ? 0 : 1;
        ui()->popUpFormByName("poptips3");
        return;
    }
    {
        // The inner block ends the batch before the refresh event and the pop-ups below run.
        eng::UserDefault::Batch batch;
        data->setPropCount(prop_, count);
        for (int q = 0; q < kFireProps; ++q) data->setPropType(q, q == prop_);
        if (coins)
            eco->plusCoin(-cost);
        else
            eco->plusJewel(-cost);
    }
    ui()->callUIRefreshFunctionsWithName(kRefreshEvent, true);
    // Emptied first so that the box lists this purchase alone.
    data->pendingRewards.clear();
    ui()->removePopUpFormByName(kSelf);
    data->setRewardTypeAndNum(prop_ + static_cast<int>(RewardType::FireX3), count);
    ui()->popUpFormByName("dailybox");
    DcUtil::onEvent(kEvents[prop_][pack]);
}

}  // namespace zelmo
