#include "forms/store/FormSubscribe.h"

#include <utility>

namespace zelmo {

FormSubscribe::FormSubscribe(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
