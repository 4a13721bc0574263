#pragma once
// Sprite frames by name, loaded from sprite-sheet property lists: a "frames" map from frame
// name to its rectangle in the sheet, rotated flag, offset and untrimmed size, and a "metadata"
// map naming the texture file (formats 0 to 3 of the common sprite-sheet layout).
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Value.h"

namespace eng {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the one the metadata names (relative to the sheet's folder), else the
    // sheet's name with ".png". A missing or malformed sheet adds nothing and logs.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                       const std::string& sheetName = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Keeps the frame under the name (retained), replacing what the name held.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name; for an unknown name a 1x1 placeholder frame and a log line
    // (once per name), never null.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame of that name or null, without a log line.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops every frame that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, std::unordered_set<std::string>> framesOfSheet_;
    std::unordered_set<std::string> reportedMissing_;
    SpriteFrame* placeholder_ = nullptr;
};

}  // namespace eng
