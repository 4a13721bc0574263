/*
 * Supplies the small value types that the geometry, transforms and touches are built on. Operators
 * return new values, while the compound forms, set() and normalize() change the vector in place.
 * Components start at zero, comparisons with == are exact, and angles are in radians. Division by
 * a scalar is unchecked; only normalizing guards against a zero length.
 */
#pragma once
// A 2D point or vector in points. Plain data: the arithmetic is all inline.
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact on both axes; use fuzzyEquals() for values that come out of arithmetic.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    void set(float nx, float ny) {
        x = nx;
        y = ny;
    }
    float length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing distances, without the square root: compare it with the limit squared.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this vector to `o`: (1, 0) with (0, 1) gives 1,
    // counter-clockwise with y up; swapped, it gives -1. Zero means parallel, or that one of them
    // is zero.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const {
        const float l = length();
        // A zero vector has no direction and stays zero; dividing by its length would give NaN.
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    void normalize() { *this = getNormalized(); }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    // Rotates by `angle` radians around the origin.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const {
        const float c = std::cos(angle), s = std::sin(angle);
        // The turn is about `pivot`: the offset from it is rotated and then added back. With pivot
        // (1, 1) and a quarter turn, (2, 1) has offset (1, 0), which becomes (0, 1), so the result
        // is about (1, 2).
        const Vec2 d = *this - pivot;
        return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    bool fuzzyEquals(const Vec2& o, float var) const {
        // Each axis is tested by itself, so the accepted area is a square: with `var` 1, an offset
        // of (1, 1) passes although its distance is about 1.41.
        return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var;
    }
    bool isZero() const { return x == 0.f && y == 0.f; }

    // Vec2 is incomplete inside its own body, so these are declared const here and defined as
    // inline constexpr after it.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// A free function, since a member operator cannot have the float on the left, as in 2.f * v.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return {v.x * s, v.y * s};
}

inline constexpr Vec2 Vec2::ZERO{0.f, 0.f};
inline constexpr Vec2 Vec2::ONE{1.f, 1.f};
// Anchors are fractions of a size, not points: x goes from 0 at the left to 1 at the right, y from
// 0 at the bottom to 1 at the top.
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.f, 1.f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.f, 0.f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.f, 1.f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.f};

using Point = Vec2;

// A 3D vector, for what carries a depth: a node's depth, 3D rotation and depth scale.
struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

// Four floats, as a shader's vec4 uniform takes them.
struct Vec4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace eng
