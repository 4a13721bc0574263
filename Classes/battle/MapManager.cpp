#include "battle/MapManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

void MapManager::load(const char* path) {
    DataInputStreamEx in(path ? path : "");
    bytes_ = in.getSize();
    mapCount_ = in.isEnd() ? 0 : in.readShort();
    eng::logf(eng::LogLevel::Info, "MapManager: %s: %d maps", path ? path : "", static_cast<int>(mapCount_));
}

}  // namespace zelmo
