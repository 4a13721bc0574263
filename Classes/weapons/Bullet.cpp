/*
 * Takes a projectile through one shot and back to its pool: initWith clears the last flight,
 * entering the scene registers the collision roles, update moves and ages it, and the ends here
 * run through recover. The hit pass comes in through attackLogic, which tries a cheap square
 * before it builds the real box. Both boxes come from cached numbers that the scale and rotation
 * setters mark stale. The two walks share spent_: once it is set, the hit pass skips the bullet
 * until initBase clears it.
 */
#include "weapons/Bullet.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "data/ZelmoTools.h"
#include "engine/renderer/SpriteFrame.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/BulletStage.h"
#include "weapons/ShapeManager.h"

namespace zelmo {

namespace {

constexpr int kLateLockFrame = 20;
constexpr float kSlowFactor = 0.2f;
// Effect ids up to this are emitter definitions; above it, battle particle effects.
constexpr int kLastEmitterEffect = 10000;
// Id 10001 is particle effect 0, 10002 is effect 1, and so on.
constexpr int kFirstParticleEffect = 10001;

bool has(const BulletEmitterM* def, int flag) {
    return def && def->hasFlag(flag);
}

BulletKind kindOf(const BulletEmitterM* def) {
    return def ? def->bulletKind : BulletKind::Normal;
}

}  // namespace

// ---- BulletBase

BulletBase::~BulletBase() {
    AttackManager::tryRemoveAttacker(this);
    AttackManager::tryRemoveAttackable(this);
}

// Everything a former shot may have changed is reset before the null check, so a bullet without an
// emitter still ends up with a defined, harmless state: life 0 and attack 0.
void BulletBase::initBase(BulletEmitter* emitter) {
    emitter_ = emitter;
    definition_ = emitter ? emitter->getDefinition() : nullptr;
    playerSide_ = emitter && emitter->isPlayerGroup();
    nearAttacked_ = false;
    locked_ = false;
    lockAngle_ = 0.f;
    ownerId_ = -1;
    speed_ = 0.f;
    velocity_ = eng::Vec2(0.f, 0.f);
    spent_ = false;
    life_ = 0;
    attack_ = 0;
    if (!definition_) return;
    life_ = static_cast<int>(
        definition_->bulletLife.apply(emitter->getProp(0, static_cast<int>(EmitterProp::BulletLife))));
    // The larger attack counts, so an effect emitter that was given its owner's attack is not
    // weaker than that owner. A piercing shot then keeps a third, rounded down: 100 becomes 33.
    attack_ = std::max(emitter->extraAttack, definition_->attack);
    if (definition_->hasFlag(EmitterFlag::Piercing)) attack_ /= 3;
}

void BulletBase::onEnter() {
    if (!definition_) return;
    AttackManager* registry = SingletonT<AttackManager>::getInstance();
    // The definition's own attack decides the role, not attack_, which may have been raised by
    // extraAttack or cut by piercing.
    if (definition_->attack >= 1) registry->regiestAttacker(this);
    if (definition_->hasFlag(EmitterFlag::Shootable) ||
        (definition_->hasFlag(EmitterFlag::ShootableWhileAlive) && life_ >= 1))
        registry->regiestAttackable(this);
}

void BulletBase::onDie(const eng::Vec2& point, int angleOffset) {
    spent_ = true;
    if (!definition_) return;
    BulletStage* layer = BulletStage::battle();
    for (int id : definition_->projectileEffects) {
        if (id <= kLastEmitterEffect) {
            if (layer) {
                layer->addEmitterEffect(id, point, playerSide_, bulletZ_, angleOffset, ownerId_, attack_,
                                        1.f);
            } else if (BulletStage* hub = BulletStage::preview()) {
                hub->addEmitterEffect(id, point, playerSide_, bulletZ_, angleOffset, ownerId_, attack_, 1.f);
            }
        } else if (layer) {
            // Particle effects go to the battle layer alone; without one, only the emitter effects
            // are shown, on the preview.
            layer->addParticleEffect(id - kFirstParticleEffect, point);
        }
    }
}

// life_ is both hit points and the frame limit that update checks, so damage also shortens the
// flight: a life of 120 that takes 50 leaves 70, and the shot ends at frame 70 at the latest.
bool BulletBase::takeShot(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                          bool bomb, int dieFlag, const eng::Vec2& at) {
    if (hasDie()) return true;
    b2PolygonShape body = emptyCollisionShape();
    b2Transform bodyTransform;
    getShapeAndTrans(ShapeKind::Body, body, bodyTransform);
    b2Manifold manifold;
    b2CollidePolygons(&manifold, &shape, transform, &body, bodyTransform);
    if (manifold.pointCount < 1) return false;
    const eng::Vec2 hit = contactPoint(manifold, transform, shape.m_radius, bodyTransform, body.m_radius);
    if (attacker) attacker->onAttackedTarget(this, hit);
    // A bomb takes exactly what is left, so the result is 0 whatever the life was.
    const int damage = bomb ? life_ : (attacker ? attacker->getAttack() : 0);
    life_ = std::max(0, life_ - damage);
    if (life_ < 1 && has(definition_, dieFlag)) {
        onDie(at, 0);
        return true;
    }
    return false;
}

// ---- Bullet

Bullet* Bullet::create() {
    auto* bullet = new (std::nothrow) Bullet();
    if (bullet && bullet->init()) {
        bullet->autorelease();
        return bullet;
    }
    delete bullet;
    return nullptr;
}

void Bullet::initWith(eng::SpriteFrame* frame, BulletEmitter* emitter) {
    initBase(emitter);
    frames_ = 0;
    scaleChanged_ = true;
    rotationChanged_ = true;
    slowed_ = false;
    setColor(eng::Color3B::WHITE);
    setOpacity(255);
    if (frame) {
        // A bullet that has flown before only swaps texture and rectangle; the full sprite
        // initialisation is for its first shot. A null frame keeps the old image.
        if (getTexture()) {
            setTexture(frame->getTexture());
            setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
        } else {
            initWithSpriteFrame(frame);
        }
    }
    boxCentre_ = eng::Vec2(0.f, 0.f);
    // The shape table gives half extents, so they are doubled here; refreshScaledBox halves them
    // again after scaling.
    const eng::Size half =
        definition_ ? SingletonT<ShapeManager>::getInstance()->getShapeSize(definition_->bulletImage)
                    : eng::Size();
    boxSize_ = eng::Size(half.width * 2.f, half.height * 2.f);
    if (has(definition_, EmitterFlag::Additive)) setBlendFunc(eng::BlendFunc::ADDITIVE);
}

void Bullet::setScale(float s) {
    eng::Sprite::setScale(s);
    scaleChanged_ = true;
}

void Bullet::setScale(float sx, float sy) {
    eng::Sprite::setScale(sx, sy);
    scaleChanged_ = true;
}

void Bullet::setScaleX(float sx) {
    eng::Sprite::setScaleX(sx);
    scaleChanged_ = true;
}

void Bullet::setScaleY(float sy) {
    eng::Sprite::setScaleY(sy);
    scaleChanged_ = true;
}

// Only marks the turn. However often the rotation is set in a frame, hitBox computes the sine and
// cosine once.
void Bullet::setRotation(float degrees) {
    eng::Sprite::setRotation(degrees);
    rotationChanged_ = true;
}

void Bullet::onEnter() {
    BulletBase::onEnter();
    eng::Sprite::onEnter();
    const float r = getRotation() * static_cast<float>(M_PI) / 180.f;
    // Rotation is clockwise in degrees, hence the minus: 90 gives (0, -1), straight down. It is
    // read once, on entering, so the rotation must be set before the bullet is added to its
    // parent.
    direction_ = eng::Vec2(std::cos(-r), std::sin(-r));
}

void Bullet::onExit() {
    eng::Sprite::onExit();
    // The hit pass or an update may still be walking it in this frame. A pool holds its
    // bullets until it is emptied, so only a bullet of no pool needs the frame's reference
    // (and a bomb's thousands skip the auto-release pool).
    if (poolSlot_ == UINT32_MAX) {
        retain();
        autorelease();
    }
}

void Bullet::update(float) {
    ++frames_;
    // -1 means no limit. A life of 0, also one shot down to 0, ends at the next update.
    if (life_ != -1 && frames_ >= life_) {
        onDie(getPosition(), static_cast<int>(getRotation()));
        return;
    }
    // The interval is tested against zero before the remainder divides by it.
    if (definition_ && speed_ != definition_->targetSpeed && definition_->accelInterval != 0 &&
        frames_ % definition_->accelInterval == 0) {
        const float target = definition_->targetSpeed;
        const float next = speed_ + definition_->acceleration;
        // The clamp stops the speed exactly on the target, which ends the changes: from 2 toward 5
        // by 2 it goes 4, then 5. Slowing down needs a negative acceleration: from 5 toward 2 by
        // -2 it goes 3, then 2.
        speed_ = speed_ < target ? std::min(next, target) : std::max(next, target);
        velocity_ = direction_ * speed_;
    }
    const BulletKind kind = kindOf(definition_);
    if (locked_) {
        // A locked bullet ignores velocity_ and the slowing. Angle and speed are cut to whole
        // numbers, so a speed of 7.8 moves it by 7.
        setPosition(getPosition() +
                    Tools::angleSpeed2CoorSpeed(static_cast<int>(lockAngle_), static_cast<int>(speed_)));
    } else {
        setPosition(getPosition() + (slowed_ ? velocity_ * kSlowFactor : velocity_));
        // From frame 20 on it looks for a target in each update until one is found. The lock comes
        // after the move, so it steers from the next update.
        if (kind == BulletKind::LateLock && frames_ >= kLateLockFrame) {
            if (eng::Node* target = SingletonT<AttackManager>::getInstance()->getNearestTarget(this))
                setLockPoint(target->convertToWorldSpace(eng::Vec2(0.f, 0.f)));
        }
    }
    const ShapeManager* screen = SingletonT<ShapeManager>::getInstance();
    const eng::Vec2 at = getPosition();
    if (kind == BulletKind::SlowOnHit) {
        if (screen->specialScreen(at)) {
            removeFromParent();
            recover();
        }
    } else if (screen->checkOutScreen(at)) {
        if (kind == BulletKind::BurstOffScreen) {
            // Only this kind shows its death effects at the edge; the others leave silently.
            onDie(at, static_cast<int>(getRotation()));
        } else {
            removeFromParent();
            recover();
        }
    }
    // The slowing lasts for one move. A piercing bullet that is still touching a target is slowed
    // again by its next hit.
    slowed_ = false;
}

void Bullet::setLockPoint(eng::Vec2 point) {
    locked_ = true;
    lockPoint_ = point;
    // Turns the counterclockwise angle into the clockwise one of the scene: a point straight above
    // is 90 degrees, which gives 270.
    lockAngle_ = std::atan2(point.y - getPositionY(), point.x - getPositionX()) * -57.29578f + 360.f;
    setRotation(lockAngle_);
}

void Bullet::onAttackedTarget(Attackable*, const eng::Vec2& hitPoint) {
    if (kindOf(definition_) == BulletKind::SlowOnHit) slowed_ = true;
    if (!has(definition_, EmitterFlag::Piercing)) onDie(hitPoint, 0);
}

bool Bullet::attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                      bool bomb) {
    // It dies at its own position, not at the contact. A bullet that is a target through
    // ShootableWhileAlive alone is not killed here; with its life at 0, its next update ends it.
    return takeShot(attacker, shape, transform, bomb, EmitterFlag::Shootable, getPosition());
}

