#include "forms/hangar/FormUpgrade.h"

#include <utility>

namespace zelmo {

FormUpgrade::FormUpgrade(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
