#pragma once
// The form of layout "upgradeH".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormInformation : public CreateSimpleT<FormInformation, UICustomBase> {
public:
    explicit FormInformation(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
