#include "forms/store/FormBecomeVip.h"

#include <utility>

namespace zelmo {

FormBecomeVip::FormBecomeVip(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
