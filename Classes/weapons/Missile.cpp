#include "weapons/Missile.h"

#include <cmath>
#include <new>
#include <string>

#include "data/ZelmoTools.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Scheduler.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ScriptProps.h"
#include "weapons/ShapeManager.h"

namespace zelmo {

namespace {

// Made once and short enough to live in the string itself: a timer's key is copied when it is
// scheduled and one is made for every unschedule by name.
const std::string kRotationKey = "missile.rotate";
const std::string kHomingKey = "missile.homing";
constexpr float kNoTargetHeight = 1920.f;
constexpr float kSideOffset = 240.f;
constexpr float kLiftUp = 360.f;
constexpr float kLiftDown = -120.f;

float facing(const eng::Vec2& from, const eng::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * -57.29578f + 360.f;
}

}  // namespace

Missile* Missile::create() {
    auto* missile = new (std::nothrow) Missile();
    if (missile && missile->init()) {
        // Made with the missile, so no flight makes one.
        if ((missile->curve_ = eng::BezierBy::create(0.f, eng::BezierConfig()))) {
            missile->curve_->retain();
            missile->curve_->setTag(kCurveTag);
        }
        missile->autorelease();
        return missile;
    }
    delete missile;
    return nullptr;
}

Missile::~Missile() {
    releaseTarget();
    eng::safeRelease(curve_);
}

void Missile::releaseTarget() {
    if (!target_) return;
    eng::Node* target = target_;
    target_ = nullptr;
    target->release();
}

void Missile::initWith(eng::SpriteFrame* frame, BulletEmitter* emitter) {
    Bullet::initWith(frame, emitter);
    releaseTarget();
}

void Missile::moveToTarget() {
    const eng::Vec2 start = getPosition();
    releaseTarget();
    // A timer scheduled again would keep its old delay: start each flight from nothing.
    unschedule(kHomingKey);
    unschedule(kRotationKey);
    stopActionByTag(kCurveTag);
    eng::Vec2 aim(start.x, kNoTargetHeight);
    if (eng::Node* target = SingletonT<AttackManager>::getInstance()->getNearestTarget(this)) {
        if (auto* attackable = dynamic_cast<Attackable*>(target)) attackable->lockedByMissile();
        target->retain();
        target_ = target;
        aim = target->convertToWorldSpace(eng::Vec2());
        schedule([this](float dt) { updateRotationAndPos(dt); }, 0.f, eng::REPEAT_FOREVER, kHomingDelay,
                 kHomingKey);
    }
    const float launch = emitter_ ? emitter_->getProp(0, static_cast<int>(EmitterProp::LaunchAngle)) : 0.f;
    const float side = launch > 90.f && launch < 270.f ? -kSideOffset : kSideOffset;
    const float lift = aim.y > start.y ? kLiftUp : kLiftDown;
    eng::BezierConfig curve;
    curve.endPosition = aim - start;
    curve.controlPoint_1 = eng::Vec2(side, -lift);
    curve.controlPoint_2 = eng::Vec2(side, lift);
    // A missile without speed would need for ever: it flies no curve and stands where it is.
    if (speed_ > 0.f) {
        const float seconds = start.distance(aim) / speed_ / 60.f + kHomingDelay;
        if (curve_) {
            curve_->initWithDuration(seconds, curve);
            runAction(curve_);
        }
        // Without a target the curve ends at the top edge; standing there, missiles would pile
        // up for as long as nothing hits them. It flies on the way the curve ends until it
        // leaves the wide rectangle.
        if (!target_) {
            const eng::Vec2 heading = curve.endPosition - curve.controlPoint_2;
            const float length = heading.length();
            flyOnStep_ = length > 0.f ? heading * (speed_ / length) : eng::Vec2(0.f, speed_);
            flyingOn_ = false;
            schedule([this](float dt) { flyOn(dt); }, 0.f, eng::REPEAT_FOREVER, seconds, kHomingKey);
        }
    }
    lastPosition_ = start;
    schedule([this](float dt) { updateRotation(dt); }, kRotationKey);
}

void Missile::updateRotation(float) {
    const eng::Vec2 at = getPosition();
    setRotation(facing(lastPosition_, at));
    lastPosition_ = at;
}

void Missile::updateRotationAndPos(float) {
    if (auto* attackable = dynamic_cast<Attackable*>(target_)) {
        if (attackable->hasDie()) {
            releaseTarget();
        } else {
            stopActionByTag(kCurveTag);
            unschedule(kRotationKey);
            setRotation(facing(getPosition(), target_->convertToWorldSpace(eng::Vec2())));
        }
    }
    setPosition(getPosition() +
                Tools::angleSpeed2CoorSpeed(static_cast<int>(getRotation()), static_cast<int>(speed_)));
}

void Missile::flyOn(float) {
    if (!flyingOn_) {
        if (getActionByTag(kCurveTag)) return;  // the curve's last step is still to come
        flyingOn_ = true;
        unschedule(kRotationKey);
        setRotation(facing(eng::Vec2(), flyOnStep_));
    }
    setPosition(getPosition() + flyOnStep_);
}

void Missile::update(float) {
    ++frames_;
    if (life_ != -1 && frames_ >= life_) {
        onDie(getPosition(), static_cast<int>(getRotation()));
        return;
    }
    if (SingletonT<ShapeManager>::getInstance()->checkOutScreen512(getPosition())) {
        removeFromParent();
        recover();
    }
}

bool Missile::attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                       bool bomb) {
    return takeShot(attacker, shape, transform, bomb, EmitterFlag::ShootableWhileAlive, getPosition());
}

void Missile::recover() {
    releaseTarget();
    Bullet::recover();
}

void Missile::returnToPool() {
    if (SingletonT<MissilePoolManager>::hasInstance())
        SingletonT<MissilePoolManager>::getInstance()->recoverMissile(this);
}

}  // namespace zelmo
