/*
 * Builds a pick-up that drifts down, flies into the plane when touched and gives its effect there,
 * and keeps such pick-ups for reuse. A drop starts with PickupPool::take; once the item is in a
 * scene, spreadAndMoveToScreen runs the drift, and a touch arrives through onShapeCollide, which
 * swaps the drift for the flight that ends in onMoveEnded. Both action sequences are made once in
 * init and given a new target before each run. The pool reads parent and reference count to tell a
 * free item, so an added reference held on an item also keeps it out of reuse.
 */
#include "battle/BuffItem.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdio>
#include <new>

#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "common/GameManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "weapons/AttackManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Spine.h"

namespace zelmo {

namespace {

constexpr float kSkeletonSize = 50.f;
constexpr const char* kGlowParticle = "particles/itempower.plist";
constexpr float kDegToRad = 0.017453292f;

// The animation of each kind; a plain item plays none.
std::string animationOf(int type, int value) {
    char name[32];
    switch (static_cast<BuffType>(type)) {
        case BuffType::PowerUp:
            std::snprintf(name, sizeof name, "%02dup", 1);
            break;
        case BuffType::SuperPower:
            std::snprintf(name, sizeof name, "%02dpow", 2);
            break;
        // The value is shifted by 3 to reach the name: value 0 plays "03plane", value 2 plays
        // "05plane".
        case BuffType::Plane:
            std::snprintf(name, sizeof name, "%02dplane", value + 3);
            break;
        default:
            // The empty name tells restart to set no animation.
            return {};
    }
    return name;
}

}  // namespace

BuffItem::BuffItem(int type, int value) : type_(type), value_(value) {
    setScale(kScale);
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
}

BuffItem* BuffItem::create(int type, int value, bool glow) {
    auto* item = new (std::nothrow) BuffItem(type, value);
    if (item && item->init()) {
        item->autorelease();
        if (glow) item->addGlow();
        return item;
    }
    // Autorelease has not been called on this path, so the item is deleted directly; deleting null
    // does nothing.
    delete item;
    return nullptr;
}

BuffItem::~BuffItem() {
    AttackManager::tryRemoveBuffs(this);
    for (eng::Sequence* a : {drift_, flight_})
        if (a) a->release();
}

bool BuffItem::init() {
    if (!eng::Node::init()) return false;
    skeleton_ = Spine::create("diaoluo");
    // A missing skeleton is no failure: the item still drifts, collides and gives its effect, only
    // without a picture.
    if (skeleton_) {
        skeleton_->setContentSize(eng::Size(kSkeletonSize, kSkeletonSize));
        addChild(skeleton_);
    }
    restart();
    // The target is a placeholder that spreadAndMoveToScreen replaces. driftMove_ is not retained
    // itself; it lives as long as the sequence that holds it, and the same goes for flightMove_.
    driftMove_ = eng::MoveTo::create(kDriftSeconds, eng::Vec2());
    drift_ = eng::Sequence::create(driftMove_, eng::RemoveSelf::create(), nullptr);
    flightMove_ = eng::MoveTo::create(kFlightSeconds, eng::Vec2());
    flight_ = eng::Sequence::create(flightMove_, eng::CallFunc::create([this] { onMoveEnded(); }), nullptr);
    if (!drift_ || !flight_) return false;
    drift_->retain();
    flight_->retain();
    return true;
}

void BuffItem::addGlow() {
    glow_ = Particle::create(kGlowParticle);
    if (!glow_) return;
    glow_->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(glow_, -1);
}

void BuffItem::restart() {
    const std::string animation = animationOf(type_, value_);
    if (skeleton_ && !animation.empty()) skeleton_->setAnimation(0, animation, true);
    if (glow_) glow_->resetSystem();
}

void BuffItem::onEnter() {
    eng::Node::onEnter();
    // Done on each entry, since a pooled item was taken off the list when it last left the battle.
    SingletonT<AttackManager>::getInstance()->regiestBuffs(this);
}

void BuffItem::onExit() {
    // Out of the battle a kept one waits in its pool, where nothing may collect it.
    AttackManager::tryRemoveBuffs(this);
    eng::Node::onExit();
}

void BuffItem::spreadAndMoveToScreen() {
    const float height = eng::Director::getInstance()->getWinSize().height;
    // The target is counted from the present position, so the item must be placed before this
    // call. On a screen 1280 high an item at y 1000 heads for -920, and the speed is 240 a second
    // from any start.
    driftMove_->initToPosition(kDriftSeconds, eng::Vec2(getPositionX(), getPositionY() - 1.5f * height));
    runAction(drift_);
}

eng::Vec2 BuffItem::halfExtents() const {
    // The full size serves as half the box: 50 * 0.65 = 32.5 to each side, a box of 65, twice as
    // wide as the scaled skeleton, so the item is easier to catch.
    return eng::Vec2(kSkeletonSize * getScaleX(), kSkeletonSize * getScaleY());
}

void BuffItem::getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) {
    const eng::Vec2 half = halfExtents();
    const eng::Vec2 centre = convertToWorldSpace(eng::Vec2(0.f, 0.f));
    shape.SetAsBox(half.x, half.y);
    // Box2D takes radians that grow counterclockwise, while the node's rotation is in degrees
    // clockwise, hence the factor and the sign.
    transform.Set(b2Vec2(centre.x, centre.y), -getRotation() * kDegToRad);
}

