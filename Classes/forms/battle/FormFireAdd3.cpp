#include "forms/battle/FormFireAdd3.h"

#include <utility>

namespace zelmo {

FormFireAdd3::FormFireAdd3(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
