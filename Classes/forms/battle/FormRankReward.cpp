#include "forms/battle/FormRankReward.h"

#include <utility>

namespace zelmo {

FormRankReward::FormRankReward(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
