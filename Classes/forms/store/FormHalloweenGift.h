#pragma once
// The seasonal offer "gift1": three packs (bills 25-27), each bought once; a pack already
// bought is grey and takes no taps, also when it is bought while the offer is open.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormHalloweenGift : public CreateSimpleT<FormHalloweenGift, UICustomBase> {
public:
    explicit FormHalloweenGift(CustomControlCreateFuncParameters&& params);
    ~FormHalloweenGift() override;

    void initUIStatus();
};

}  // namespace zelmo
