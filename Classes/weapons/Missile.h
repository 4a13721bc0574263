#pragma once
// A homing projectile: a pooled bullet that picks the nearest target of the other side when it
// is fired, swerves toward it along a curve, and 0.7 s later faces the target every frame and
// flies straight at it. Without a target it curves to the top edge above its start and flies on
// the way the curve ends until it leaves the screen. Image, hit box, damage and death effects
// are the bullet's.
#include "weapons/Bullet.h"

namespace eng {
class BezierBy;
}

namespace zelmo {

class Missile : public Bullet {
public:
    // A bare, auto-released missile for the pool's factory.
    static Missile* create();
    ~Missile() override;

    // The bullet's preparation; a target still held from the last shot is let go.
    void initWith(eng::SpriteFrame* frame, BulletEmitter* emitter) override;
    // Chooses the target and starts the flight; the emitter calls it once per shot, after
    // placing and turning the missile and setting its speed.
    void moveToTarget();
    // Every frame: turns the missile along its last movement.
    void updateRotation(float dt);
    // Every frame from 0.7 s on, when a target was chosen: faces it and steps toward it.
    void updateRotationAndPos(float dt);
    // Life and the wide-screen test; the movement is the curve's and the homing's.
    void update(float dt) override;
    // Shot down to no life, it dies at once only with EmitterFlag::ShootableWhileAlive.
    bool attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                  bool bomb) override;
    // Back to the missile pool, without its target, so a removed target can be freed.
    void recover() override;

    eng::Node* getTarget() const { return target_; }

    // The action tag of the curve.
    static constexpr int kCurveTag = 0;
    // Seconds of curve before the homing starts.
    static constexpr float kHomingDelay = 0.7f;

protected:
    Missile() = default;
    void returnToPool() override;

private:
    void releaseTarget();
    // Every frame once the curve of a missile without a target is flown: a straight step of
    // its speed the way the curve ended, facing that way.
    void flyOn(float dt);

    eng::Node* target_ = nullptr;  // retained
    // The curve of every flight, made with the missile and set anew for each (retained).
    eng::BezierBy* curve_ = nullptr;
    eng::Vec2 lastPosition_;
    eng::Vec2 flyOnStep_;
    bool flyingOn_ = false;  // the curve is flown and the straight steps have begun
};

}  // namespace zelmo
