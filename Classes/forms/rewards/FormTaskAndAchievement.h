#pragma once
// The quest host "quest": its layout's tab strip builds the pages "daily" and "achieve"; the
// host keeps the red dots of the two tabs and tells the hub to recheck its own when it goes.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormTaskAndAchievement : public CreateSimpleT<FormTaskAndAchievement, UICustomBase> {
public:
    explicit FormTaskAndAchievement(CustomControlCreateFuncParameters&& params);
    ~FormTaskAndAchievement() override;

private:
    void refreshRedPoints();
};

}  // namespace zelmo
