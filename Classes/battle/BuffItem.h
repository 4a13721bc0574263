#pragma once
// A pick-up that enemies and bosses drop: it drifts down the screen for 8 s and, once the
// plane's pick-up box touches it, flies into the plane and gives its effect.
#include "engine/scene/Node.h"
#include "weapons/CollisionRoles.h"

class Spine;

// The kind of a pick-up.
enum class BuffType : int { Plain = 0, PowerUp = 1, SuperPower = 2, Plane = 3 };

namespace zelmo {

class BuffItem : public eng::Node, public ShapeDelegate {
public:
    static constexpr float kScale = 0.65f;
    static constexpr float kDriftSeconds = 8.f;
    static constexpr float kFlightSeconds = 0.1f;

    // The value is the plane for BuffType::Plane, else 0. Null when initialisation fails.
    static BuffItem* create(int type, int value);
    ~BuffItem() override;
    bool init() override;
    void onEnter() override;

    // Drifts down 1.5 screen heights in 8 s and is then removed.
    void spreadAndMoveToScreen();
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) override;
    void getAABB(int kind, b2AABB& box) override;
    // Touched: no second collection, the flight into the plane.
    void onShapeCollide() override;
    void onMoveEnded();

    int getType() const { return type_; }
    int getValue() const { return value_; }
    Spine* getSkeleton() const { return skeleton_; }

private:
    BuffItem(int type, int value);
    eng::Vec2 halfExtents() const;

    int type_;
    int value_;
    Spine* skeleton_ = nullptr;  // a child
};

}  // namespace zelmo
