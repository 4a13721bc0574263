#include "forms/battle/FormLose2.h"

#include <utility>

namespace zelmo {

FormLose2::FormLose2(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
