#include "forms/hangar/FormInformation.h"

#include <utility>

namespace zelmo {

FormInformation::FormInformation(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
