/*
 * Builds a shooter from a group definition, moves it each frame and shares hits among its
 * emitters. Emitters are child nodes held by plain pointers, and a sub-emitter's slot number
 * equals its entry number in the definition, which scripts, activation and death rely on. Each
 * frame update moves the group by its cached velocity and then runs the scripts, which come back
 * in through getProp and setProp. Hits enter through attackBy and go down to the emitters, and
 * deaths are handled in onEmitterDie, where losing the main emitter ends the group and losing a
 * sub-emitter only empties its slot.
 */
#include "weapons/BulletEmitterGroup.h"

#include <box2d/b2_collision.h>

#include "common/GameManager.h"
#include "data/ZelmoTools.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/SoundPlayer.h"

namespace zelmo {

namespace {

constexpr int kDieEffectZ = 8;

// Gives script floats and angles as int. Inside this namespace it hides the C library's trunc, so
// unqualified calls here yield an int.
int trunc(float v) { return Tools::truncate(v); }

// Hands over the vector as a count and a pointer to its storage. It serves both the group's own
// scripts and those of each emitter entry.
void installScripts(ScriptHolder* holder, const std::vector<BulletScriptGroupM>& groups) {
    holder->setScriptEnv(static_cast<int>(groups.size()), groups.data());
}

}  // namespace

BulletEmitterGroup::BulletEmitterGroup(const BulletEmitterGroupM* definition, bool isPlayerSide, bool isTarget,
                                       bool showcase, bool mainMenuHost)
    : playerSide_(isPlayerSide), target_(isTarget), showcase_(showcase), mainMenuHost_(mainMenuHost) {
    // Done before any emitter is built or the update is scheduled, so that scheduleUpdate at the
    // end already goes to the battle clock.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
    setGroupM(definition);
    // The setGroupM call above could only pass on an empty bullet environment, so the real one is
    // set once the emitters exist. Outside a battle the node is null. Being called from a
    // constructor, setBulletEnv runs this class's version even when a derived class overrides it.
    BulletStage* battle = BulletStage::battle();
    setBulletEnv(battle ? battle->getStageNode() : nullptr, isPlayerSide ? kPlayerBulletZ : kEnemyBulletZ);
    if (definition) installScripts(this, definition->scriptGroups);
    scheduleUpdate();
}

// Pairs with the registration in onEnter. onExit does not undo that registration, so the group
// takes its own pointer out here.
BulletEmitterGroup::~BulletEmitterGroup() {
    if (target_) AttackManager::tryRemoveAttackable(this);
}

// ---------------------------------------------------------------------------------------------
// Building

BulletEmitter* BulletEmitterGroup::makeEmitter(int n, bool startInactive) {
    const BulletEmitterEntryM& entry = n < 0 ? definition_->mainEmitter : definition_->subEmitters[static_cast<size_t>(n)];
    BulletEmitter* e = BulletEmitter::create(entry.emitter, this, showcase_, startInactive, 0, mainMenuHost_);
    if (!e) return nullptr;
    installScripts(e, entry.scriptGroups);
    e->setPosition(entry.offset);
    addChild(e, entry.z);
    // Comes after addChild, because the world position depends on the parent the emitter has just
    // been given.
    e->updateWorldPos();
    return e;
}

// The parent's child list holds the emitters, so taking them off may destroy them; the pointers
// are cleared straight afterwards. A dead sub-emitter's slot is already null and is passed over.
void BulletEmitterGroup::removeEmitters() {
    if (mainEmitter_) mainEmitter_->removeFromParent();
    for (BulletEmitter* e : subEmitters_)
        if (e) e->removeFromParent();
    mainEmitter_ = nullptr;
    subEmitters_.clear();
}

// A null definition leaves a group with no emitters. The group's own scripts are not touched here:
// the constructor and replaceEmitters install those. Speed, variables and the last-hit flag
// survive the rebuild.
void BulletEmitterGroup::setGroupM(const BulletEmitterGroupM* definition) {
    removeEmitters();
    definition_ = definition;
    positionLocked_ = false;
    if (definition_) {
        mainEmitter_ = makeEmitter(-1, false);
        // Sized with nulls first, so slot k stays entry k even when an emitter cannot be created.
        subEmitters_.assign(definition_->subEmitters.size(), nullptr);
        for (size_t k = 0; k < subEmitters_.size(); ++k) {
            subEmitters_[k] = makeEmitter(static_cast<int>(k), definition_->subEmitters[k].startInactive);
            // One entry that is not movable is enough to lock the whole group in place.
            if (!definition_->subEmitters[k].movable) positionLocked_ = true;
        }
    }
    // Back to zero so that even a locked group can be placed until its next update.
    frames_ = 0;
    moved_ = false;
    // Gives the new emitters the node and drawing order remembered from the last setBulletEnv.
    setBulletEnv(bulletNode_, bulletZ_);
}

// With a null definition the emitters go, but the script environment set earlier is left as it
// was.
void BulletEmitterGroup::replaceEmitters(const BulletEmitterGroupM* definition) {
    setGroupM(definition);
    if (definition) installScripts(this, definition->scriptGroups);
}

void BulletEmitterGroup::activeAllEmitters() {
    if (mainEmitter_ && !mainEmitter_->isActive()) mainEmitter_->active();
    for (BulletEmitter* e : subEmitters_)
        if (e && !e->isActive()) e->active();
}

BulletEmitter* BulletEmitterGroup::getSubEmitter(int n) const {
    if (n < 0 || n >= getSubEmitterCount()) return nullptr;
    return subEmitters_[static_cast<size_t>(n)];
}

// Remembers the values as well as passing them on, since emitters built later, by setGroupM or
// activeEmitter, need them too.
void BulletEmitterGroup::setBulletEnv(eng::Node* node, int z) {
    bulletNode_ = node;
    bulletZ_ = z;
    if (mainEmitter_) mainEmitter_->setBulletEnv(node, z);
    for (BulletEmitter* e : subEmitters_)
        if (e) e->setBulletEnv(node, z);
}

// Switches sub-emitter n on, rebuilding it if its slot was emptied by onEmitterDie. Numbers out of
// range are ignored, so a script may pass any value.
void BulletEmitterGroup::activeEmitter(int n) {
    if (!definition_ || n < 0 || n >= getSubEmitterCount()) return;
    // A reference, so assigning a new emitter below fills the vector itself.
    BulletEmitter*& slot = subEmitters_[static_cast<size_t>(n)];
    const BulletEmitterEntryM& entry = definition_->subEmitters[static_cast<size_t>(n)];
    if (!slot) {
        // A new emitter for the slot, activated once below.
        slot = makeEmitter(n, true);
        if (!slot) return;
        slot->setBulletEnv(bulletNode_, bulletZ_);
    }
    slot->setVisible(true);
    slot->active();
    // Puts a reused emitter back at its defined offset, wherever it had moved, and restarts its
    // scripts from the beginning.
    slot->setPosition(entry.offset);
    slot->resetScriptRuntime();
}

// ---------------------------------------------------------------------------------------------
// Node

void BulletEmitterGroup::setPosition(const eng::Vec2& position) {
    if (position == getPosition()) return;
    // A locked group can be placed only before its first update. update raises frames_ before it
    // moves, so a locked group's speed never carries it away.
    if (!positionLocked_ || frames_ == 0) {
        eng::Node::setPosition(position);
        moved_ = true;
    }
    // Hit boxes follow their shooters, enemy sub-emitters included.
    if (mainEmitter_) mainEmitter_->updateWorldPos();
    for (BulletEmitter* e : subEmitters_)
        if (e) e->updateWorldPos();
}

// The velocity depends on the angle, so it is only marked stale here and worked out in the next
// update that has a speed.
void BulletEmitterGroup::setRotation(float angle) {
    eng::Node::setRotation(angle);
    velocityDirty_ = true;
}

void BulletEmitterGroup::onEnter() {
    eng::Node::onEnter();
    if (target_) SingletonT<AttackManager>::getInstance()->regiestAttackable(this);
}

void BulletEmitterGroup::onExit() {
    // Kept to the end of the frame: the pass or a script may still hold it.
    retain();
    autorelease();
    eng::Node::onExit();
}

void BulletEmitterGroup::update(float) {
    // Cleared before the move and the scripts, so the flag covers movement made from this update
    // until the next one.
    moved_ = false;
    ++frames_;
    if (speed_ != 0) {
        if (velocityDirty_) {
            velocity_ = Tools::angleSpeed2CoorSpeed(trunc(getRotation()), speed_);
            velocityDirty_ = false;
        }
        setPosition(getPosition() + velocity_);
    }
    // Scripts run after the move, so a speed or angle they set first shows in the next frame's
    // step.
    execute();
}

void BulletEmitterGroup::setOpacity(uint8_t opacity) {
    eng::Node::setOpacity(opacity);
    const auto apply = [opacity](BulletEmitter* e) {
        if (!e) return;
        // Cascading is switched on so that the emitter's own children fade with it.
        e->setCascadeColorEnabled(true);
        e->setCascadeOpacityEnabled(true);
        e->setOpacity(opacity);
    };
    apply(mainEmitter_);
    for (BulletEmitter* e : subEmitters_) apply(e);
}

void BulletEmitterGroup::pauseAllBulletEmitter() {
    if (mainEmitter_) mainEmitter_->pauseBulletEmitter();
    for (BulletEmitter* e : subEmitters_)
        if (e) e->pauseBulletEmitter();
}

void BulletEmitterGroup::resumeAllBulletEmitter() {
    if (mainEmitter_) mainEmitter_->resumeBulletEmitter();
    for (BulletEmitter* e : subEmitters_)
        if (e) e->resumeBulletEmitter();
}

// ---------------------------------------------------------------------------------------------
// Properties

float BulletEmitterGroup::getProp(int group, int prop) {
    switch (static_cast<GroupProp>(prop)) {
        case GroupProp::ScriptTick: return static_cast<float>(getScriptTick(group));
        case GroupProp::PosX: return getPositionX();
        case GroupProp::PosY: return getPositionY();
        case GroupProp::Rotation: return getRotation();
        case GroupProp::Speed: return static_cast<float>(speed_);
        case GroupProp::VarA: return static_cast<float>(varA_);
        case GroupProp::VarB: return static_cast<float>(varB_);
        // Read as a single number, this property is the main emitter's health in percent: 30 of
        // 120 gives 25. The coordinates themselves come from getPropVec. A missing emitter or a
        // zero maximum gives 0 and avoids a division by zero.
        case GroupProp::Position:
            if (!mainEmitter_ || mainEmitter_->getMaxHp() == 0) return 0.f;
            return static_cast<float>(mainEmitter_->getHp()) / static_cast<float>(mainEmitter_->getMaxHp()) * 100.f;
        default: return 0.f;
    }
}

eng::Vec2 BulletEmitterGroup::getPropVec(int, int prop) {
    return prop == static_cast<int>(GroupProp::Position) ? getPosition() : eng::Vec2();
}

void BulletEmitterGroup::setProp(int group, int prop, float value, const eng::Vec2& vec) {
    switch (static_cast<GroupProp>(prop)) {
        case GroupProp::ScriptTick: setScriptTick(group, value); break;
        case GroupProp::PosX: setPosition(eng::Vec2(value, getPositionY())); break;
        case GroupProp::PosY: setPosition(eng::Vec2(getPositionX(), value)); break;
        case GroupProp::Rotation: setRotation(value); break;
        case GroupProp::Speed:
            // Speed is kept as an int, and the cached velocity must be worked out again from it.
            speed_ = trunc(value);
            velocityDirty_ = true;
            break;
        case GroupProp::ActivateEmitter: activeEmitter(trunc(value)); break;
        case GroupProp::DeactivateEmitter:
            // An empty slot or a number out of range gives null and the request is dropped.
            if (BulletEmitter* e = getSubEmitter(trunc(value))) e->inActive();
            break;
        case GroupProp::VarA: varA_ = trunc(value); break;
        case GroupProp::VarB: varB_ = trunc(value); break;
        case GroupProp::Position: setPosition(vec); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Hits and death

int BulletEmitterGroup::getBombCostHp(BulletEmitter* emitter) { return emitter ? emitter->getMaxHp() : 0; }

bool BulletEmitterGroup::attackBy(Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                                  bool bomb) {
    // Written by hits that land, so after a death it tells how the killing hit came.
    if (bomb) {
        lastHitBomb_ = true;
        // A bomb makes no shape test. If the main emitter's attackBy returns true, the
        // sub-emitters are not visited.
        if (mainEmitter_ && mainEmitter_->canBeAttackBy() && mainEmitter_->attackBy(attacker, true)) return true;
        for (size_t k = 0; k < subEmitters_.size(); ++k)
            if (BulletEmitter* e = subEmitters_[k]; e && e->canBeAttackBy()) e->attackBy(attacker, true);
        return true;
    }
    if (mainEmitter_ && mainEmitter_->canBeAttackBy()) {
        // Set first: the hit may end the group, whose death reads it.
        const bool before = lastHitBomb_;
        lastHitBomb_ = false;
        if (mainEmitter_->checkAttack(attacker, shape, transform, playerSide_)) return true;
        // A miss puts the old value back: after a bomb, a missed contact sets false and then
        // restores true. On a hit the function returns without touching members again.
        lastHitBomb_ = before;
    }
    if (playerSide_ || subEmitters_.empty()) return false;
    // Slots are read afresh by index, because a hit can empty one through onEmitterDie.
    for (size_t k = 0; k < subEmitters_.size(); ++k) {
        BulletEmitter* e = subEmitters_[k];
        if (!e || !e->canBeAttackBy()) continue;
        const bool before = lastHitBomb_;
        lastHitBomb_ = false;
        if (e->checkAttack(attacker, shape, transform, false)) return true;
        lastHitBomb_ = before;
    }
    return false;
}

bool BulletEmitterGroup::checkAABB(const b2AABB& box) {
    if (mainEmitter_ && mainEmitter_->checkAABB(box)) return true;
    if (!playerSide_) return false;
    for (BulletEmitter* e : subEmitters_)
        if (e && e->canBeAttackBy() && e->checkAABB(box)) return true;
    return false;
}

bool BulletEmitterGroup::getHitBounds(b2AABB& box) {
    // The real polygons, centres and turns included (getAABB drops the boxes' centres), of every
    // box attackBy may test: the main emitter's body, and its near box on the player's side;
    // the sub-emitters' bodies on the enemy side (the player's sub-emitters are never hit).
    bool any = false;
    // Merges one box into the result. The first box found overwrites whatever the caller passed
    // in, later ones widen it, and box stays unchanged when nothing is found. canBeAttackBy is not
    // asked here, so emitters that cannot be hit at the moment count too.
    const auto add = [&](BulletEmitter* e, int kind) {
        if (!e) return;
        b2PolygonShape shape = emptyCollisionShape();
        b2Transform transform;
        transform.SetIdentity();
        e->getShapeAndTrans(kind, shape, transform);
        b2AABB b;
        if (!collisionBounds(shape, transform, b)) return;
        if (any) {
            box.Combine(b);
        } else {
            box = b;
            any = true;
        }
    };
    add(mainEmitter_, ShapeKind::Body);
    if (playerSide_) {
        add(mainEmitter_, ShapeKind::Near);
    } else {
        for (BulletEmitter* e : subEmitters_) add(e, ShapeKind::Body);
    }
    return any;
}

// On entry best is the distance to beat, and it is lowered only when an emitter is nearer, so one
// value can be carried through several groups. With best 100 and an emitter 30 across and 40 up,
// 2500 is below 10000 and best becomes 50. On a tie the earlier emitter wins, the main one first.
eng::Node* BulletEmitterGroup::getNearestTarget(const eng::Vec2& from, float& best) {
    BulletEmitter* nearest = nullptr;
    float bestSq = best * best;
    const auto consider = [&](BulletEmitter* e) {
        if (!e || !e->canBeAttackBy()) return;
        const eng::Vec2 d = e->getWorldPos() - from;
        const float sq = d.x * d.x + d.y * d.y;
        if (sq < bestSq) {
            bestSq = sq;
            nearest = e;
        }
    };
    consider(mainEmitter_);
    for (BulletEmitter* e : subEmitters_) consider(e);
    if (nearest) best = std::sqrt(bestSq);
    return nearest;
}

bool BulletEmitterGroup::hasTarget(const b2PolygonShape* shape, const b2Transform& transform) {
    if (!shape) return false;
    if (mainEmitter_ && mainEmitter_->canBeAttackBy() && mainEmitter_->touchesBody(*shape, transform)) return true;
    for (BulletEmitter* e : subEmitters_)
        if (e && e->canBeAttackBy() && e->touchesBody(*shape, transform)) return true;
    return false;
}

// Recomputes the lock from the definition's entries, not from the live slots, leaving out only the
// one now dying.
void BulletEmitterGroup::lockFromEntries(int dying) {
    positionLocked_ = false;
    if (!definition_) return;
    for (size_t k = 0; k < definition_->subEmitters.size(); ++k)
        if (static_cast<int>(k) != dying && !definition_->subEmitters[k].movable) positionLocked_ = true;
}

bool BulletEmitterGroup::onEmitterDie(BulletEmitter* emitter) {
    if (!emitter) return false;
    emitter->inActive();
    if (emitter == mainEmitter_) {
        // onDie takes the group off its parent, which may drop the last reference; this one keeps
        // the object alive until mainEmitter_ has been cleared.
        retain();
        pause();
        for (BulletEmitter* e : subEmitters_)
            if (e && e->isActive()) e->showDieEffect();
        onDie();
        mainEmitter_ = nullptr;
        release();
        return true;
    }
    for (size_t k = 0; k < subEmitters_.size(); ++k) {
        if (subEmitters_[k] != emitter) continue;
        // The emitter is hidden but stays a child. With its slot null, a later activeEmitter
        // builds a new one.
        emitter->setVisible(false);
        subEmitters_[k] = nullptr;
        lockFromEntries(static_cast<int>(k));
        break;
    }
    return false;
}

void BulletEmitterGroup::onDie() {
    if (definition_) {
        // Without a battle there is nowhere to put effects, but the sound still plays.
        if (BulletStage* battle = BulletStage::battle())
            for (int index : definition_->dieEffects)
                battle->addEmitterEffect(index, getPosition(), playerSide_, kDieEffectZ, 0, 0, 0, 1.f);
        if (!definition_->dieSound.empty())
            SingletonT<SoundPlayer>::getInstance()->playSound(definition_->dieSound, false, 1.f);
    }
    // Last, because the group may be destroyed by it unless the caller holds a reference.
    removeFromParent();
}

}  // namespace zelmo
