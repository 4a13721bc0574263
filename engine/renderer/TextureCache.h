#pragma once
// Textures by key (the resolved file path, or the caller's key for one made in memory). The
// director owns one; the loading scene drops what nothing else holds with removeUnusedTextures.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // Loads (or finds) the texture of an image file. A missing or unreadable image gives the
    // shared 1x1 placeholder texture and a log line (once per file); never null.
    Texture2D* addImage(const std::string& filepath);
    // Decodes encoded bytes (PNG or JPEG) under `key`; the placeholder when they are not an image.
    Texture2D* addImage(const unsigned char* bytes, size_t size, const std::string& key);
    // Keeps a texture made in memory under `key` (retained), replacing what the key held.
    void addTexture(Texture2D* texture, const std::string& key);

    // The texture under a key or file path, or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a cached texture is kept under, or "".
    std::string getTextureFilePath(Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return textures_.size(); }
    // The shared stand-in for images that could not be loaded.
    Texture2D* getPlaceholderTexture();
    std::string getCachedTextureInfo() const;

private:
    std::string keyFor(const std::string& filepath) const;

    std::unordered_map<std::string, Texture2D*> textures_;
    std::unordered_set<std::string> reportedMissing_;
    Texture2D* placeholder_ = nullptr;
};

}  // namespace eng
