#pragma once
// The form of layout "vip_get".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBecomeVip : public CreateSimpleT<FormBecomeVip, UICustomBase> {
public:
    explicit FormBecomeVip(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
