#pragma once
// The language pop-up "language": four check boxes for the shipped text languages and a
// confirm button that switches the texts, saves the choice and restarts the title scene.
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormLanguageChoose : public CreateSimpleT<FormLanguageChoose, UICustomBase> {
public:
    explicit FormLanguageChoose(CustomControlCreateFuncParameters&& params);

    // Binds the check boxes and the confirm button and ticks the box of the saved language.
    void initUIStatus();

    const std::string& getChosenTag() const { return chosenTag_; }

private:
    void confirm();

    std::string chosenTag_;
};

}  // namespace zelmo
