// Until the tutorial step kinds are built, their registrations do nothing. The definitions are
// weak, so the real ones, wherever they land in the game library, take their place.
#include "engine/base/Log.h"
#include "shell/PreloadScene.h"
#include "shell/RuntimeConfigManager.h"

namespace zelmo {

__attribute__((weak)) void RuntimeConfigManager::registerTeachType() {
    ENG_LOGW("RuntimeConfigManager: no tutorial step kinds built yet");
}

__attribute__((weak)) void PreloadScene::registerExpandTeach() {
    ENG_LOGW("PreloadScene: tutorial step kind 8 not built yet");
}

}  // namespace zelmo
