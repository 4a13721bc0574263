#pragma once
// The form of layout "login".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSignIn : public CreateSimpleT<FormSignIn, UICustomBase> {
public:
    explicit FormSignIn(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
