#pragma once
// The form of layout "codegift".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormCodeGift : public CreateSimpleT<FormCodeGift, UICustomBase> {
public:
    explicit FormCodeGift(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
