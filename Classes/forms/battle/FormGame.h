#pragma once
// The form of layout "battle".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGame : public CreateSimpleT<FormGame, UICustomBase> {
public:
    explicit FormGame(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
