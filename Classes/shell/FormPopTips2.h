#pragma once
// The form of layout "poptips3".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips2 : public CreateSimpleT<FormPopTips2, UICustomBase> {
public:
    explicit FormPopTips2(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
