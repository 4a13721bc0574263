#pragma once
// The battle background layers per map id, read once at start-up from "res/maps.bin".
#include <map>
#include <string>
#include <vector>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

class DataInputStreamEx;

// One layer record of a map, as the file gives it.
struct MapM {
    short kind = 0;        // 0 rolling layer, 1 decoration; others are skipped when a map is built
    short anchor = 0;      // 1 centred, 2 against the right edge, else against the left edge
    short itemNumber = 0;  // the layer's tag, for showing and hiding it
    short overlap = 0;     // rolling layers: points each tile overlaps the next
    short startDelay = 0;  // frames before the layer becomes active (below 1 counts as 1)
    std::string image;
    bool visible = true;
    bool flipped = false;
    float speed = 0.f;  // hundredths of a point per frame, applied to y
};

class MapManager {
public:
    // Reads the file with the big-endian reader; a missing file reads as no maps.
    void load(const char* path);
    // Reads maps from the reader's position; a map id read again replaces the earlier layers.
    // A file cut short keeps the maps read whole before the cut, with a log line.
    void load(DataInputStreamEx& in);

    // The layers of the map in file order, or null for an id the file lacks.
    const std::vector<MapM>* getMap(int mapId) const;
    int getMapCount() const { return static_cast<int>(maps_.size()); }

private:
    std::map<int, std::vector<MapM>> maps_;
};

}  // namespace zelmo
