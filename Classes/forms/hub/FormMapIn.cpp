#include "forms/hub/FormMapIn.h"

#include <utility>

namespace zelmo {

FormMapIn::FormMapIn(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
