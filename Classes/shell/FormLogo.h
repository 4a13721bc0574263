#pragma once
// The form of layout "title".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLogo : public CreateSimpleT<FormLogo, UICustomBase> {
public:
    explicit FormLogo(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
