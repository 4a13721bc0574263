#include "forms/rewards/FormAchievement.h"

#include <utility>

namespace zelmo {

FormAchievement::FormAchievement(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
