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
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Spine.h"

namespace zelmo {

namespace {

constexpr float kSkeletonSize = 50.f;
constexpr float kDegToRad = 0.017453292f;

// The animation of each kind; a plain item plays none.
std::string animationOf(int type, int value) {
    char name[32];
    switch (static_cast<BuffType>(type)) {
        case BuffType::PowerUp: std::snprintf(name, sizeof name, "%02dup", 1); break;
        case BuffType::SuperPower: std::snprintf(name, sizeof name, "%02dpow", 2); break;
        case BuffType::Plane: std::snprintf(name, sizeof name, "%02dplane", value + 3); break;
        default: return {};
    }
    return name;
}

}  // namespace

BuffItem::BuffItem(int type, int value) : type_(type), value_(value) {
    setScale(kScale);
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
}

BuffItem* BuffItem::create(int type, int value) {
    auto* item = new (std::nothrow) BuffItem(type, value);
    if (item && item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

BuffItem::~BuffItem() { AttackManager::tryRemoveBuffs(this); }

bool BuffItem::init() {
    if (!eng::Node::init()) return false;
    skeleton_ = Spine::create("diaoluo");
    if (skeleton_) {
        skeleton_->setContentSize(eng::Size(kSkeletonSize, kSkeletonSize));
        addChild(skeleton_);
        const std::string animation = animationOf(type_, value_);
        if (!animation.empty()) skeleton_->setAnimation(0, animation, true);
    }
    return true;
}

void BuffItem::onEnter() {
    eng::Node::onEnter();
    SingletonT<AttackManager>::getInstance()->regiestBuffs(this);
}

void BuffItem::spreadAndMoveToScreen() {
    const float height = eng::Director::getInstance()->getWinSize().height;
    runAction(eng::Sequence::create(
        eng::MoveTo::create(kDriftSeconds, eng::Vec2(getPositionX(), getPositionY() - 1.5f * height)),
        eng::RemoveSelf::create(), nullptr));
}

eng::Vec2 BuffItem::halfExtents() const {
    return eng::Vec2(kSkeletonSize * getScaleX(), kSkeletonSize * getScaleY());
}

void BuffItem::getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) {
    const eng::Vec2 half = halfExtents();
    const eng::Vec2 centre = convertToWorldSpace(eng::Vec2(0.f, 0.f));
    shape.SetAsBox(half.x, half.y);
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
    stopAllActions();
    GameLayer* layer = GameLayer::getCurrent();
    Player* plane = layer ? layer->getPlayer() : nullptr;
    if (!plane) {
        // Nothing to fly into: the pick-up is gone.
        retain();
        removeLater(this);
        return;
    }
    runAction(eng::Sequence::create(eng::MoveTo::create(kFlightSeconds, plane->getPosition()),
                                    eng::CallFunc::create([this] { onMoveEnded(); }), nullptr));
}

void BuffItem::onMoveEnded() {
    GameLayer* layer = GameLayer::getCurrent();
    if (Player* plane = layer ? layer->getPlayer() : nullptr) plane->pickBuff(type_, value_);
    // Out of the flight's own step.
    retain();
    removeLater(this);
}

}  // namespace zelmo
