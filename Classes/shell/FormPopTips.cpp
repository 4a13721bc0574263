#include "shell/FormPopTips.h"

#include <utility>

namespace zelmo {

FormPopTips::FormPopTips(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
