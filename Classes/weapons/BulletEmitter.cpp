#include "weapons/BulletEmitter.h"

#include <new>

#include "common/GameManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitterM.h"

namespace zelmo {

namespace {
// The pick-up box is a square of this half size around the emitter.
constexpr float kPickupHalf = 20.f;
}  // namespace

BulletEmitter::BulletEmitter(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase, int angleOffset,
                             bool mainMenuHost)
    : definition_(definition), group_(group), showcase_(showcase), mainMenuHost_(mainMenuHost),
      angleOffset_(angleOffset) {}

BulletEmitter::~BulletEmitter() {
    AttackManager::tryRemoveSingleEmitter(this);
}

BulletEmitter* BulletEmitter::create(const BulletEmitterM* definition, BulletEmitterGroup* group, bool showcase,
                                     bool startInactive, int angleOffset, bool mainMenuHost) {
    auto* emitter = new (std::nothrow) BulletEmitter(definition, group, showcase, angleOffset, mainMenuHost);
    if (!emitter || !emitter->init()) {
        delete emitter;
        return nullptr;
    }
    emitter->autorelease();
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(emitter);
    (void)startInactive;  // firing comes with the emitter's firing cycle
    return emitter;
}

float BulletEmitter::getProp(int, int prop) const {
    if (prop < 0 || prop >= static_cast<int>(props_.size())) return 0.f;
    return props_[static_cast<size_t>(prop)];
}

void BulletEmitter::setProp(int, int prop, float value, const eng::Vec2&) {
    if (prop < 0 || prop >= static_cast<int>(props_.size())) return;
    props_[static_cast<size_t>(prop)] = value;
}

void BulletEmitter::pauseBulletEmitter() {
    pause();
}

void BulletEmitter::resumeBulletEmitter() {
    resume();
}

void BulletEmitter::updateWorldPos() {
    worldPos_ = convertToWorldSpace(eng::Vec2(0.f, 0.f));
}

void BulletEmitter::getShapeAndTrans(int, b2PolygonShape&, b2Transform&) {}

void BulletEmitter::getAABB(int kind, b2AABB& box) {
    const float half = kind == ShapeKind::PickupBox ? kPickupHalf : 0.f;
    box.lowerBound.Set(worldPos_.x - half, worldPos_.y - half);
    box.upperBound.Set(worldPos_.x + half, worldPos_.y + half);
}

bool BulletEmitter::hasDie() const {
    return !isRunning() || hp_ < 1;
}

int BulletEmitter::getAttack() const {
    return definition_ ? definition_->attack : 0;
}

}  // namespace zelmo
