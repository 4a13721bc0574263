#pragma once
// The form of layout "Mainmenu".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormMainMenu : public CreateSimpleT<FormMainMenu, UICustomBase> {
public:
    explicit FormMainMenu(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
