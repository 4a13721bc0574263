#include "forms/battle/FormUsePlane.h"

#include <utility>

namespace zelmo {

FormUsePlane::FormUsePlane(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
