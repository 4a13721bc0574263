#include "forms/hub/FormBossMapIn.h"

#include <utility>

namespace zelmo {

FormBossMapIn::FormBossMapIn(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
