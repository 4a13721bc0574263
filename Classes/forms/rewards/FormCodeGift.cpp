#include "forms/rewards/FormCodeGift.h"

#include <utility>

namespace zelmo {

FormCodeGift::FormCodeGift(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
