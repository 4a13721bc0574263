#pragma once
// The hangar's hint, pop-up "upgradeH" (opened by the hangar's "bt21"): two ways to get what the
// player lacks, the box pop-up (the hangar closes, the hub rebuilds its preview) or the store's
// item page over the hangar.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormInformation : public CreateSimpleT<FormInformation, UICustomBase> {
public:
    explicit FormInformation(CustomControlCreateFuncParameters&& params);

    // "bt1": the hint and the hangar close, the box pop-up opens. Only GameData and the form
    // manager take part: the hangar goes with its preview.
    static void toBoxes();
    // "bt2": the hint closes and the store opens on its item page.
    static void toStore();
};

}  // namespace zelmo
