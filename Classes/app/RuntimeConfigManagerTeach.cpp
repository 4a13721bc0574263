// The tutorial step kinds the shell hands to the tutorial runner at loading.
#include "app/RuntimeConfigManager.h"
#include "shell/TeachDimSteps.h"
#include "shell/TeachDragStep.h"
#include "shell/TeachTapStep.h"
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

// Files a record under each step class's own kind constant; TeachDimSteps supplies three such
// pairs. The constants must differ for a lookup to tell the kinds apart. MainMenuScene relies on
// these records staying registered when it ends a running tutorial.
void RuntimeConfigManager::registerTeachType() {
    TeachManager* teach = TeachManager::getInstance();
    teach->registerTeachSourceTypeCallBack(TeachTapStep::kKind, TeachTapStep::record());
    teach->registerTeachSourceTypeCallBack(TeachDragStep::kKind, TeachDragStep::record());
    teach->registerTeachSourceTypeCallBack(TeachDimSteps::kTimedKind, TeachDimSteps::timedRecord());
    teach->registerTeachSourceTypeCallBack(TeachDimSteps::kCoverKind, TeachDimSteps::coverRecord());
    teach->registerTeachSourceTypeCallBack(TeachDimSteps::kTransitionKind, TeachDimSteps::transitionRecord());
}

}  // namespace zelmo
