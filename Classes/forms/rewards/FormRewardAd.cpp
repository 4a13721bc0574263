#include "forms/rewards/FormRewardAd.h"

#include <utility>

namespace zelmo {

FormRewardAd::FormRewardAd(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
