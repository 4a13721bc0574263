#pragma once
// The form of layout "prepare1".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBossMapIn : public CreateSimpleT<FormBossMapIn, UICustomBase> {
public:
    explicit FormBossMapIn(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
