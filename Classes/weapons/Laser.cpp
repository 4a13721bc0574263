#include "weapons/Laser.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/GameManager.h"
#include "data/ZelmoTools.h"
#include "engine/director/Director.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/HeroParticleFiles.h"
#include "zelmoCore/Particle.h"

namespace zelmo {

namespace {

// Ids above this in projectileEffects name hero-particle effects (id - this) for the tip.
constexpr int kHeadEffectBase = 10000;
// A preview beam (showcase, not hosted by the hub) starts this far below the window's top and
// an aiming one without a target returns to 10 further down.
constexpr float kPreviewStart = 140.f;
constexpr float kPreviewIdle = 150.f;
constexpr float kUprightRotation = 90.f;
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
// Below this |cos| the beam lies on its side; it then keeps an upright beam's length.
constexpr float kSideways = 1e-3f;
// The smallest half side of a beam's box: a flat box has no edge normals to test.
constexpr float kMinHalfSide = 0.5f;

float windowHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}

eng::V3F_C4B_T2F corner(float x, float y, float u, float v) {
    eng::V3F_C4B_T2F c;
    c.vertices = eng::Vec3(x, y, 0.f);
    c.colors = eng::Color4B(255, 255, 255, 255);
    c.u = u;
    c.v = v;
    return c;
}

}  // namespace

Laser* Laser::create(BulletEmitter* emitter, bool showcase, bool mainMenuHost) {
    auto* laser = new (std::nothrow) Laser(showcase, mainMenuHost);
    if (!laser || !laser->init() || !laser->initWith(emitter)) {
        delete laser;
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

bool Laser::initWith(BulletEmitter* emitter) {
    initBase(emitter);
    frames_ = 0;
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
    if (definition_) {
        texture_ = eng::Director::getInstance()->getTextureCache()->addImage(definition_->bulletImage);
        if (texture_) {
            texture_->retain();
            texture_->setRepeatVertically(true);
        }
    }
    setGLProgramState(eng::GLProgramState::getOrCreateWithGLProgramName(eng::GLProgramState::POSITION_TEXTURE_COLOR));
    scroll_ = 0.f;
    const float h = windowHeight();
    endHeight_ = Tools::truncate(showcase_ && !mainMenuHost_ ? h - kPreviewStart : 2.f * h);
    command_.func = [this] { onDraw(); };
    return true;
}

Laser::~Laser() {
    if (texture_) texture_->release();
}

bool Laser::aims() const {
    return definition_ && definition_->bulletKind == BulletKind::Laser2;
}

void Laser::onEnter() {
    BulletBase::onEnter();
    eng::Node::onEnter();
    if (definition_ && !definition_->projectileEffects.empty() && !head_) {
        head_ = eng::Node::create();
        addChild(head_);
        if (showcase_) head_->setVisible(false);
        for (int id : definition_->projectileEffects) {
            for (const std::string& name : HeroParticleFiles::get(id - kHeadEffectBase)) {
                Particle* particle = Particle::create(name);
                if (!particle) continue;  // the framework logged it
                particle->setAutoRemoveOnFinish(true);
                head_->addChild(particle);
            }
        }
    }
    if (aims()) scheduleUpdate();
}

void Laser::onExit() {
    eng::Node::onExit();
    // A beam out of the scene (its emitter gone) hits nothing more.
    AttackManager::tryRemoveAttacker(this);
    AttackManager::tryRemoveAttackable(this);
    // The hit pass may still be walking it in this frame.
    retain();
    autorelease();
}

void Laser::update(float) {
    ++frames_;
    if (life_ != -1 && frames_ >= life_) {
        onDie(getPosition(), 0);
        return;
    }
    const eng::Vec2 origin = convertToWorldSpace(eng::Vec2());
    // Searched from the beam's own origin, so each beam turns to the target nearest to it.
    if (eng::Node* target = SingletonT<AttackManager>::getInstance()->getNearestTarget(this, origin)) {
        const eng::Vec2 at = target->convertToWorldSpace(eng::Vec2());
        const float theta = std::atan2(at.x - origin.x, at.y - origin.y) * kDegrees;
        setRotation(std::fabs(theta) < kAimCone ? theta + kUprightRotation : kUprightRotation);
    } else {
        setRotation(kUprightRotation);
        const float h = windowHeight();
        endHeight_ = Tools::truncate(showcase_ && !mainMenuHost_ ? h - kPreviewIdle : 2.f * h);
    }
}

float Laser::beamLength() const {
    const float origin = convertToWorldSpace(eng::Vec2()).y;
    float c = std::cos(Tools::getGlobalRotation(this) * kRadians);
    if (std::fabs(c) < kSideways) c = 1.f;
    const float scaleY = Tools::getGlobalScaleY(this);
    if (scaleY == 0.f) return 0.f;
    return std::fabs(static_cast<float>(Tools::truncate(static_cast<float>(endHeight_) - origin)) / c) / scaleY;
}

void Laser::getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) {
    const eng::Vec2 origin = convertToWorldSpace(eng::Vec2());
    const float width = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 0.f;
    const float hw = std::max(width * getScaleX() / 2.f, kMinHalfSide);
    const float hh = std::max((static_cast<float>(endHeight_) - origin.y) / 2.f, kMinHalfSide);
    shape.SetAsBox(hw, hh);
    shape.m_radius = kShapeRadius;
    transform.p.Set(origin.x, aims() ? origin.y : (origin.y + static_cast<float>(endHeight_) + 20.f) / 2.f);
    const float r = Tools::getGlobalRotation(this) * kRadians;
    transform.q.s = std::sin(-r);
    transform.q.c = std::cos(r);
}

void Laser::getAABB(int, b2AABB& box) {
    const eng::Vec2 origin = convertToWorldSpace(eng::Vec2());
    const float width = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 0.f;
    const float hw = width * getScaleX() / 2.f;
    const float hh = (static_cast<float>(endHeight_) - origin.y) / 2.f;
    box.lowerBound.Set(origin.x - hw, origin.y - hh);
    box.upperBound.Set(origin.x + hw, origin.y + hh);
}

bool Laser::getHitBounds(b2AABB& box) {
    b2PolygonShape body = emptyCollisionShape();
    b2Transform transform;
    getShapeAndTrans(ShapeKind::Body, body, transform);
    return collisionBounds(body, transform, box);
}

bool Laser::attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform, bool bomb) {
    return takeShot(attacker, shape, transform, bomb, EmitterFlag::ShootableWhileAlive, getPosition());
}

