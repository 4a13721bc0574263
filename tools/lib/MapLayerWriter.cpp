/*
 * Turns map records into the bytes of the map file and fills such records from JSON. For writing,
 * writeMapFile hands writeMapRecord to countedFile; for reading, addMapJson appends a record per
 * map and readLayer fills its layers through Fields. Maps are appended as they are read, so after
 * a failure `into` still holds the earlier maps and the partly read one.
 */
#include "tools/lib/MapLayerWriter.h"

#include "tools/lib/BigEndian.h"
#include "tools/lib/JsonFields.h"

namespace tools {

void writeMapRecord(std::vector<std::uint8_t>& out, const MapRecord& map) {
    BigEndian w{out};
    // No field names are written, so the order and widths below are the format; moving a line
    // shifts what a reader finds after it.
    w.i16(map.id);
    w.i16(static_cast<int>(map.layers.size()));
    for (const MapLayerRecord& layer : map.layers) {
        w.utf(layer.image);
        w.i16(layer.kind);
        w.i16(layer.anchor);
        // The cast keeps the low eight bits: 1 stays 1, but 256 would be written as 0.
        w.u8(static_cast<std::uint8_t>(layer.visible));
        w.i16(layer.speed);
        w.i16(layer.item);
        w.u8(static_cast<std::uint8_t>(layer.flipped));
        w.i16(layer.overlap);
        w.i16(layer.startDelay);
    }
}

std::vector<std::uint8_t> writeMapFile(const std::vector<MapRecord>& maps) {
    return countedFile(maps, writeMapRecord);
}

namespace {

const Names& kindNames() {
    static const Names names{{"rolling", 0}, {"decoration", 1}};
    return names;
}

const Names& anchorNames() {
    static const Names names{{"left", 0}, {"centre", 1}, {"right", 2}};
    return names;
}

bool readLayer(const rapidjson::Value& src, const std::string& where, MapLayerRecord& layer, std::string& error) {
    if (!src.IsObject()) {
        error = where + ": a layer must be an object";
        return false;
    }
    Fields f(src, where, error);
    f.text("image", layer.image);
    if (layer.image.empty()) return f.fail("a layer needs an \"image\" text");
    f.name("kind", kindNames(), layer.kind);
    f.name("anchor", anchorNames(), layer.anchor);
    // Both flags are handled as text and compared with "true" exactly, so other text gives 0. The
    // starting texts match the record's defaults, visible 1 and flipped 0.
    std::string visible = "true", flipped = "false";
    f.flag("visible", visible);
    f.flag("flipped", flipped);
    layer.visible = visible == "true" ? 1 : 0;
    layer.flipped = flipped == "true" ? 1 : 0;
    f.integer("speed", layer.speed);
    f.integer("item", layer.item);
    f.integer("overlap", layer.overlap);
    f.integer("startDelay", layer.startDelay);
    return f.ok();
}

}  // namespace

bool addMapJson(const std::string& json, std::vector<MapRecord>& into, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(json, doc, error)) return false;
    if (!doc.IsObject() || !doc.HasMember("maps") || !doc["maps"].IsArray()) {
        error = "the source must be an object with a \"maps\" list";
        return false;
    }
    for (const auto& src : doc["maps"].GetArray()) {
        // The number counts maps already in `into`: if it held 3 before the call, the first map of
        // this source is reported as "map 3".
        const std::string where = "map " + std::to_string(into.size());
        if (!src.IsObject()) {
            error = where + ": a map must be an object";
            return false;
        }
        MapRecord& map = into.emplace_back();
        Fields f(src, where, error);
        if (!f.find("id")) return f.fail("a map needs an \"id\"");
        f.integer("id", map.id);
        const rapidjson::Value* layers = f.find("layers");
        if (!layers || !layers->IsArray()) return f.fail("a map needs a \"layers\" list");
        if (!f.ok()) return false;
        for (const auto& layer : layers->GetArray())
            if (!readLayer(layer, where + " (id " + std::to_string(map.id) + ") layer " +
                                      std::to_string(map.layers.size()),
                           map.layers.emplace_back(), error))
                return false;
    }
    return true;
}

}  // namespace tools
