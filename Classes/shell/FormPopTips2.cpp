#include "shell/FormPopTips2.h"

#include <utility>

namespace zelmo {

FormPopTips2::FormPopTips2(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