void Laser::attackLogic(const AttackTargets& targets) {
    if (spent_) return;
    endHeight_ = Tools::truncate(2.f * windowHeight());
    b2PolygonShape shape = emptyCollisionShape();
    b2Transform transform;
    getShapeAndTrans(ShapeKind::Attack, shape, transform);
    b2AABB box;
    collisionBounds(shape, transform, box);
    line_.clear();
    targets.forEachTouching(box, [this](Attackable* target) {
        line_.push_back({target, target->getPosY(), static_cast<uint32_t>(line_.size())});
        return false;
    });
    // Lowest first; equal heights stay in registration order, so a pass is the same every run
    // (a stable sort would take a buffer every pass).
    std::sort(line_.begin(), line_.end(), [](const InLine& a, const InLine& b) {
        return a.y < b.y || (a.y == b.y && a.order < b.order);
    });
    // The box of the full beam throughout: a hit that does not stop the walk only shortens it.
    for (const InLine& in : line_) {
        if (in.target->canBeAttackBy() && in.target->attackBy(this, shape, transform, false)) break;
    }
    if (head_) head_->setPosition(eng::Vec2(0.f, beamLength()));
}

void Laser::onAttackedTarget(Attackable*, const eng::Vec2& hitPoint) {
    endHeight_ = std::min(endHeight_, Tools::truncate(hitPoint.y));
}

void Laser::onDie(const eng::Vec2&, int) {
    spent_ = true;
    AttackManager::tryRemoveAttacker(this);
    AttackManager::tryRemoveAttackable(this);
    removeFromParent();
}

void Laser::visit() {
    scroll_ += velocity_.y;
    const float h = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 0.f;
    if (h > 0.f && scroll_ > h) scroll_ -= h;
    eng::Node::visit();
    command_.init(getGlobalZOrder());
    // Headless, nothing runs the command: what it would draw is recorded here.
    onDraw();
}

void Laser::onDraw() {
    quadCount_ = 0;
    if (!isVisible() || !texture_) return;
    const float h = static_cast<float>(texture_->getPixelsHigh());
    const float w = static_cast<float>(texture_->getPixelsWide());
    if (h <= 0.f || w <= 0.f) return;
    const float length = beamLength();
    scroll_ = std::min(scroll_, length);
    const float g = length - scroll_;
    const float rest = std::fmod(g, h);
    modelView_ = getNodeToWorldAffineTransform();
    blend_ = definition_ && definition_->hasFlag(EmitterFlag::Additive) ? eng::BlendFunc::ADDITIVE
                                                                        : eng::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const auto strip = [this, w](float y0, float v0, float y1, float v1) {
        eng::V3F_C4B_T2F_Quad& q = quads_[quadCount_++];
        q.bl = corner(-w / 2.f, y0, 0.f, v0);
        q.br = corner(w / 2.f, y0, 1.f, v0);
        q.tl = corner(-w / 2.f, y1, 0.f, v1);
        q.tr = corner(w / 2.f, y1, 1.f, v1);
    };
    strip(0.f, scroll_ / h, scroll_, 0.f);
    strip(length - rest, 1.f, length, 1.f - rest / h);
    if (g - rest > 0.f) strip(scroll_, (g - rest) / h, scroll_ + g - rest, 0.f);
}

}  // namespace zelmo
