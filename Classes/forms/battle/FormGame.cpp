#include "forms/battle/FormGame.h"

#include <utility>

#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormGame::FormGame(CustomControlCreateFuncParameters&& params) {
    // The fire-level pip is an item template: the battle layer makes one per level of the cap.
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc("battle", "bt2",
                                                                          [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    scheduleUpdate();
}

void FormGame::update(float dt) {
    UICustomBase::update(dt);
    ++frameCount;
}

}  // namespace zelmo
