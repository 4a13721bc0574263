#include "forms/battle/FormGame.h"

#include <utility>

namespace zelmo {

FormGame::FormGame(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
