#pragma once
// The seven-day gifts "qiri", leading up to the plane.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSevenDay : public CreateSimpleT<FormSevenDay, UICustomBase> {
public:
    explicit FormSevenDay(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
};

}  // namespace zelmo
