#pragma once
// The form of layout "pause".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPause : public CreateSimpleT<FormPause, UICustomBase> {
public:
    explicit FormPause(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
