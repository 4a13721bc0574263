#pragma once
// The rank reward table "jiangli": one row per rank section of the daily boards, with the
// coins and jewels it pays (the values the boards' daily rank reward pays). Only layout data
// opens and closes it.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRankReward : public CreateSimpleT<FormRankReward, UICustomBase> {
public:
    static constexpr int kRankRewardTable = 35;

    explicit FormRankReward(CustomControlCreateFuncParameters&& params);

    void initRankReward();
    void initItem(UIBase* row, int index);
};

}  // namespace zelmo
