/*
 * Builds a five-star rating form from named layout controls. Touching a star stores the rating,
 * redraws the row and reveals both buttons; submitting then branches on the stored rating. The
 * submit goes through later on the form instead of running inside the touch callback.
 */
#include "shell/FormRateUs.h"

#include <utility>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "common/BridgeTrack.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace zelmo {

FormRateUs::FormRateUs(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));

    submitButton_ = findChildByName<UIButton>("", "bt1");
    secondButton_ = findChildByName<UIButton>("", "bt2");
    // Index k ties a star image to its button: k = 2 pairs "or6" with "bt5" and gives a rating of
    // 3.
    for (int k = 0; k < 5; ++k) {
        if (UIBase* star = findChildByName("or" + std::to_string(k + 4))) stars_.push_back(star);
        auto* starButton = findChildByName<UIButton>("", "bt" + std::to_string(k + 3));
        if (starButton && secondButton_)
            starButton->setTouchEndCallback([this, k](UIBase*) { touchStar(k); });
    }
    if (submitButton_) {
        submitButton_->setTouchEndCallback([this](UIBase*) {
            later(this, [](FormRateUs* self) { self->submit(); });
        });
    } else {
        ENG_LOGW("rate: the layout has no submit button \"bt1\"");
    }
}

void FormRateUs::touchStar(int k) {
    for (UIBase* star : stars_) star->setVisible(false);
    rating_ = k + 1;
    // stars_ holds only the images the layout had, so the size check keeps a short row in bounds.
    for (int i = 0; i < rating_ && i < static_cast<int>(stars_.size()); ++i) stars_[i]->setVisible(true);
    if (submitButton_) submitButton_->setVisible(true);
    if (secondButton_) secondButton_->setVisible(true);
}

void FormRateUs::submit() {
    if (rating_ == 5) {
        bridge::rate();
        callBridgeTrackEvent("rate_5_star", "default,default");
    } else {
        bridge::postEmail(supportMailAddress, kMailText);
    }
    SingletonT<GameData>::getInstance()->setIsPopRate(true);
}

}  // namespace zelmo
