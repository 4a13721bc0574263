#include "forms/store/FormBuyShip.h"

#include <utility>

namespace zelmo {

FormBuyShip::FormBuyShip(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
