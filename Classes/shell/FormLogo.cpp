#include "shell/FormLogo.h"

#include <utility>

namespace zelmo {

FormLogo::FormLogo(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