void Bullet::refreshScaledBox() {
    if (!scaleChanged_) return;
    // A mirrored sprite has a negative scale. The absolute value keeps the half sizes positive and
    // the corners in hitBox counterclockwise.
    const float sx = std::fabs(getScaleX());
    const float sy = std::fabs(getScaleY());
    scaledCentreX_ = sx * boxCentre_.x;
    scaledCentreY_ = sy * boxCentre_.y;
    halfWidth_ = sx * boxSize_.width / 2.f;
    halfHeight_ = sy * boxSize_.height / 2.f;
    // A turned corner (x, y) lies within |x| + |y| of the centre on both axes, so a square of
    // this half size holds the box at every turn without the sine and cosine. The slack covers
    // the collision radius the box is grown by and far more than any float rounding of either box.
    const float corner = (std::fabs(scaledCentreX_) + halfWidth_) + (std::fabs(scaledCentreY_) + halfHeight_);
    reachCorner_ = corner * 1.001f + 2.f * kShapeRadius + 1e-3f;
    scaleChanged_ = false;
}

bool Bullet::reachBox(b2AABB& reach) {
    refreshScaledBox();
    const float x = getPositionX(), y = getPositionY();
    // Also false for an infinite or NaN position, which makes the sum so.
    const float r = reachCorner_ + 4e-6f * (std::fabs(x) + std::fabs(y));
    // With no usable reach, attackLogic drops the shortcut and tests the real box.
    if (!(r < FLT_MAX)) return false;
    reach.lowerBound.Set(x - r, y - r);
    reach.upperBound.Set(x + r, y + r);
    return true;
}

