/*
 * Builds the arena board by passing its creation parameters to initWith.
 */
#include "forms/battle/FormArena.h"

#include <utility>

namespace zelmo {

FormArena::FormArena(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
