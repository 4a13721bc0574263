#pragma once
// The online-gift pop-up "online": six stages paid one after the other, each once the player has
// spent that stage's countdown in the game. The stage and the clock live in GameData.
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormOnlineGift : public CreateSimpleT<FormOnlineGift, UICustomBase> {
public:
    explicit FormOnlineGift(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
    void refreshRewardInfo(UIBase* item, int stage, int currentStage);
    void showTime();
    void refreshTime(float dt);

private:
    void claim(int stage);

    std::vector<UIBase*> items_;  // stage order
};

}  // namespace zelmo
