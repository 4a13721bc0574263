#include "forms/hub/FormMainMenu.h"

#include <utility>

namespace zelmo {

namespace {
FormMainMenu* liveForm = nullptr;
}  // namespace

FormMainMenu::FormMainMenu(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    liveForm = this;
}

FormMainMenu::~FormMainMenu() {
    if (liveForm == this) liveForm = nullptr;
}

FormMainMenu* FormMainMenu::getMainForm() {
    return liveForm;
}

void FormMainMenu::addEmitterEffect(int, const eng::Vec2&, bool, int, int, int, int, float) {}

}  // namespace zelmo
