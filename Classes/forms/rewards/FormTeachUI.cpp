#include "forms/rewards/FormTeachUI.h"

#include <utility>

namespace zelmo {

FormTeachUI::FormTeachUI(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
