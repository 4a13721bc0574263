#pragma once
// The box opening "lunpan_2_1": built on GameData::boxGrade, it draws one reward by weight
// from the lucky-box row of that grade, saves it as the box's unclaimed reward, shows the box
// and the goods, and counts the opening; its claim button grants the saved reward once, and
// its layout closes the pop-up on that tap.
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

struct rewardData {
    int rewardType = 0;
    int num = 0;
};

class FormChooseBoxReward : public CreateSimpleT<FormChooseBoxReward, UICustomBase> {
public:
    explicit FormChooseBoxReward(CustomControlCreateFuncParameters&& params);

    void initFiveRewardType();
    void initCommomRewardType();
    void initRareRewardType();
    void initEpicRewardType();
    void initUIStatus();

    // The reward of row `row` drawn by weight on the shared draw; none (logged) for a row
    // without goods or without weight.
    static std::vector<rewardData> drawFrom(int row);

    const std::vector<rewardData>& drawn() const { return rewards_; }

private:
    void draw(int row, const char* container);

    std::vector<rewardData> rewards_;
};

}  // namespace zelmo
