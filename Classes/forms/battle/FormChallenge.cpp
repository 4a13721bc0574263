/*
 * Builds the challenge board by passing its creation parameters to initWith.
 */
#include "forms/battle/FormChallenge.h"

#include <utility>

namespace zelmo {

FormChallenge::FormChallenge(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
