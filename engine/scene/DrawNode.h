/*
 * Keeps shapes as plain data in the order they were drawn, until clear empties the list. One
 * record type serves all shapes, and its kind tells which fields carry meaning.
 */
#pragma once
// Records drawing primitives. Headless: the list of primitives is what tests read.
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    DrawNode() = default;
    enum class Kind { Dot, Segment, Line, Rect, SolidRect, Circle, SolidCircle, Polygon, Poly, Triangle };

    // The points depend on the kind: one centre for dots and circles, two ends for segments and
    // lines, two opposite corners for rectangles, three for a triangle, and the caller's whole
    // vertex list for Polygon and Poly. The radius is 0 for kinds without one, and borderWidth is
    // set only by drawPolygon.
    struct Primitive {
        Kind kind;
        std::vector<Vec2> points;
        float radius = 0.f;
        Color4F fill;
        Color4F border;
        float borderWidth = 0.f;
    };

    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                         const Color4F& color);
    void drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const Vec2* verts, unsigned count, const Color4F& color);
    void drawPoly(const Vec2* verts, unsigned count, bool closed, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void clear() { primitives_.clear(); }

    // A live view, not a copy: further draw calls or clear can invalidate references to its
    // elements.
    const std::vector<Primitive>& getPrimitives() const { return primitives_; }
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

protected:
    std::vector<Primitive> primitives_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
