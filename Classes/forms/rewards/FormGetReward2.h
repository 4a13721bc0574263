#pragma once
// The reward pop-up "DB_AD", opened when a plane or wingman has been obtained: lists the
// pending rewards like "dailybox" and offers a rewarded video that pays
// GameData::extraRewardMultiple x 1500 coins.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGetReward2 : public CreateSimpleT<FormGetReward2, UICustomBase> {
public:
    static constexpr int kCoinsPerMultiple = 1500;

    explicit FormGetReward2(CustomControlCreateFuncParameters&& params);

    void initUiStatus();

private:
    void setVideoOffered(bool online, bool ready);
    void lockVideoButton();
    void payVideoBonus(bool fullAd);
};

}  // namespace zelmo
