#include "forms/store/FormVip.h"

#include <utility>

namespace zelmo {

FormVip::FormVip(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
