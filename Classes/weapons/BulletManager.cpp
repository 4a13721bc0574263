#include "weapons/BulletManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

bool BulletManager::initWithBin(const char* emitterPath, const char* groupPath) {
    {
        DataInputStreamEx emitters(emitterPath ? emitterPath : "");
        emitterBytes_ = emitters.getSize();
        emitterCount_ = emitters.isEnd() ? 0 : emitters.readShort();
        emitters.close();
    }
    DataInputStreamEx groups(groupPath ? groupPath : "");
    groupBytes_ = groups.getSize();
    groupCount_ = groups.isEnd() ? 0 : groups.readShort();
    groups.close();
    eng::logf(eng::LogLevel::Info, "BulletManager: %s: %d emitters, %s: %d groups",
              emitterPath ? emitterPath : "", emitterCount_, groupPath ? groupPath : "", groupCount_);
    return true;
}

}  // namespace zelmo
