#include "forms/rewards/FormTaskAndAchievement.h"

#include <utility>

namespace zelmo {

FormTaskAndAchievement::FormTaskAndAchievement(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
