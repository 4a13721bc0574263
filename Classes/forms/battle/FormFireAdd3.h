#pragma once
// The form of layout "SY_powerup": the power-up the level panel offers for a rewarded video in
// place of starting the level, by GameData::powerOfferKind - 0 three extra fire levels for the
// battle, 1 and 2 a one-run trial of plane 6 or 7. The button asks for one video an opening;
// the plane offers fall back to a full-screen ad when the video that was ready at opening is
// gone. The reward (video or the ad's close) grants the power-up and starts the level with the
// shared battle start steps, so a reward that arrives twice starts it once. A result that comes
// after the pop-up has closed does nothing.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormFireAdd3 : public CreateSimpleT<FormFireAdd3, UICustomBase> {
public:
    static constexpr const char* kName = "SY_powerup";
    // Text rows of the offers.
    static constexpr int kFireText = 50;
    static constexpr int kPlaneText = 51;
    // The planes of offers 1 and 2 (counted from 0).
    static constexpr int kTrialPlanes[] = {6, 7};

    explicit FormFireAdd3(CustomControlCreateFuncParameters&& params);

    void initUiStatus();

private:
    // Look 0 with touch while a video can be asked for, look 1 without otherwise.
    void setButtonReady(bool ready);
    void onWatch();
    void onReward();

    int kind_ = -1;
};

}  // namespace zelmo
