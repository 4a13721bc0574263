#pragma once
// The form of layout "yueka".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSubscribe : public CreateSimpleT<FormSubscribe, UICustomBase> {
public:
    explicit FormSubscribe(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
