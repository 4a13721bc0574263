#include "forms/rewards/FormSignIn.h"

#include <utility>

namespace zelmo {

FormSignIn::FormSignIn(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
