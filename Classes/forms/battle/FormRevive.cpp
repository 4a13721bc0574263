#include "forms/battle/FormRevive.h"

#include <utility>

namespace zelmo {

FormRevive::FormRevive(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
