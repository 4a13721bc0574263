#pragma once
// The form of layout "quest".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormTaskAndAchievement : public CreateSimpleT<FormTaskAndAchievement, UICustomBase> {
public:
    explicit FormTaskAndAchievement(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
