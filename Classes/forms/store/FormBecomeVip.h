#pragma once
// The reward pop-up "vip_get" of the subscription: lists the pending rewards with their goods
// pictures and leaves the list as it found it.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBecomeVip : public CreateSimpleT<FormBecomeVip, UICustomBase> {
public:
    explicit FormBecomeVip(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
};

}  // namespace zelmo
