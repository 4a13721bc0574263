#pragma once
// The form of layout "selectship".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormChooseShip : public CreateSimpleT<FormChooseShip, UICustomBase> {
public:
    explicit FormChooseShip(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
