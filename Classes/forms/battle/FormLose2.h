#pragma once
// The form of layout "defeat".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLose2 : public CreateSimpleT<FormLose2, UICustomBase> {
public:
    explicit FormLose2(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
