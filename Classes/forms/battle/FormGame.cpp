#include "forms/battle/FormGame.h"

#include <utility>

namespace zelmo {

FormGame::FormGame(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    scheduleUpdate();
}

void FormGame::update(float dt) {
    UICustomBase::update(dt);
    ++frameCount;
}

}  // namespace zelmo
