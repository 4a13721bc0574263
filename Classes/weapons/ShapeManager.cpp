#include "weapons/ShapeManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace zelmo {

namespace {
const eng::Value* member(const eng::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

bool ShapeManager::initWithFile(const char* path) {
    const eng::ValueMap dict = eng::FileUtils::getInstance()->getValueMapFromFile(path ? path : "");
    initWithDictionary(dict);
    eng::logf(eng::LogLevel::Info, "ShapeManager: %s: %zu box shapes", path ? path : "", halfWidths_.size());
    return true;
}

bool ShapeManager::initWithDictionary(const eng::ValueMap& dict) {
    const eng::Value* shapes = member(dict, "shapes");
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
        const std::string name = src->asString();
        halfWidths_[name] = w ? w->asFloat() : 0.f;
        halfHeights_[name] = h ? h->asFloat() : 0.f;
    }
    return true;
}

void ShapeManager::initBulletImageInfo() {}

eng::Size ShapeManager::getShapeSize(const char* frameName) const {
    const auto w = halfWidths_.find(frameName ? frameName : "");
    if (w == halfWidths_.end()) return eng::Size(0.f, 0.f);
    return eng::Size(w->second, halfHeights_.at(w->first));
}

}  // namespace zelmo
