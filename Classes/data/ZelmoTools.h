#pragma once
// The game's own small helpers: random draws and chances on the C library's generator, angle and
// speed to a velocity, transforms summed over a node's ancestors, clock text; and bit flags.
// Not the framework's Tools (zelmoCore/Tools.h), which splits and converts texts.
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

namespace zelmo {

class Tools {
public:
    static void initRandomSeed();
    // 0 for n == 0 (no draw); otherwise rand() % n.
    static int nextValue(int n);
    // A chance of a in b: true when a >= b, false when b is 0, otherwise rand() % b < a.
    static bool canHappen(int a, int b);
    // origin + (rand() % w, rand() % h) with the sides cut to integers; a side of 0 adds 0 and
    // draws nothing. x is drawn before y.
    static eng::Vec2 getRandomPosInRect(const eng::Rect& rect);

    // Angle in whole degrees, clockwise, and a speed.
    static eng::Vec2 angleSpeed2CoorSpeed(int angle, int speed);
    // Angle in radians, anticlockwise, and a speed.
    static eng::Vec2 angleSpeed2CoorSpeedF(float angle, float speed);

    static float getGlobalRotation(const eng::Node* node);  // 0 for no node
    static void setGlobalRotation(eng::Node* node, float angle);
    static float getGlobalScale(const eng::Node* node);   // 1 for no node
    static float getGlobalScaleY(const eng::Node* node);  // 1 for no node

    // mm:ss, or hh:mm:ss from one hour on; hours of three or more digits in full.
    static std::string toTime(int seconds);

    // Cuts toward zero like a plain cast, without the undefined cast of a value outside int:
    // such values clamp, NaN reads as 0.
    static int truncate(float v);
};

class FlagEx {
public:
    static int clearFlag(int value, int mask) { return value & ~mask; }
    // True when every bit of the mask is set (an empty mask gives true).
    static bool checkFlag(int value, int mask) { return (value & mask) == mask; }
};

}  // namespace zelmo
