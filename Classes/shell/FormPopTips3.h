#pragma once
// The form of layout "poptips_AD".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips3 : public CreateSimpleT<FormPopTips3, UICustomBase> {
public:
    explicit FormPopTips3(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
