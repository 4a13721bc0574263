#include "forms/battle/FormUpLoad.h"

#include <utility>

namespace zelmo {

FormUpLoad::FormUpLoad(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