void BuffItem::getAABB(int, b2AABB& box) {
    const eng::Vec2 half = halfExtents();
    const eng::Vec2 centre = convertToWorldSpace(eng::Vec2(0.f, 0.f));
    box.lowerBound.Set(centre.x - half.x, centre.y - half.y);
    box.upperBound.Set(centre.x + half.x, centre.y + half.y);
}

void BuffItem::onShapeCollide() {
    SingletonT<AttackManager>::getInstance()->removeBuffs(this);
    // The drift has to end here, or its RemoveSelf could still take the item away during the
    // flight.
    stopAllActions();
    GameLayer* layer = GameLayer::getCurrent();
    Player* plane = layer ? layer->getPlayer() : nullptr;
    if (!plane) {
        // Nothing to fly into: the pick-up is gone.
        retain();
        removeLater(this);
        return;
    }
    // The flight aims at where the plane is at the touch and does not follow it afterwards.
    flightMove_->initToPosition(kFlightSeconds, plane->getPosition());
    runAction(flight_);
}

void BuffItem::onMoveEnded() {
    GameLayer* layer = GameLayer::getCurrent();
    // The plane is looked up again because it may have gone during the flight; then no effect is
    // given, but the item is removed all the same.
    if (Player* plane = layer ? layer->getPlayer() : nullptr) plane->pickBuff(type_, value_);
    // Out of the flight's own step.
    retain();
    removeLater(this);
}

// --- pool ---------------------------------------------------------------------------------------

PickupPool::~PickupPool() {
    // Only the pool's own reference is dropped, so an item still in a scene lives on until its
    // parent lets go.
    for (BuffItem* item : items_) item->release();
}

void PickupPool::prepare(int type, int value, bool glow, int count) {
    int kept = 0;
    // Items now in the battle count as well: with one kept and a count of 3, two more are made,
    // and a repeated call adds none.
    for (const BuffItem* item : items_)
        kept += item->getType() == type && item->getValue() == value && (item->getGlow() != nullptr) == glow;
    for (; kept < count; ++kept) {
        BuffItem* item = BuffItem::create(type, value, glow);
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
}

BuffItem* PickupPool::take(int type, int value, bool glow) {
    // Out of the battle: no parent, and none but the pool holds it (a collected one is held until
    // its removal has run).
    for (BuffItem* item : items_)
        if (!item->getParent() && item->getReferenceCount() == 1 && item->getType() == type &&
            item->getValue() == value && (item->getGlow() != nullptr) == glow) {
            // The item still counts as free until it has a parent, so the caller must add it
            // before the next take of the same kind, which would otherwise return it again.
            item->restart();
            return item;
        }
    BuffItem* item = BuffItem::create(type, value, glow);
    if (!item) return nullptr;
    item->retain();
    items_.push_back(item);
    return item;
}

}  // namespace zelmo
