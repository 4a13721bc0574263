#include "forms/rewards/FormSevenDay2.h"

#include <utility>

namespace zelmo {

FormSevenDay2::FormSevenDay2(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
