#include "forms/rewards/FormSevenDay.h"

#include <utility>

namespace zelmo {

FormSevenDay::FormSevenDay(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
