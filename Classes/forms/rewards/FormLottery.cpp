#include "forms/rewards/FormLottery.h"

#include <utility>

namespace zelmo {

FormLottery::FormLottery(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
