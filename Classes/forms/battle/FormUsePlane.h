#pragma once
// The form of layout "shiyong".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormUsePlane : public CreateSimpleT<FormUsePlane, UICustomBase> {
public:
    explicit FormUsePlane(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
