#include "shell/FormRateUs.h"

#include <utility>

namespace zelmo {

FormRateUs::FormRateUs(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
