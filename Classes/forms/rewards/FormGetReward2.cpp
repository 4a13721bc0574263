#include "forms/rewards/FormGetReward2.h"

#include <utility>

namespace zelmo {

FormGetReward2::FormGetReward2(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
