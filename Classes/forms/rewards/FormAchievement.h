#pragma once
// The form of layout "achieve".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormAchievement : public CreateSimpleT<FormAchievement, UICustomBase> {
public:
    explicit FormAchievement(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
