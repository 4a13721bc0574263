#pragma once
// The battle background layers per map id, read once at start-up.
#include <cstdint>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

class MapManager {
public:
    // Reads "res/maps.bin" with the big-endian reader; a missing file reads as empty.
    void load(const char* path);

    int64_t getFileSize() const { return bytes_; }
    int getMapCount() const { return mapCount_; }

private:
    int64_t bytes_ = 0;
    int mapCount_ = 0;
};

}  // namespace zelmo
