#pragma once
// The form of layout "firepower".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBuyProp : public CreateSimpleT<FormBuyProp, UICustomBase> {
public:
    explicit FormBuyProp(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
