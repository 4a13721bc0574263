/*
 * Loads tile map files into shared, read-only descriptions and builds map nodes on top of them.
 * create asks loadInfo for the description, which comes from a process-wide table or is parsed and
 * stored there, then hands it to initWithInfo, which sizes the node. Nodes share ownership, so
 * clearing the table leaves existing maps intact. The accessors read the description directly, so
 * they need a successful init first.
 */
#include "engine/scene/TMXTiledMap.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::map<std::string, std::shared_ptr<const TMXMapInfo>>& cache() {
    static std::map<std::string, std::shared_ptr<const TMXMapInfo>> files;
    return files;
}

template <typename F>
TMXTiledMap* make(F&& initFn) {
    auto* map = new TMXTiledMap();
    if (initFn(*map)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

}  // namespace

std::shared_ptr<const TMXMapInfo> TMXTiledMap::loadInfo(const std::string& tmxFile) {
    auto& files = cache();
    if (auto it = files.find(tmxFile); it != files.end()) return it->second;
    std::shared_ptr<const TMXMapInfo> info;
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(tmxFile)) {
        ENG_LOGE("tmx %s: no such file", tmxFile.c_str());
    } else {
        const std::string text = fu->getStringFromFile(tmxFile);
        auto parsed = std::make_shared<TMXMapInfo>();
        // Templates are found beside the map through the same file access.
        const tmx::FileReader readFile = [fu](const std::string& path, std::string& out) {
            if (!fu->isFileExist(path)) return false;
            out = fu->getStringFromFile(path);
            return true;
        };
        if (tmx::parse(text.data(), text.size(), *parsed, tmxFile, readFile)) info = std::move(parsed);
    }
    // Failure is stored as null, so later calls return null without touching the file until
    // purgeCachedData is called.
    files.emplace(tmxFile, info);
    return info;
}

void TMXTiledMap::purgeCachedData() {
    cache().clear();
}

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    auto info = loadInfo(tmxFile);
    if (!info) return nullptr;
    return make([&](TMXTiledMap& m) { return m.initWithInfo(std::move(info), tmxFile); });
}

TMXTiledMap* TMXTiledMap::createEmpty(const Size& size) {
    auto info = std::make_shared<TMXMapInfo>();
    // One tile as large as the whole map: for 640 by 480 the map is 1 by 1 tiles of 640 by 480.
    info->mapSize = Size(1, 1);
    info->tileSize = size;
    return make([&](TMXTiledMap& m) { return m.initWithInfo(std::move(info), ""); });
}

bool TMXTiledMap::initWithInfo(std::shared_ptr<const TMXMapInfo> info, const std::string& fileName) {
    if (!info || !Node::init()) return false;
    info_ = std::move(info);
    fileName_ = fileName;
    setContentSize(info_->pixelSize());
    return true;
}

const TMXObjectGroupInfo* TMXTiledMap::getObjectGroup(const std::string& name) const {
    // The first of several groups with the same name wins, and the pointer leads into info_, so it
    // must not outlive that description.
    for (const TMXObjectGroupInfo& group : info_->objectGroups)
        if (group.name == name) return &group;
    return nullptr;
}

}  // namespace eng
