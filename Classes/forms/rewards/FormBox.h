#pragma once
// The form of layout "box".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBox : public CreateSimpleT<FormBox, UICustomBase> {
public:
    explicit FormBox(CustomControlCreateFuncParameters&& params);

    // The player header; its store buttons close the box first.
    void initHeader();
};

}  // namespace zelmo
