#pragma once
// The game's start-up registry: the loader calls it once to register the control kinds and the
// form classes (registerUI) and the tutorial step kinds (registerTeachType).
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class RuntimeConfigManager {
public:
    // The 24 control kinds, then the 52 form creators (FormRegistry.cpp).
    void registerUI();
    // The tutorial step kinds (defined with the step kinds).
    void registerTeachType();
};

}  // namespace zelmo
