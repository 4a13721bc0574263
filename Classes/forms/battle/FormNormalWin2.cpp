#include "forms/battle/FormNormalWin2.h"

#include <utility>

namespace zelmo {

FormNormalWin2::FormNormalWin2(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
