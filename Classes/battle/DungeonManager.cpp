#include "battle/DungeonManager.h"

#include "engine/base/Log.h"
#include "zelmoCore/EditorDataManager.h"

namespace zelmo {

void DungeonManager::load() {
    const EditorDataManager* tables = SingletonT<EditorDataManager>::getInstance();
    normalLevelCount_ = tables->getDataCountByType(0);
    bossLevelCount_ = tables->getDataCountByType(2);
    endlessStageCount_ = tables->getDataCountByType(3);
    eng::logf(eng::LogLevel::Info,
              "DungeonManager: %d story levels, %d boss levels, %d endless stages, 1 challenge, 1 arena",
              normalLevelCount_, bossLevelCount_, endlessStageCount_);
}

}  // namespace zelmo
