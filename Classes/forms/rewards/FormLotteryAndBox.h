#pragma once
// The tab strip "lunpan": the wheel and the box as pages of its layout's tab strip. It opens on
// the tab GameData names, hides its tabs and its close button while the wheel turns, and shows
// a red dot on each tab.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLotteryAndBox : public CreateSimpleT<FormLotteryAndBox, UICustomBase> {
public:
    explicit FormLotteryAndBox(CustomControlCreateFuncParameters&& params);

    void setBtnVisibleTrue();
    void setBtnVisibleFalse();
    void showRedPoint();

private:
    void setButtonsVisible(bool visible);
};

}  // namespace zelmo
