#pragma once
// The form of layout "DB_AD".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGetReward2 : public CreateSimpleT<FormGetReward2, UICustomBase> {
public:
    explicit FormGetReward2(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
