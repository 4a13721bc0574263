#pragma once
// Base of the game's form classes: a control that builds a whole layout into itself.
#include "zelmoCore/ui/CustomControlCreateFuncParameters.h"
#include "zelmoCore/ui/UIBase.h"

class UICustomBase : public UIBase {
public:
    UICustomBase() = default;

    // Names the form after the layout, builds the layout's controls into it and adds it as an
    // element of the parent named in the parameters. The first call of a form's constructor
    // (after it registered its item-template creators).
    void initWith(CustomControlCreateFuncParameters&& params);

    const UIFormData* getFormData() const { return formData_; }

private:
    const UIFormData* formData_ = nullptr;
};
