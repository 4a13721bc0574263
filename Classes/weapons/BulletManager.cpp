#include "weapons/BulletManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

bool BulletManager::initWithBin(const char* emitterPath, const char* groupPath) {
    {
        DataInputStreamEx emitters(emitterPath ? emitterPath : "");
        emitterBytes_ = emitters.getSize();
        emitters.close();
    }
    DataInputStreamEx groups(groupPath ? groupPath : "");
    groupBytes_ = groups.getSize();
    groups.close();
    eng::logf(eng::LogLevel::Info, "BulletManager: %s: %lld bytes, %s: %lld bytes",
              emitterPath ? emitterPath : "", static_cast<long long>(emitterBytes_),
              groupPath ? groupPath : "", static_cast<long long>(groupBytes_));
    return true;
}

}  // namespace zelmo
