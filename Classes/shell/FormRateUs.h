#pragma once
// The form of layout "rate".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRateUs : public CreateSimpleT<FormRateUs, UICustomBase> {
public:
    explicit FormRateUs(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
