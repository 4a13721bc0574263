/*
 * Turns the grade the opener left in GameData::boxGrade into one weighted draw, all inside the
 * constructor. The grade picks both the table row and the picture to reveal. The drawn goods go
 * two ways: into GameData, where they are saved, and into rewards_, from which the pop-up shows
 * them. The claim button works on the saved copy alone, so boxGrade has to be set before the
 * pop-up is created.
 */
#include "forms/rewards/FormChooseBoxReward.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/DailyTaskType.h"
#include "data/GameData.h"
#include "data/LuckyBoxGrade.h"
#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/store/RewardDraw.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"

namespace zelmo {

FormChooseBoxReward::FormChooseBoxReward(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    GameData* data = SingletonT<GameData>::getInstance();
    // The draw is saved with the opening's counters, and with the box's price when the opener
    // holds a batch: a crash before the claim leaves the reward for the next start.
    eng::UserDefault::Batch batch;
    // Has to run first: both the saving below and initUIStatus read rewards_. With nothing drawn,
    // rewards_ is empty and both leave the reward out.
    initFiveRewardType();
    if (!rewards_.empty()) data->setUnclaimedReward(rewards_.front().rewardType, rewards_.front().num);
    initUIStatus();
    data->setDailyNumManager(DailyTaskType::OpenBox, 1);
    data->setAccOpenBoxCount();
}

void FormChooseBoxReward::initFiveRewardType() {
    // An unknown grade only logs: no container is shown and rewards_ stays empty, which the rest
    // of the constructor accepts.
    switch (SingletonT<GameData>::getInstance()->boxGrade) {
        case static_cast<int>(LuckyBoxGrade::Epic):
            initEpicRewardType();
            break;
        case static_cast<int>(LuckyBoxGrade::Rare):
            initRareRewardType();
            break;
        case static_cast<int>(LuckyBoxGrade::Common):
            initCommomRewardType();
            break;
        default:
            ENG_LOGW("box opening: grade %d has no box", SingletonT<GameData>::getInstance()->boxGrade);
            break;
    }
}

void FormChooseBoxReward::initCommomRewardType() {
    draw(static_cast<int>(LuckyBoxGrade::Common), "or2");
}
void FormChooseBoxReward::initRareRewardType() {
    draw(static_cast<int>(LuckyBoxGrade::Rare), "or4");
}
void FormChooseBoxReward::initEpicRewardType() {
    draw(static_cast<int>(LuckyBoxGrade::Epic), "or5");
}

// The row is the numeric grade itself. The container is shown even when the row yields no goods.
void FormChooseBoxReward::draw(int row, const char* container) {
    rewards_ = drawFrom(row);
    if (UIBase* box = findChildByName(container)) box->setVisible(true);
}

std::vector<rewardData> FormChooseBoxReward::drawFrom(int row) {
    auto* boxes = SingletonT<RunDataManager>::getInstance()->getTable<RDLuckyBoxData>();
    const std::vector<int> codes = boxes->getRewardType(row);
    const std::vector<int> amounts = boxes->getRewardNum(row);
    std::vector<int> weights = boxes->getRewardRate(row);
    // Keeps one weight for each good that has both a code and an amount, so that an index into the
    // weights is valid in both lists. With 5 codes, 4 amounts and 6 weights, 4 weights remain;
    // with only 3 weights, the fourth good gets weight 0.
    weights.resize(std::min(codes.size(), amounts.size()));
    if (weights.empty()) {
        ENG_LOGW("box opening: lucky-box row %d has no goods", row);
        return {};
    }
    // A failed pick ends in the same empty list as a row without goods, so callers need only test
    // for empty.
    const std::optional<int> picked = RewardDraw::pick(weights, RewardDraw::Range::Total);
    if (!picked) return {};
    const auto at = static_cast<size_t>(*picked);
    return {{codes[at], amounts[at]}};
}

void FormChooseBoxReward::initUIStatus() {
    if (!rewards_.empty()) {
        const rewardData& reward = rewards_.front();
        if (UIBase* holder = findChildByName("or3"))
            forms::fitPicture(
                holder, SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(
                            reward.rewardType));
        if (auto* amount = findChildByName<UILabelBase>("", "tb3"))
            amount->setString(std::to_string(reward.num));
    }
    UIBase* claim = findChildByName("bt1");
    if (!claim) return;
    // The saved reward is the one granted, with its clearing: later taps find none.
    claim->setTouchEndCallback(
        [](UIBase*) { later([] { SingletonT<GameData>::getInstance()->grantUnclaimedReward(); }); });
}

}  // namespace zelmo
