#include "shell/FormPopTips3.h"

#include <utility>

namespace zelmo {

FormPopTips3::FormPopTips3(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
