#pragma once
// The bullet emitter and emitter-group definitions, read once at start-up and kept read-only.
#include <cstdint>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

class BulletManager {
public:
    // Reads the emitter file completely, then the group file, with the big-endian reader.
    // Always true; a missing file reads as an empty one.
    bool initWithBin(const char* emitterPath, const char* groupPath);

    int64_t getEmitterFileSize() const { return emitterBytes_; }
    int64_t getGroupFileSize() const { return groupBytes_; }
    int getEmitterCount() const { return emitterCount_; }
    int getGroupCount() const { return groupCount_; }

private:
    int64_t emitterBytes_ = 0;
    int64_t groupBytes_ = 0;
    int emitterCount_ = 0;
    int groupCount_ = 0;
};

}  // namespace zelmo
