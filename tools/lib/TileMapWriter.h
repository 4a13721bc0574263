#pragma once
// Writes TMX tile maps (the level-map segments) for tests and benchmarks: the map's size, one
// empty tile layer and object groups whose objects carry int properties. Objects are given in
// the engine's upward coordinates (y of the bottom edge) and written as TMX has them.
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct TmxObject {
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<std::pair<std::string, int>> ints;
};

struct TmxGroup {
    std::string name;
    std::vector<TmxObject> objects;
};

struct TmxMap {
    int width = 9, height = 16;  // tiles
    int tileWidth = 120, tileHeight = 120;
    std::vector<TmxGroup> groups;
};

std::string writeTmx(const TmxMap& map);

// A segment as the level maps read it: `levels` level ("obj") and path ("line") objects and
// `bosses` boss pictures ("showboss"), listed upward, with every property the maps read, and
// an empty "decoration" group; 1080 x 1920.
TmxMap levelSegment(int levels, int bosses);

}  // namespace tools
