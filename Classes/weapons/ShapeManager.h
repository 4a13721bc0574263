#pragma once
// Half sizes of the bullet images' hit boxes, by sprite-frame name, from "shapes.plist", and the
// off-screen tests with which projectiles and enemies leave the play area.
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/math/Geometry.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class ShapeManager {
public:
    // The rectangles come from the director's window size at this moment.
    ShapeManager();

    // Reads the shape list through the engine's file utilities; always true (a missing or
    // damaged file leaves the list empty).
    bool initWithFile(const char* path);
    // Box elements (type 0) only; a later element of the same name replaces an earlier one.
    bool initWithDictionary(const eng::ValueMap& dict);
    void initBulletImageInfo();

    // The half size of that frame's hit box: from the list, else half the frame's size in the
    // sprite-frame cache (kept for later calls), else (0, 0) with one log line per name.
    eng::Size getShapeSize(std::string_view frameName);
    size_t getShapeCount() const { return listed_; }

    // A point on an edge is inside.
    bool checkOutScreen(const eng::Vec2& p) const { return outside(screen_, p); }
    // Only the bottom edge: more than 256 below it.
    bool checkOutScreen256(const eng::Vec2& p) const { return p.y < -256.f; }
    bool checkOutScreen512(const eng::Vec2& p) const { return outside(wide_, p); }
    bool specialScreen(const eng::Vec2& p) const { return outside(low_, p); }

    const eng::Rect& getScreenRect() const { return screen_; }

private:
    static bool outside(const eng::Rect& r, const eng::Vec2& p);

    struct Half {
        eng::Size size;
        bool listed;  // from the shape list, not learnt from the frame cache
    };
    eng::Rect screen_;
    eng::Rect wide_;
    eng::Rect low_;
    std::map<std::string, Half, std::less<>> halves_;
    size_t listed_ = 0;
};

}  // namespace zelmo
