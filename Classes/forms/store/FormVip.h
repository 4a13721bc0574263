#pragma once
// The form of layout "vip_1" and "vip".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormVip : public CreateSimpleT<FormVip, UICustomBase> {
public:
    explicit FormVip(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
