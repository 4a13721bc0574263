#pragma once
// The form of layout "upgrade".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormUpgrade : public CreateSimpleT<FormUpgrade, UICustomBase> {
public:
    explicit FormUpgrade(CustomControlCreateFuncParameters&& params);

    // The player header: nothing of it unless all four of its controls exist.
    void initUIInfo();
};

}  // namespace zelmo
