#pragma once
// The form of layout "wheel".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLottery : public CreateSimpleT<FormLottery, UICustomBase> {
public:
    explicit FormLottery(CustomControlCreateFuncParameters&& params);

    // The player header.
    void initInfoUI();
};

}  // namespace zelmo