void Bullet::hitBox(b2PolygonShape& shape, b2Transform& transform) {
    refreshScaledBox();
    // What SetAsBox(half width, half height, centre, 0) makes, written out: the pass asks every
    // bullet for its box every frame, and this needs no more than the four numbers above.
    const float cx = scaledCentreX_, cy = scaledCentreY_, hw = halfWidth_, hh = halfHeight_;
    // Box2D wants the corners counterclockwise, with normal i belonging to the edge from corner i
    // to the next. The shape's radius is left as the caller set it.
    shape.m_count = 4;
    shape.m_vertices[0].Set(cx - hw, cy - hh);
    shape.m_vertices[1].Set(cx + hw, cy - hh);
    shape.m_vertices[2].Set(cx + hw, cy + hh);
    shape.m_vertices[3].Set(cx - hw, cy + hh);
    shape.m_normals[0].Set(0.f, -1.f);
    shape.m_normals[1].Set(1.f, 0.f);
    shape.m_normals[2].Set(0.f, 1.f);
    shape.m_normals[3].Set(-1.f, 0.f);
    shape.m_centroid.Set(cx, cy);
    if (rotationChanged_) {
        boxAngle_ = getRotation() * -0.017453292f;
        boxRotation_.s = std::sin(boxAngle_);
        boxRotation_.c = std::cos(boxAngle_);
        rotationChanged_ = false;
    }
    // The position has no stale mark and is read on each call.
    transform.p.Set(getPositionX(), getPositionY());
    transform.q = boxRotation_;
}

