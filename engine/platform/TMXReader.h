#pragma once
// Tile maps in the TMX format (XML), read with the same XML parser as property lists. What is
// kept: the map's size in tiles and its tile size, each tile layer's name and size (its tiles
// are not decoded), and every object group with its objects in file order. Each object is a
// property map: "x", "y", "width", "height" as floats, "name" and "type" as texts when given,
// and each custom property by its declared type (int, float, bool; anything else as text).
//
// Coordinates: TMX measures y downward from the map's top edge. The engine measures y upward
// from the bottom, so an object's "y" is converted to the map height less the TMX y less the
// object's height: the y of the object's bottom edge, upward.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

namespace eng {

struct TMXLayerInfo {
    std::string name;
    Size layerSize;  // in tiles
};

struct TMXObjectGroupInfo {
    std::string name;
    ValueVector objects;  // each a ValueMap
};

struct TMXMapInfo {
    Size mapSize;   // in tiles
    Size tileSize;  // in points
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;

    // The map's extent in points.
    Size pixelSize() const { return {mapSize.width * tileSize.width, mapSize.height * tileSize.height}; }
};

namespace tmx {

// Limits past which a file is taken as hostile rather than as a level map.
constexpr int kMaxTiles = 1 << 16;       // per side
constexpr int kMaxTileSize = 1 << 12;    // points per side
constexpr size_t kMaxObjects = 1 << 16;  // over all groups

// Reads a TMX text. Malformed text (not XML, no <map>, a size or coordinate that is not a
// number or out of range, too many objects) gives an empty info, `false` and one log line
// naming `source`.
bool parse(const char* text, size_t size, TMXMapInfo& out, const std::string& source);

}  // namespace tmx

}  // namespace eng
