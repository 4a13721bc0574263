#include "forms/battle/FormPause.h"

#include <utility>

namespace zelmo {

FormPause::FormPause(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