bool Bullet::getAttackReach(b2AABB& reach) {
    return reachBox(reach);
}

void Bullet::getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) {
    hitBox(shape, transform);
}

void Bullet::attackLogic(const AttackTargets& targets) {
    // A bullet that died earlier in this frame can still be on the pass's list, and must not hit
    // again.
    if (spent_) return;
    b2AABB reach;
    // The reach is worked out only when the targets can reject by it; selectNear then also narrows
    // which targets offerShape has to try.
    const bool near = targets.rejects() && reachBox(reach);
    if (near && !targets.selectNear(reach)) return;
    b2PolygonShape shape = emptyCollisionShape();
    b2Transform transform;
    hitBox(shape, transform);
    offerShape(targets, shape, transform, near);
}

void Bullet::getAABB(int, b2AABB& box) {
    const float x = getPositionX() + scaledCentreX_;
    const float y = getPositionY() + scaledCentreY_;
    box.lowerBound.Set(x - halfWidth_, y - halfHeight_);
    box.upperBound.Set(x + halfWidth_, y + halfHeight_);
}

bool Bullet::getHitBounds(b2AABB& box) {
    b2PolygonShape body = emptyCollisionShape();
    b2Transform transform;
    getShapeAndTrans(ShapeKind::Body, body, transform);
    return collisionBounds(body, transform, box);
}

void Bullet::onDie(const eng::Vec2& point, int angleOffset) {
    BulletBase::onDie(point, angleOffset);
    // It leaves the scene before it is handed back, so the pool does not receive a bullet that
    // still has a parent.
    removeFromParent();
    recover();
}

void Bullet::recover() {
    spent_ = true;
    returnToPool();
    AttackManager::tryRemoveAttacker(this);
    AttackManager::tryRemoveAttackable(this);
}

void Bullet::returnToPool() {
    // At shutdown the pool may be gone before its last bullets, so it is asked for only while it
    // exists.
    if (SingletonT<BulletPoolManager>::hasInstance())
        SingletonT<BulletPoolManager>::getInstance()->recoverBullet(this);
}

}  // namespace zelmo
