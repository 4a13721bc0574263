#pragma once
// The form of layout "upload".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormUpLoad : public CreateSimpleT<FormUpLoad, UICustomBase> {
public:
    explicit FormUpLoad(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
