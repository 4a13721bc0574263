#pragma once
// The form of layout "online".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormOnlineGift : public CreateSimpleT<FormOnlineGift, UICustomBase> {
public:
    explicit FormOnlineGift(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
