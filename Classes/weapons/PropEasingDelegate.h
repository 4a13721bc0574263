#pragma once
// The numbered-property interface that bullet scripts and their easings act through; `group`
// is the script group on whose behalf a call is made.
#include "engine/math/Vec2.h"

namespace zelmo {

class PropEasingDelegate {
public:
    virtual float getProp(int group, int prop) = 0;
    // Only a group's position answers something other than zero.
    virtual eng::Vec2 getPropVec(int group, int prop) = 0;
    // `vec` carries the value of vector properties; scripts pass the zero vector.
    virtual void setProp(int group, int prop, float value, const eng::Vec2& vec) = 0;

protected:
    ~PropEasingDelegate() = default;
};

}  // namespace zelmo
