#pragma once
// The boss level panel "prepare1", opened by the boss map for a tapped boss level: the boss, its
// rewards, the player header, the prop boxes and the plane to fly, and the start button, which
// starts the boss battle on its normal difficulty at once.
#include "forms/hub/LevelPanel.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBossMapIn : public CreateSimpleT<FormBossMapIn, UICustomBase> {
public:
    explicit FormBossMapIn(CustomControlCreateFuncParameters&& params);
    ~FormBossMapIn() override;

    void clearData();
    void initUIStatus();
    void initAllButton();
    void initPropCheckBox();
    void showChoosePlaneShip();
    bool isHasBeenChooseProp(int prop) const;

private:
    void start();

    int bossIndex_ = 0;
    PropBoxes props_;
    PlanePicture plane_;
};

}  // namespace zelmo
