/*
 * Answers how large a bullet image's hit box is and whether a point has left the play area. The
 * shape list fills a map of half sizes by frame name; a name it lacks is measured from the
 * sprite-frame cache on first request and the answer stays in the same map. Sprite frames must
 * therefore be loaded before their size is first asked for, since a zero answer is kept too.
 */
#include "weapons/ShapeManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/SpriteFrameCache.h"

namespace zelmo {

namespace {
const eng::Value* member(const eng::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

ShapeManager::ShapeManager() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    screen_ = eng::Rect(0.f, 0.f, win.width, win.height);
    // The origin moves out by 256 and the size grows by 512, which leaves a margin of 256 on all
    // four sides: a width of 960 spans -256 to 1216.
    wide_ = eng::Rect(-256.f, -256.f, win.width + 512.f, win.height + 512.f);
    // Extends the screen by 80 at the bottom only; the added height makes up for the lowered
    // origin, so the top edge stays at the window height.
    low_ = eng::Rect(0.f, -80.f, win.width, win.height + 80.f);
}

bool ShapeManager::outside(const eng::Rect& r, const eng::Vec2& p) {
    return p.x < r.origin.x || p.x > r.origin.x + r.size.width || p.y < r.origin.y ||
           p.y > r.origin.y + r.size.height;
}

bool ShapeManager::initWithFile(const char* path) {
    const eng::ValueMap dict = eng::FileUtils::getInstance()->getValueMapFromFile(path ? path : "");
    initWithDictionary(dict);
    eng::logf(eng::LogLevel::Info, "ShapeManager: %s: %zu box shapes", path ? path : "", listed_);
    return true;
}

bool ShapeManager::initWithDictionary(const eng::ValueMap& dict) {
    const eng::Value* shapes = member(dict, "shapes");
    // Entries are added to those already held; a malformed element further down is skipped without
    // stopping the load.
    if (!shapes || shapes->getType() != eng::Value::Type::VECTOR) return true;
    for (const eng::Value& item : shapes->asValueVector()) {
        if (item.getType() != eng::Value::Type::MAP) continue;
        const eng::ValueMap& entry = item.asValueMap();
        const eng::Value* src = member(entry, "src");
        const eng::Value* shape = member(entry, "shape");
        if (!src || !shape || shape->getType() != eng::Value::Type::MAP) continue;
        const eng::ValueMap& box = shape->asValueMap();
        const eng::Value* type = member(box, "type");
        if (!type || type->asInt() != 0) continue;
        const eng::Value* w = member(box, "width_half");
        const eng::Value* h = member(box, "height_half");
        // Creates the entry or finds one learnt earlier from the frame cache. Both have listed
        // false, so a name is counted once, however often the list repeats it.
        Half& half = halves_[src->asString()];
        if (!half.listed) ++listed_;
        // A missing width or height counts as 0.
        half = Half{eng::Size(w ? w->asFloat() : 0.f, h ? h->asFloat() : 0.f), true};
    }
    return true;
}

void ShapeManager::initBulletImageInfo() {}

eng::Size ShapeManager::getShapeSize(std::string_view frameName) {
    // The map's transparent comparison lets a string_view be looked up without building a string,
    // which matters for the common case of a known name.
    const auto it = halves_.find(frameName);
    if (it != halves_.end()) return it->second.size;
    eng::Size half(0.f, 0.f);
    const std::string name(frameName);
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        const eng::Size px = frame->getRectInPixels().size;
        half = eng::Size(px.width / 2.f, px.height / 2.f);
    } else {
        eng::logf(eng::LogLevel::Warn, "ShapeManager: no shape and no sprite frame for '%s'", name.c_str());
    }
    // Kept either way, so a frame is looked up (and an unknown one reported) once.
    halves_.emplace(name, Half{half, false});
    return half;
}

}  // namespace zelmo
