#pragma once
// The form of layout "lunpan_2_1".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormChooseBoxReward : public CreateSimpleT<FormChooseBoxReward, UICustomBase> {
public:
    explicit FormChooseBoxReward(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
