/*
 * Maps points, sizes and rectangles through a six-float 2D transform held by value. Transforms are
 * built by the static makers, chained with concat() and undone with invert(); each call returns a
 * new value and leaves its operands alone. A default-built transform is the identity.
 */
#pragma once
// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include <cmath>

#include "engine/math/Geometry.h"

namespace eng {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // Counter-clockwise by `radians`.
    static AffineTransform rotation(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0.f, 0.f};
    }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The offset is left out, as a size has no position. Results can be negative: a quarter turn
    // takes 4 x 2 to about -2 x 4.
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are mapped because after a rotation or a flip any of them can be the
        // extreme one. The result can be larger than the turned shape.
        const Vec2 p1 = apply(Vec2{r.getMinX(), r.getMinY()});
        const Vec2 p2 = apply(Vec2{r.getMaxX(), r.getMinY()});
        const Vec2 p3 = apply(Vec2{r.getMinX(), r.getMaxY()});
        const Vec2 p4 = apply(Vec2{r.getMaxX(), r.getMaxY()});
        const float minX = std::fmin(std::fmin(p1.x, p2.x), std::fmin(p3.x, p4.x));
        const float maxX = std::fmax(std::fmax(p1.x, p2.x), std::fmax(p3.x, p4.x));
        const float minY = std::fmin(std::fmin(p1.y, p2.y), std::fmin(p3.y, p4.y));
        const float maxY = std::fmax(std::fmax(p1.y, p2.y), std::fmax(p3.y, p4.y));
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const {
        const AffineTransform& t1 = first;
        const AffineTransform& t2 = *this;
        // Order matters: scale(2, 2).concat(translation(3, 0)) gives tx = 3 * 2 = 6, so x = 1 goes
        // to 4 and then to 8.
        return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
    }
    AffineTransform invert() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as scale(0, 1), has no inverse; the identity
        // comes back instead, and the caller gets no other sign of it.
        if (det == 0.f) return {};
        const float inv = 1.f / det;
        // The last two terms are the old offset taken through the inverted 2 x 2 part and negated,
        // so that applying both transforms returns a point to its place.
        return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
    }
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// Degrees and radians.
inline float degreesToRadians(float deg) {
    return deg * 0.01745329252f;
}
inline float radiansToDegrees(float rad) {
    return rad * 57.29577951f;
}

}  // namespace eng
