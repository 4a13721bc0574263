#pragma once
// Writes the map file "res/maps.bin" field by field as the game reads it, from records built in
// code or from the readable source content/maps/maps.json (see docs/FORMATS.md).
//
// Records hold the file's own values (16-bit fields as ints, the visible and flipped bytes as
// ints), so tests can also write what the design tool never would.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct MapLayerRecord {
    std::string image;
    int kind = 0;  // 0 rolling layer, 1 decoration
    int anchor = 0;
    int visible = 1;  // byte
    int speed = 0;    // hundredths of a point per frame
    int item = 0;
    int flipped = 0;  // byte
    int overlap = 0;
    int startDelay = 0;
};

struct MapRecord {
    int id = 0;
    std::vector<MapLayerRecord> layers;
};

void writeMapRecord(std::vector<std::uint8_t>& out, const MapRecord& map);
// A 16-bit map count, then the maps.
std::vector<std::uint8_t> writeMapFile(const std::vector<MapRecord>& maps);

// Appends the maps of the JSON source. False with a reason when the source is malformed.
bool addMapJson(const std::string& json, std::vector<MapRecord>& into, std::string& error);

}  // namespace tools
