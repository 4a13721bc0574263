#pragma once
// The form of layout "challenge".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormChallenge : public CreateSimpleT<FormChallenge, UICustomBase> {
public:
    explicit FormChallenge(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
