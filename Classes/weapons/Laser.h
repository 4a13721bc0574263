#pragma once
// A laser beam: a child of its emitter that reaches from the emitter up the screen, drawn as a
// scrolling, vertically repeated texture by a render command of its own. Each pass it hits only
// the lowest target in its way and ends where it hits, its head particles at the tip. An aiming
// beam (BulletKind::Laser2) also ages and turns toward the nearest target within 45 degrees of
// straight ahead. Beams are not pooled.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/scene/CustomCommand.h"
#include "engine/scene/Node.h"
#include "weapons/Bullet.h"

namespace eng {
class Texture2D;
}

namespace zelmo {

class Laser : public eng::Node, public BulletBase {
public:
    // An auto-released beam for the emitter, on the battle clock; null for a beam whose image
    // cannot be had.
    static Laser* create(BulletEmitter* emitter, bool showcase, bool mainMenuHost);
    ~Laser() override;

    // A shootable beam being hit: as a bullet, with its own box; it dies at once only with
    // EmitterFlag::ShootableWhileAlive.
    bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform, bool bomb) override;
    // The beam's box, the same for every kind.
    void getShapeAndTrans(int kind, b2PolygonShape& shape, b2Transform& transform) override;
    void getAABB(int kind, b2AABB& box) override;
    bool getHitBounds(b2AABB& box) override;
    bool canAttackMulti() const override { return false; }
    // The laser's own pass: the targets in its way from the lowest up, until the first hit.
    void attackLogic(const AttackTargets& targets) override;
    // The beam ends at the hit point.
    void onAttackedTarget(Attackable* target, const eng::Vec2& hitPoint) override;
    // Removes the beam from its emitter; no effects.
    void onDie(const eng::Vec2& point, int angleOffset) override;
    float getPosY() const override { return getPositionY(); }
    void setLockPoint(eng::Vec2) override {}

    void onEnter() override;
    // Leaves the scene (and the pass) and stays alive to the end of the frame.
    void onExit() override;
    // BulletKind::Laser2 only: ageing and aiming.
    void update(float dt) override;
    // Advances the scroll, visits the children and queues the beam's draw.
    void visit() override;

    int getEndHeight() const { return endHeight_; }
    float getScroll() const { return scroll_; }
    eng::Node* getHeadNode() const { return head_; }
    eng::Texture2D* getTexture() const { return texture_; }
    // What the last drawn frame drew: up to three quads along the beam's own +y axis.
    const eng::CustomCommand& getDrawCommand() const { return command_; }
    const eng::V3F_C4B_T2F_Quad* getQuads() const { return quads_.data(); }
    size_t getQuadCount() const { return quadCount_; }
    const eng::BlendFunc& getDrawBlend() const { return blend_; }
    const eng::AffineTransform& getDrawTransform() const { return modelView_; }

    // An aiming beam turns toward a target within this many degrees of straight ahead.
    static constexpr float kAimCone = 45.f;

private:
    Laser(bool showcase, bool mainMenuHost) : showcase_(showcase), mainMenuHost_(mainMenuHost) {}
    bool initWith(BulletEmitter* emitter);
    // The beam's length in its own space, from its origin to the end height along its rotation.
    float beamLength() const;
    // Fills the quads of this frame (the render command's work; headless it records them).
    void onDraw();
    bool aims() const;

    eng::Texture2D* texture_ = nullptr;  // retained
    float scroll_ = 0.f;
    int endHeight_ = 0;
    eng::Node* head_ = nullptr;  // a child
    bool showcase_;
    bool mainMenuHost_;
    int frames_ = 0;

    eng::CustomCommand command_;
    std::array<eng::V3F_C4B_T2F_Quad, 3> quads_{};
    size_t quadCount_ = 0;
    eng::BlendFunc blend_;
    eng::AffineTransform modelView_;
    struct InLine {
        Attackable* target;
        float y;
        uint32_t order;  // registration order among the beam's targets
    };
    std::vector<InLine> line_;  // the targets of one pass, reused
};

}  // namespace zelmo
