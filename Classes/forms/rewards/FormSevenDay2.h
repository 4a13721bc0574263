#pragma once
// The form of layout "qiri1".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSevenDay2 : public CreateSimpleT<FormSevenDay2, UICustomBase> {
public:
    explicit FormSevenDay2(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
