#include "forms/store/FormBuyProp.h"

#include <utility>

namespace zelmo {

FormBuyProp::FormBuyProp(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
