#include "shell/FormLanguageChoose.h"

#include <utility>

namespace zelmo {

FormLanguageChoose::FormLanguageChoose(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
