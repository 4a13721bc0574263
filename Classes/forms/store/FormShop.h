#pragma once
// The form of layout "store".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormShop : public CreateSimpleT<FormShop, UICustomBase> {
public:
    explicit FormShop(CustomControlCreateFuncParameters&& params);

    // The player header (the store has no store buttons).
    void initUIStatus();
};

}  // namespace zelmo
