#pragma once
// The form of layout "xinxi".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPersonalSetUp : public CreateSimpleT<FormPersonalSetUp, UICustomBase> {
public:
    explicit FormPersonalSetUp(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
