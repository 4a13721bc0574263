#pragma once
// The super-gift offer "gift": the small and the big pack (bills 23 and 24), each bought once;
// a pack already bought is grey and takes no taps.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormSuperGiftPackage : public CreateSimpleT<FormSuperGiftPackage, UICustomBase> {
public:
    explicit FormSuperGiftPackage(CustomControlCreateFuncParameters&& params);
    ~FormSuperGiftPackage() override;

    void initUIStatus();
};

}  // namespace zelmo
