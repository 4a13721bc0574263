#pragma once
// The form of layout "arena".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormArena : public CreateSimpleT<FormArena, UICustomBase> {
public:
    explicit FormArena(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
