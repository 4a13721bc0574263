#pragma once
// Half sizes of the bullet images' hit boxes, by sprite-frame name, from "shapes.plist".
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/math/Geometry.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class ShapeManager {
public:
    // Reads the shape list through the engine's file utilities; always true (a missing or
    // damaged file leaves the maps empty).
    bool initWithFile(const char* path);
    bool initWithDictionary(const eng::ValueMap& dict);
    void initBulletImageInfo();

    // (0, 0) for a frame the list does not name.
    eng::Size getShapeSize(const char* frameName) const;
    size_t getShapeCount() const { return halfWidths_.size(); }

private:
    std::map<std::string, float> halfWidths_;
    std::map<std::string, float> halfHeights_;
};

}  // namespace zelmo
