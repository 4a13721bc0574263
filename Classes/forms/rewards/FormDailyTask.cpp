#include "forms/rewards/FormDailyTask.h"

#include <utility>

namespace zelmo {

FormDailyTask::FormDailyTask(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
