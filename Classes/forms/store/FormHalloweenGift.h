#pragma once
// The form of layout "gift1".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormHalloweenGift : public CreateSimpleT<FormHalloweenGift, UICustomBase> {
public:
    explicit FormHalloweenGift(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
