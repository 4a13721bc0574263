#pragma once
// The form of layout "lunpan".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLotteryAndBox : public CreateSimpleT<FormLotteryAndBox, UICustomBase> {
public:
    explicit FormLotteryAndBox(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
