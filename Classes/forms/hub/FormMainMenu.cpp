#include "forms/hub/FormMainMenu.h"

#include <utility>

namespace zelmo {

FormMainMenu::FormMainMenu(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
