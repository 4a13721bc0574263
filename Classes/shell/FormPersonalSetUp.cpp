#include "shell/FormPersonalSetUp.h"

#include <utility>

namespace zelmo {

FormPersonalSetUp::FormPersonalSetUp(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
