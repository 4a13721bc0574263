// The game's own tutorial step kind, registered by the loader after the framework's kinds.
#include "shell/PreloadScene.h"
#include "shell/TeachGameTapStep.h"
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

void PreloadScene::registerExpandTeach() {
    TeachManager::getInstance()->registerTeachSourceTypeCallBack(TeachGameTapStep::kKind,
                                                                 TeachGameTapStep::record());
}

}  // namespace zelmo
