#pragma once
// The form of layout "prepare".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormMapIn : public CreateSimpleT<FormMapIn, UICustomBase> {
public:
    explicit FormMapIn(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
