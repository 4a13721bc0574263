#include "effects/ExtendParticleDataManager.h"

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

bool ExtendParticleDataManager::initWithFile(const std::string& path) {
    const eng::Data data = eng::FileUtils::getInstance()->getDataFromFile(path);
    bytes_ = data.getSize();
    if (bytes_ == 0) {
        eng::logf(eng::LogLevel::Warn, "ExtendParticleDataManager: %s: missing or empty, no effects",
                  path.c_str());
        return false;
    }
    eng::logf(eng::LogLevel::Info, "ExtendParticleDataManager: %s: %zu bytes of effects", path.c_str(),
              bytes_);
    return true;
}
