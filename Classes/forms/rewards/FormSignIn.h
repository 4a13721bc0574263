#pragma once
// The sign-in calendar "login": 30 days, one claimed per calendar day in order, plainly or
// doubled by a rewarded video.
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSignIn : public CreateSimpleT<FormSignIn, UICustomBase> {
public:
    static constexpr int kStampAction = 70;

    explicit FormSignIn(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
    // Fills day cell `day` (0-29) for a cycle with `claimed` days signed.
    void refreshRewardInfo(UIBase* cell, int day, int claimed);

private:
    void setVideoOffer(bool online, bool ready);
    void showClaimed();
    void claim(bool doubled);

    std::vector<UIBase*> cells_;
    bool justClaimed_ = false;
};

}  // namespace zelmo
