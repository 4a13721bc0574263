#pragma once
// The form of layout "gift".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSuperGiftPackage : public CreateSimpleT<FormSuperGiftPackage, UICustomBase> {
public:
    explicit FormSuperGiftPackage(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
