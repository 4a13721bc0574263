/*
 * Decodes map records from a binary stream into a table keyed by map id and hands out pointers
 * into that table. A map is stored once all its layers are read, so a record cut off halfway does
 * not reach a lookup.
 */
#include "battle/MapManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

void MapManager::load(const char* path) {
    DataInputStreamEx in(path ? path : "");
    load(in);
    in.close();
    eng::logf(eng::LogLevel::Info, "MapManager: %s: %d maps", path ? path : "", getMapCount());
}

void MapManager::load(DataInputStreamEx& in) {
    if (in.isEnd()) return;  // a missing file has said so already
    const int count = in.readShort();
    // The overrun test ends both loops when the data runs out, however large the count claims to
    // be; a negative count reads nothing.
    for (int m = 0; m < count && !in.hasOverrun(); ++m) {
        const int id = in.readShort();
        const int layerCount = in.readShort();
        std::vector<MapM> layers;
        for (int i = 0; i < layerCount && !in.hasOverrun(); ++i) {
            MapM& layer = layers.emplace_back();
            layer.image = in.readUTF();
            layer.kind = in.readShort();
            layer.anchor = in.readShort();
            layer.visible = in.readByte() == 1;
            layer.speed = in.readShort();
            layer.itemNumber = in.readShort();
            layer.flipped = in.readByte() == 1;
            layer.overlap = in.readShort();
            layer.startDelay = in.readShort();
        }
        if (in.hasOverrun()) break;
        maps_[id] = std::move(layers);
    }
    if (in.hasOverrun())
        eng::logf(eng::LogLevel::Error, "MapManager: map file cut short after %d maps", getMapCount());
}

// The pointer leads into maps_; loading the same id again changes the layers behind it.
const std::vector<MapM>* MapManager::getMap(int mapId) const {
    auto it = maps_.find(mapId);
    return it == maps_.end() ? nullptr : &it->second;
}

}  // namespace zelmo
