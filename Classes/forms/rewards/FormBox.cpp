#include "forms/rewards/FormBox.h"

#include <utility>

namespace zelmo {

FormBox::FormBox(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
