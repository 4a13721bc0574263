#pragma once
// The form of layout "JYB".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRewardAd : public CreateSimpleT<FormRewardAd, UICustomBase> {
public:
    explicit FormRewardAd(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
