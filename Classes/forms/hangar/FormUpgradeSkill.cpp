/*
 * Forwards the creation parameters to initWith and adds nothing of its own.
 */
#include "forms/hangar/FormUpgradeSkill.h"

#include <utility>

namespace zelmo {

FormUpgradeSkill::FormUpgradeSkill(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
