#pragma once
// Tile maps in the TMX format (XML), read with the same XML parser as property lists. What is
// kept: the map's size in tiles and its tile size, each tile layer's name and size (its tiles
// are not decoded), and every object group with its objects in file order. Layers and object
// groups inside group layers are flattened in file order, named by the group names and their
// own joined with '/'. Each object is a property map: "x", "y", "width", "height" as floats,
// "name" and "type" (the `type` attribute, else the newer editors' `class`) as texts when
// given, "rotation" (degrees clockwise) when given, and each custom property by its declared
// type (int, float, bool; anything else as text). An object made from a template takes every
// attribute and property it does not set itself from the template's object.
//
// Coordinates: TMX measures y downward from the map's top edge. The engine measures y upward
// from the bottom, so an object's "y" is the y of its bottom edge, upward: the map height less
// the TMX y less the object's height for a shape, the map height less the TMX y for a tile
// object (one with a `gid`, whose TMX y is already its bottom edge). Rotation does not move
// these; only orthogonal maps are read.
#include <cstddef>
#include <functional>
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
constexpr int kMaxGroupDepth = 16;       // group layers inside group layers
constexpr size_t kMaxTemplates = 256;    // distinct template files per map

// Reads the text of a file named by a path the map gives (a template), already joined to the
// map's own folder; false when there is no such file.
using FileReader = std::function<bool(const std::string& path, std::string& text)>;

// A reference written in the map at `mapPath` ("templates/a.tx", "../shared/a.tx") as a path
// beside it, '.' and '..' resolved; "" for an absolute reference or one that climbs above the
// map's root.
std::string pathBeside(const std::string& mapPath, const std::string& reference);

// Reads a TMX text; `source` is the map's path (used to find its templates) and names it in the
// log. Malformed text (not XML, no <map>, an orientation other than orthogonal, a size or
// coordinate that is not a number or out of range, too many objects, a template that cannot be
// read, or any template when `readFile` is empty) gives an empty info, `false` and one log line
// naming `source`.
bool parse(const char* text, size_t size, TMXMapInfo& out, const std::string& source,
           const FileReader& readFile = {});

}  // namespace tmx

}  // namespace eng
