#pragma once
// The form of layout "daily".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormDailyTask : public CreateSimpleT<FormDailyTask, UICustomBase> {
public:
    explicit FormDailyTask(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
