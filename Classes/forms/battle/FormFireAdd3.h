#pragma once
// The form of layout "SY_powerup".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormFireAdd3 : public CreateSimpleT<FormFireAdd3, UICustomBase> {
public:
    explicit FormFireAdd3(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
