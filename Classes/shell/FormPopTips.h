#pragma once
// The form of layout "poptips1".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips : public CreateSimpleT<FormPopTips, UICustomBase> {
public:
    explicit FormPopTips(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
