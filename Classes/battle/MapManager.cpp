#include "battle/MapManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

void MapManager::load(const char* path) {
    DataInputStreamEx in(path ? path : "");
    bytes_ = in.getSize();
    eng::logf(eng::LogLevel::Info, "MapManager: %s: %lld bytes of map layers", path ? path : "",
              static_cast<long long>(bytes_));
}

}  // namespace zelmo
