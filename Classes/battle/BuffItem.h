#pragma once
// A pick-up that enemies and bosses drop: it drifts down the screen for 8 s and, once the
// plane's pick-up box touches it, flies into the plane and gives its effect. Its drift and flight
// are made with it, so one that has left the battle can be dropped again (PickupPool).
#include <vector>

#include "engine/scene/Node.h"
#include "weapons/CollisionRoles.h"

class Particle;
class Spine;

namespace eng {
class MoveTo;
class Sequence;
}  // namespace eng

// The kind of a pick-up.
enum class BuffType : int { Plain = 0, PowerUp = 1, SuperPower = 2, Plane = 3 };

namespace zelmo {

class BuffItem : public eng::Node, public ShapeDelegate {
public:
    static constexpr float kScale = 0.65f;
    static constexpr float kDriftSeconds = 8.f;
    static constexpr float kFlightSeconds = 0.1f;

    // The value is the plane for BuffType::Plane, else 0; `glow` adds the glow that enemies'
    // drops show. Null when initialisation fails.
    static BuffItem* create(int type, int value, bool glow = false);
    ~BuffItem() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Made ready to be dropped again, as a new one: its animation and glow from the start.
    void restart();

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
    Particle* getGlow() const { return glow_; }

private:
    BuffItem(int type, int value);
    eng::Vec2 halfExtents() const;
    void addGlow();

    int type_;
    int value_;
    Spine* skeleton_ = nullptr;  // a child
    Particle* glow_ = nullptr;   // a child
    eng::Sequence* drift_ = nullptr;
    eng::MoveTo* driftMove_ = nullptr;
    eng::Sequence* flight_ = nullptr;
    eng::MoveTo* flightMove_ = nullptr;
};

// The pick-ups of a battle, kept: one that has drifted off or flown into the plane is dropped
// again, so a drop makes no node, skeleton, glow or action. The battle readies a few as it
// starts; more are made only while every kept one of a kind is in the battle.
class PickupPool {
public:
    PickupPool() = default;
    PickupPool(const PickupPool&) = delete;
    PickupPool& operator=(const PickupPool&) = delete;
    ~PickupPool();

    // Makes pick-ups of this kind until `count` are kept.
    void prepare(int type, int value, bool glow, int count);
    // A pick-up of this kind out of the battle, restarted; null when none can be made.
    BuffItem* take(int type, int value, bool glow);
    size_t getKeptCount() const { return items_.size(); }

private:
    std::vector<BuffItem*> items_;  // each retained
};

}  // namespace zelmo
