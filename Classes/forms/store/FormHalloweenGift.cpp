#include "forms/store/FormHalloweenGift.h"

#include <utility>

namespace zelmo {

FormHalloweenGift::FormHalloweenGift(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
