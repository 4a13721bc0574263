#pragma once
// One finger on the view. Locations are in design units (what nodes use); the view location
// is the raw frame position the host reported (origin top-left, y down).
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return id_; }
    // Design units, origin bottom-left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Frame pixels as reported by the host, origin top-left.
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    Vec2 getStartLocationInView() const { return startInView_; }

    // Set by the view.
    void setTouchInfo(int id, const Vec2& viewPoint, const Vec2& designPoint, bool first);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_, startInView_;
};

}  // namespace eng
