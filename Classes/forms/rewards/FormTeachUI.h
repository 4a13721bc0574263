#pragma once
// The form of layout "test".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormTeachUI : public CreateSimpleT<FormTeachUI, UICustomBase> {
public:
    explicit FormTeachUI(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
