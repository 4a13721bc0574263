/*
 * Gives layout and hit tests their sizes and rectangles. A rectangle is stored as its origin and
 * size, and its far edges are computed on each call, so moving the origin moves the whole
 * rectangle. The tests and the union work from those edges and assume that width and height are
 * not negative; nothing here normalizes them.
 */
#pragma once
// Size and axis-aligned rectangle in points. Rectangle tests include their edges.
#include <algorithm>

#include "engine/math/Vec2.h"

namespace eng {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    bool equals(const Size& o) const { return *this == o; }
    explicit operator Vec2() const { return {width, height}; }

    // Size is still incomplete here, so the constexpr definition has to come after the struct.
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0.f, 0.f};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }
    void setRect(float x, float y, float w, float h) { *this = Rect(x, y, w, h); }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    // Derived from the origin and size, so it lies left of getMinX() when the width is negative.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Inclusive on every edge: a point on the border is inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Inclusive: rectangles that only touch along an edge or corner intersect.
    bool intersectsRect(const Rect& r) const {
        // Looks for a gap on any of the four sides and negates the answer. The strict < is what
        // lets touching edges count: boxes spanning 0 to 10 and 10 to 15 have no gap, as 10 < 10
        // is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // True when the circle reaches the rectangle (edges included).
    bool intersectsCircle(const Vec2& center, float radius) const {
        // Clamping the centre gives the point of the rectangle nearest to it, or the centre itself
        // when it is inside. std::clamp needs the low bound not above the high one, hence no
        // negative sizes.
        const float cx = std::clamp(center.x, getMinX(), getMaxX());
        const float cy = std::clamp(center.y, getMinY(), getMaxY());
        const float dx = center.x - cx, dy = center.y - cy;
        // Squares are compared to avoid a square root. For a 10 x 10 box at the origin, centre
        // (13, 14) and radius 5, the nearest point is (10, 10) and 9 + 16 <= 25 holds.
        return dx * dx + dy * dy <= radius * radius;
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts as a point: ZERO joined with (10, 10, 5, 5) gives (0, 0,
        // 15, 15). To gather bounds, start from the first real rectangle, not from ZERO.
        const float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    void merge(const Rect& r) { *this = unionWithRect(r); }

    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};

}  // namespace eng
