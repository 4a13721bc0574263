#pragma once
// The form of layout "language".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLanguageChoose : public CreateSimpleT<FormLanguageChoose, UICustomBase> {
public:
    explicit FormLanguageChoose(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
