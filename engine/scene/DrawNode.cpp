/*
 * Turns each accepted draw call into one record at the end of the list, so the list keeps call
 * order and later shapes come after earlier ones. Shapes with a single colour store it as both
 * fill and border.
 */
#include "engine/scene/DrawNode.h"

namespace eng {

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->autorelease();
    return d;
}

bool DrawNode::init() {
    return true;
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    primitives_.push_back({Kind::Dot, {pos}, radius, color, color, 0.f});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    primitives_.push_back({Kind::Segment, {from, to}, radius, color, color, 0.f});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    primitives_.push_back({Kind::Line, {from, to}, 0.f, color, color, 0.f});
}

// The two corners are stored as given, neither sorted nor turned into a size.
void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    primitives_.push_back({Kind::Rect, {origin, dest}, 0.f, color, color, 0.f});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    primitives_.push_back({Kind::SolidRect, {origin, dest}, 0.f, color, color, 0.f});
}

// Only centre and radius describe the circle; the angle, the segment count and the line to the
// centre are not recorded.
void DrawNode::drawCircle(const Vec2& center, float radius, float, unsigned, bool, const Color4F& color) {
    primitives_.push_back({Kind::Circle, {center}, radius, color, color, 0.f});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float, unsigned, const Color4F& color) {
    primitives_.push_back({Kind::SolidCircle, {center}, radius, color, color, 0.f});
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Without vertices nothing is recorded, so a call does not guarantee a new entry.
    if (!verts || count <= 0) return;
    primitives_.push_back(
        {Kind::Polygon, std::vector<Vec2>(verts, verts + count), 0.f, fill, border, borderWidth});
}

// Recorded as Kind::Polygon with border width 0; there is no kind of its own to look for.
void DrawNode::drawSolidPoly(const Vec2* verts, unsigned count, const Color4F& color) {
    drawPolygon(verts, static_cast<int>(count), color, 0.f, color);
}

// The closed flag is not recorded, so open and closed outlines give equal records.
void DrawNode::drawPoly(const Vec2* verts, unsigned count, bool, const Color4F& color) {
    if (!verts || count == 0) return;
    primitives_.push_back({Kind::Poly, std::vector<Vec2>(verts, verts + count), 0.f, color, color, 0.f});
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    primitives_.push_back({Kind::Triangle, {p1, p2, p3}, 0.f, color, color, 0.f});
}

}  // namespace eng
