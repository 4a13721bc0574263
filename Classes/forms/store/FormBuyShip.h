#pragma once
// The form of layout "bao".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBuyShip : public CreateSimpleT<FormBuyShip, UICustomBase> {
public:
    explicit FormBuyShip(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
