#include "forms/rewards/FormChooseBoxReward.h"

#include <utility>

namespace zelmo {

FormChooseBoxReward::FormChooseBoxReward(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
