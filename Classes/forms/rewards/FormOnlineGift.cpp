#include "forms/rewards/FormOnlineGift.h"

#include <utility>

namespace zelmo {

FormOnlineGift::FormOnlineGift(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
