#include "forms/store/FormSuperGiftPackage.h"

#include <utility>

namespace zelmo {

FormSuperGiftPackage::FormSuperGiftPackage(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
