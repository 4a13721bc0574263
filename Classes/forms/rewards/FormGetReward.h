#pragma once
// The form of layout "dailybox".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGetReward : public CreateSimpleT<FormGetReward, UICustomBase> {
public:
    explicit FormGetReward(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
