#include "forms/rewards/FormGetReward.h"

#include <utility>

namespace zelmo {

FormGetReward::FormGetReward(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
