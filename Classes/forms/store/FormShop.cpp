#include "forms/store/FormShop.h"

#include <utility>

namespace zelmo {

FormShop::FormShop(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
