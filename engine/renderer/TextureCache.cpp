/*
 * Maps keys to textures and owns one reference per entry: addImage keeps the one that comes with
 * new, addTexture takes its own, and removal or replacement gives it back. Lookups by file name
 * try the key as given first and the resolved path second, so names of in-memory textures and
 * files share one map. A failed load is not stored; it returns the shared placeholder, which is
 * held outside the map and so survives the remove calls until the cache is destroyed.
 */
#include "engine/renderer/TextureCache.h"

#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    removeAllTextures();
    safeRelease(placeholder_);
}

Texture2D* TextureCache::getPlaceholderTexture() {
    // Made on first need and then reused, so callers can compare pointers or ask isPlaceholder to
    // detect a failed load.
    if (!placeholder_) {
        placeholder_ = new Texture2D();
        placeholder_->initAsPlaceholder();
        placeholder_->setPath("(placeholder)");
    }
    return placeholder_;
}

std::string TextureCache::keyFor(const std::string& filepath) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(filepath);
    // A name that resolves to no file stays as it is, which lets the key of an in-memory texture
    // pass through.
    return full.empty() ? filepath : full;
}

Texture2D* TextureCache::addImage(const std::string& filepath) {
    if (filepath.empty()) {
        LookupMisses::record(LookupMisses::Kind::Image, filepath);
        ENG_LOGW("TextureCache: no image name; using a 1x1 placeholder");
        return getPlaceholderTexture();
    }
    // A key given for a texture made in memory is found as it is.
    if (auto it = textures_.find(filepath); it != textures_.end()) return it->second;
    auto* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(filepath);
    if (!full.empty()) {
        // Two spellings that resolve to the same path share one texture, because entries made from
        // files are keyed by the full path.
        if (auto it = textures_.find(full); it != textures_.end()) return it->second;
        const Data bytes = files->getDataFromFile(full);
        auto* tex = new Texture2D();
        if (tex->initWithImageData(bytes.getBytes(), bytes.getSize())) {
            tex->setPath(full);
            textures_[full] = tex;
            // Forgetting the earlier report means that a later failure under this name is logged
            // again.
            reportedMissing_.erase(filepath);
            return tex;
        }
        // Nothing else has seen this texture yet, so it can be deleted directly.
        delete tex;
        // The miss is recorded on every failed call, while the set below limits the log line to
        // the first. As no entry is stored, the next call tries the file again.
        LookupMisses::record(LookupMisses::Kind::Image, filepath);
        if (reportedMissing_.insert(filepath).second)
            ENG_LOGE("TextureCache: \"%s\" is not a PNG or JPEG image; using a 1x1 placeholder", filepath.c_str());
        return getPlaceholderTexture();
    }
    LookupMisses::record(LookupMisses::Kind::Image, filepath);
    if (reportedMissing_.insert(filepath).second)
        ENG_LOGE("TextureCache: no image \"%s\"; using a 1x1 placeholder", filepath.c_str());
    return getPlaceholderTexture();
}

Texture2D* TextureCache::addImage(const unsigned char* bytes, size_t size, const std::string& key) {
    // An existing entry wins and the new bytes are not even looked at; remove the key first to
    // replace its image.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto* tex = new Texture2D();
    if (!tex->initWithImageData(bytes, size)) {
        delete tex;
        ENG_LOGE("TextureCache: the bytes for \"%s\" are not a PNG or JPEG image; using a 1x1 placeholder", key.c_str());
        return getPlaceholderTexture();
    }
    tex->setPath(key);
    textures_[key] = tex;
    return tex;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        // Adding the same texture under the same key again must not retain it twice, as the entry
        // gives back only one reference.
        if (it->second == texture) return;
        texture->retain();
        it->second->release();
        it->second = texture;
    } else {
        texture->retain();
        textures_[key] = texture;
    }
    // A texture that already has a path keeps it, so its path and its key here may differ.
    if (texture->getPath().empty()) texture->setPath(key);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const std::string full = keyFor(key);
    it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const {
    // A scan by pointer; for a texture kept under several keys it gives whichever the unordered
    // map reaches first.
    for (const auto& [key, tex] : textures_)
        if (tex == texture) return key;
    return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The walk goes on after a match because addTexture can put one texture under several keys,
    // each with its own reference.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->getReferenceCount() == 1) {
            ENG_LOGD("TextureCache: dropping unused %s", it->first.c_str());
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, tex] : textures_) tex->release();
    textures_.clear();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::ostringstream out;
    for (const auto& [key, tex] : textures_)
        out << '"' << key << "\" rc=" << tex->getReferenceCount() << ' ' << tex->getPixelsWide() << 'x'
            << tex->getPixelsHigh() << '\n';
    out << "TextureCache: " << textures_.size() << " textures\n";
    return out.str();
}

}  // namespace eng
