#pragma once
// The form of layout "qiri".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSevenDay : public CreateSimpleT<FormSevenDay, UICustomBase> {
public:
    explicit FormSevenDay(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
