#pragma once
// The form of layout "jiangli".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRankReward : public CreateSimpleT<FormRankReward, UICustomBase> {
public:
    explicit FormRankReward(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
