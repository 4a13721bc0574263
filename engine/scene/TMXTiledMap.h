#pragma once
// A tile map node made from a TMX file: its content size is the map's extent, and it answers
// the map's object groups. Headless: tile layers are kept only for their size, nothing draws.
// Files are read once and shared by every map of the same name (a file that failed to read is
// remembered too, so it is logged once).
#include <memory>
#include <string>

#include "engine/platform/TMXReader.h"
#include "engine/scene/Node.h"

namespace eng {

class TMXTiledMap : public Node {
public:
    // Null (with a log line the first time) when the file is missing or malformed.
    static TMXTiledMap* create(const std::string& tmxFile);
    // A map with no layers or objects of the given extent.
    static TMXTiledMap* createEmpty(const Size& size);

    // The parsed file, read once per name; null when it cannot be read.
    static std::shared_ptr<const TMXMapInfo> loadInfo(const std::string& tmxFile);
    static void purgeCachedData();

    const Size& getMapSize() const { return info_->mapSize; }
    const Size& getTileSize() const { return info_->tileSize; }
    // The named group, or null.
    const TMXObjectGroupInfo* getObjectGroup(const std::string& name) const;
    const TMXMapInfo& getMapInfo() const { return *info_; }
    const std::string& getFileName() const { return fileName_; }

    TMXTiledMap() = default;
    bool initWithInfo(std::shared_ptr<const TMXMapInfo> info, const std::string& fileName);

private:
    std::shared_ptr<const TMXMapInfo> info_;
    std::string fileName_;
};

}  // namespace eng
