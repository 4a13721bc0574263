#include "forms/hangar/FormChooseShip.h"

#include <utility>

namespace zelmo {

FormChooseShip::FormChooseShip(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
