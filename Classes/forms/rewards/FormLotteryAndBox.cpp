#include "forms/rewards/FormLotteryAndBox.h"

#include <utility>

namespace zelmo {

FormLotteryAndBox::FormLotteryAndBox(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
