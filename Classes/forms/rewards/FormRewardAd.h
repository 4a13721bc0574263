#pragma once
// The airdrop pop-up "JYB": one rewarded video worth 2000 coins and 2 jewels. The hub's entry
// keeps the daily limit and the pause; this pop-up stores the count and the time they read.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRewardAd : public CreateSimpleT<FormRewardAd, UICustomBase> {
public:
    static constexpr int kCoins = 2000;
    static constexpr int kJewels = 2;

    explicit FormRewardAd(CustomControlCreateFuncParameters&& params);

private:
    void initVideoOffer();
    void setOffer(bool online, bool ready);
    void payAirdrop();
};

}  // namespace zelmo
