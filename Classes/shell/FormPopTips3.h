#pragma once
// The reward notice "poptips_AD": the text of the tip and a rewarded-video button that pays
// twice GameData::extraRewardMultiple jewels when the video succeeds.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips3 : public CreateSimpleT<FormPopTips3, UICustomBase> {
public:
    explicit FormPopTips3(CustomControlCreateFuncParameters&& params);

    // Sets the text and the amount, sets up the video button and listens for the video.
    void initUIStatus();

    // The tip id taken when the dialog was built.
    int getOwnTipId() const { return ownTipId_; }

private:
    void disableVideoButton();
    void onVideoPaid();

    int ownTipId_ = 0;
};

}  // namespace zelmo
