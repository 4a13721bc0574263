#pragma once
// The form of layout "jineng".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormUpgradeSkill : public CreateSimpleT<FormUpgradeSkill, UICustomBase> {
public:
    explicit FormUpgradeSkill(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
