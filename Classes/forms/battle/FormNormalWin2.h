#pragma once
// The form of layout "victory".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormNormalWin2 : public CreateSimpleT<FormNormalWin2, UICustomBase> {
public:
    explicit FormNormalWin2(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
