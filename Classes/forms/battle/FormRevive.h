#pragma once
// The form of layout "revive".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRevive : public CreateSimpleT<FormRevive, UICustomBase> {
public:
    explicit FormRevive(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
