/*
 * Loads sprite sheets into one name-to-frame map and answers lookups from it. A sheet's dictionary
 * is parsed by the file-local readers according to its format number, and each resulting frame is
 * retained once by the map. A second map records which names each sheet added, which is how a
 * sheet is recognised as loaded and later removed as a whole. Names that are not found get one
 * shared placeholder frame, so drawing code need not handle null.
 */
#include "engine/renderer/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace eng {

namespace {

SpriteFrameCache* gInstance = nullptr;

// Texts of the form "{x,y}" and "{{x,y},{w,h}}": the numbers in order, braces ignored.
std::vector<float> numbersIn(const std::string& s) {
    // "{{2,3},{10,20}}" gives 2, 3, 10, 20. The nesting is lost, so callers check the count to
    // tell a point from a rectangle.
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof consumes nothing; without this step
            // the loop would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

bool readVec(const ValueMap& m, const char* key, Vec2& out) {
    auto it = m.find(key);
    if (it == m.end()) return false;
    const auto n = numbersIn(it->second.asString());
    // On any failure `out` is left untouched, which lets `readFrame` ignore the result for offsets
    // and keep its zero default.
    if (n.size() != 2) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool readSize(const ValueMap& m, const char* key, Size& out) {
    Vec2 v;
    if (!readVec(m, key, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool readRect(const ValueMap& m, const char* key, Rect& out) {
    auto it = m.find(key);
    if (it == m.end()) return false;
    const auto n = numbersIn(it->second.asString());
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// An absent key reads as 0, so a caller that must tell absent from zero has to check the key
// itself.
float num(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.f : it->second.asFloat();
}

bool flag(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it != m.end() && it->second.asBool();
}

// One frame entry in the given sheet format; false when it lacks what the format needs.
bool readFrame(const ValueMap& f, int format, Rect& rect, bool& rotated, Vec2& offset, Size& original) {
    rotated = false;
    offset = Vec2();
    switch (format) {
        case 0:
            rect = Rect(num(f, "x"), num(f, "y"), num(f, "width"), num(f, "height"));
            offset = Vec2(num(f, "offsetX"), num(f, "offsetY"));
            // The original size may be stored negative: -32 by 48 is read as 32 by 48.
            original = Size(std::abs(num(f, "originalWidth")), std::abs(num(f, "originalHeight")));
            // Only width and height are required; other missing numbers have already become 0.
            return f.count("width") && f.count("height");
        case 1:
        case 2:
            if (!readRect(f, "frame", rect)) return false;
            // Format 1 differs from 2 only here: its frames are never rotated, even if the entry
            // carries the key.
            if (format == 2) rotated = flag(f, "rotated");
            readVec(f, "offset", offset);
            if (!readSize(f, "sourceSize", original)) original = rect.size;
            return true;
        case 3: {
            Size spriteSize;
            Rect textureRect;
            if (!readRect(f, "textureRect", textureRect)) return false;
            if (!readSize(f, "spriteSize", spriteSize)) spriteSize = textureRect.size;
            // Position comes from the texture rectangle but size from the sprite: textureRect
            // {{4,8},{20,10}} with spriteSize {10,20} gives a rectangle at 4,8 of 10 by 20.
            rect = Rect(textureRect.origin, spriteSize);
            rotated = flag(f, "textureRotated");
            readVec(f, "spriteOffset", offset);
            if (!readSize(f, "spriteSourceSize", original)) original = spriteSize;
            return true;
        }
        default: return false;
    }
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gInstance) gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    // Gives back the map's references; the placeholder is not in the map and is released
    // separately.
    removeSpriteFrames();
    safeRelease(placeholder_);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, std::string());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // A sheet already loaded is skipped whole, so a different texture passed the second time has
    // no effect.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    auto* files = FileUtils::getInstance();
    const ValueMap dict = files->getValueMapFromFile(plist);
    if (dict.empty()) {
        ENG_LOGE("SpriteFrameCache: no sprite sheet \"%s\"", plist.c_str());
        return;
    }

    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        const auto meta = dict.find("metadata");
        if (meta != dict.end()) {
            const ValueMap& m = meta->second.asValueMap();
            // The first key with a non-empty name wins; the second is consulted only when the
            // first is absent or empty.
            for (const char* key : {"textureFileName", "realTextureFileName"}) {
                auto it = m.find(key);
                if (it != m.end() && !it->second.asString().empty()) {
                    texturePath = it->second.asString();
                    break;
                }
            }
        }
        if (!texturePath.empty()) {
            // A name from the metadata is relative to the sheet's own folder, whereas a
            // `textureFile` given by the caller is used as it stands.
            texturePath = FileUtils::getDirectoryOf(plist) + texturePath;
        } else {
            const auto dot = plist.find_last_of('.');
            // With no name in the metadata the image is expected beside the sheet:
            // "ui/icons.plist" gives "ui/icons.png".
            texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(texturePath);
    addSpriteFramesWithDictionary(dict, tex, plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) return;
    addSpriteFramesWithDictionary(dict, texture, plist);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& sheetName) {
    const std::string& source = sheetName.empty() ? std::string("(dictionary)") : sheetName;
    auto framesIt = dict.find("frames");
    if (framesIt == dict.end() || framesIt->second.getType() != Value::Type::MAP) {
        ENG_LOGE("SpriteFrameCache: %s has no \"frames\" dictionary", source.c_str());
        return;
    }
    // A sheet without metadata or without a format entry is read as format 0.
    int format = 0;
    if (auto meta = dict.find("metadata"); meta != dict.end()) {
        const ValueMap& m = meta->second.asValueMap();
        if (auto f = m.find("format"); f != m.end()) format = f->second.asInt();
    }
    if (format < 0 || format > 3) {
        ENG_LOGE("SpriteFrameCache: %s has sheet format %d, which is not supported", source.c_str(), format);
        return;
    }
    // Creating this entry is what marks the sheet as loaded. It comes after the checks above, so a
    // sheet refused there can be tried again, while bad single frames below are merely skipped.
    auto& names = framesOfSheet_[sheetName];
    for (const auto& [name, entry] : framesIt->second.asValueMap()) {
        if (entry.getType() != Value::Type::MAP) {
            ENG_LOGW("SpriteFrameCache: %s: frame \"%s\" is not a dictionary", source.c_str(), name.c_str());
            continue;
        }
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (!readFrame(entry.asValueMap(), format, rect, rotated, offset, original)) {
            ENG_LOGW("SpriteFrameCache: %s: frame \"%s\" lacks its rectangle", source.c_str(), name.c_str());
            continue;
        }
        // Already loaded frames are kept, as the same name is often shared by sheets.
        if (frames_.count(name)) continue;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        // The map's own reference; the frame arrives autoreleased and would otherwise not outlast
        // the pool.
        frame->retain();
        frames_[name] = frame;
        // Only names this sheet really added are listed, so removing it leaves alone a frame that
        // another sheet had supplied first.
        names.insert(name);
        // Lets the error be logged again if the frame is later removed and then asked for.
        reportedMissing_.erase(name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfSheet_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    auto it = frames_.find(name);
    // Taken before the old frame is released, so adding the same frame again under its name cannot
    // destroy it. Unlike sheet loading, this replaces an existing entry.
    frame->retain();
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    // Every miss is recorded, but the log line below appears once per name, since `insert` reports
    // true only for a new one.
    LookupMisses::record(LookupMisses::Kind::Image, name);
    if (reportedMissing_.insert(name).second)
        ENG_LOGE("SpriteFrameCache: no sprite frame \"%s\"; using a 1x1 placeholder", name.c_str());
    // Made on the first miss and then shared by all missing names, so a change made to it through
    // one caller shows for the others.
    if (!placeholder_) {
        Texture2D* tex = Director::getInstance()->getTextureCache()->getPlaceholderTexture();
        placeholder_ = SpriteFrame::createWithTexture(tex, Rect(0, 0, 1, 1));
        placeholder_->setPlaceholder(true);
        placeholder_->retain();
    }
    return placeholder_;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    // Quiet counterpart of `getSpriteFrameByName`: null for a missing name, with nothing logged or
    // recorded.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    // Drops only the cache's reference; a sprite that retained the frame keeps it.
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) return;
    for (const auto& name : sheet->second) removeSpriteFrameByName(name);
    framesOfSheet_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getTexture() == texture) {
            it->second->release();
            // `erase` returns the next entry, so the loop advances by hand only when nothing was
            // removed.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache is the sole holder.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet whose frames are gone can be loaded again.
    for (auto it = framesOfSheet_.begin(); it != framesOfSheet_.end();) {
        bool any = false;
        // One surviving frame keeps the sheet marked as loaded; a sheet that added no frames is
        // dropped too.
        for (const auto& n : it->second) any = any || frames_.count(n);
        it = any ? std::next(it) : framesOfSheet_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Release all first, then clear: the map holds plain pointers, so clearing alone would leak
    // the references. The placeholder and the list of reported names stay.
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    framesOfSheet_.clear();
}

}  // namespace eng
