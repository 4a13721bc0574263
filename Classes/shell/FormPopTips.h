#pragma once
// The notice "poptips1": the text of the tip id that the opener stored in GameData::tipId, and
// one button whose work depends on the tip.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips : public CreateSimpleT<FormPopTips, UICustomBase> {
public:
    explicit FormPopTips(CustomControlCreateFuncParameters&& params);

    // Sets the text from the tip id and binds "bt1".
    void initUIStatus();
};

}  // namespace zelmo
