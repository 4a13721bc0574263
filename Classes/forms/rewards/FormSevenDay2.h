#pragma once
// The seven-day gifts "qiri1", leading up to the wingman.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSevenDay2 : public CreateSimpleT<FormSevenDay2, UICustomBase> {
public:
    explicit FormSevenDay2(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
};

}  // namespace zelmo
