/*
 * Carries an enemy from the stage object it is made from to its death or its exit from the screen.
 * The constructor copies the object's properties and keeps a watched pointer to the stage. onEnter
 * then applies scale, hit points and attack values to the emitters, and update looks for an enemy
 * that has moved off the screen. A death runs in two parts: onDie does the visible effects, the
 * counting and the drop, and onDropEffectReady tells the stage and hands over to the group's own
 * death. The static prepare methods fill the pools that those deaths draw from, so their names and
 * arguments must match the ones used at death.
 */
#include "battle/Enemy.h"

#include <cstdlib>
#include <string>

#include "battle/BuffItem.h"
#include "battle/DebrisFlights.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/ParticleLinker.h"
#include "battle/Player.h"
#include "battle/PlayerM.h"
#include "battle/Scene.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "data/ZelmoTools.h"
#include "effects/ParticleGroupPool.h"
#include "effects/ParticleSystemExtend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Sprite.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/ShapeManager.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

GameData* data() {
    return SingletonT<GameData>::getInstance();
}
AttackManager* attacks() {
    return SingletonT<AttackManager>::getInstance();
}

constexpr const char* kExplosionName = "explosion%d";

// Calls fn for the main emitter first, then for the sub-emitters in order, and skips empty slots,
// so fn never gets null.
template <typename Fn>
void forEachEmitter(BulletEmitterGroup& group, Fn&& fn) {
    if (BulletEmitter* main = group.getMainEmitter()) fn(main);
    for (int n = 0; n < group.getSubEmitterCount(); ++n)
        if (BulletEmitter* e = group.getSubEmitter(n)) fn(e);
}

}  // namespace

EnemyStageProps EnemyStageProps::read(int objectId) {
    const SceneDataManager* objects = SingletonT<SceneDataManager>::getInstance();
    const auto at = [&](int n) { return objects->getObjectBaseInfo(objectId, n); };
    EnemyStageProps p;
    p.lockObject = at(kLockObject);
    p.kind = at(kKind);
    p.impactRow = at(kImpactRow);
    p.dropKind = at(kDropKind);
    p.dropChance = at(kDropChance);
    p.hpBonus = at(kHpBonus);
    p.scale = at(kScale);
    p.barCount = at(kBarCount);
    p.chargeMode = at(kChargeMode);
    p.fireSwitch = at(kFireSwitch);
    p.fireChance = at(kFireChance);
    return p;
}

// --- making ---------------------------------------------------------------------------------------

Enemy::Enemy(const BulletEmitterGroupM* definition, int objectId)
    : BulletEmitterGroup(definition, false, true, false, false), objectId_(objectId) {
    eng::Node::init();
    // The layer's children are found by object id (the level scripts and the trace name them so).
    setTag(objectId);
    props_ = EnemyStageProps::read(objectId);
    // Made without a battle layer or stage, the enemy keeps a null stage_, and tellStage then does
    // nothing.
    if (GameLayer* layer = GameLayer::getCurrent(); layer && layer->getScene()) {
        stage_ = layer->getScene();
        stageAlive_ = stage_->getSelfWatcher().watch();
    }
    if (definition) {
        for (const ParticleInfo& link :
             SingletonT<ParticleLinker>::getInstance()->getLinkedGroupParticles(definition->index)) {
            Particle* particle = Particle::create(link.file);
            // A linked file that yields no particle is skipped; the enemy is still made.
            if (!particle) continue;
            particle->setPosition(link.position);
            addChild(particle, link.zOrder);
        }
    }
}

// Covers an enemy destroyed without a death or an exit. After onDie or leaveBattle this is a
// repeated removal.
Enemy::~Enemy() {
    AttackManager::tryRemoveAttacker(this);
}

Scene* Enemy::getOwnStage() const {
    // The token is tested before the pointer is used or compared. A new stage could be allocated
    // at the address of a destroyed one, so comparing pointers alone could match the wrong stage.
    if (!stage_ || !SelfWatcher::isAlive(stageAlive_)) return nullptr;
    // A stage replaced by the next wave may live to the end of its frame; it is no longer the
    // battle's, and the reader holds another scene's objects by then.
    GameLayer* layer = GameLayer::getCurrent();
    return layer && layer->getScene() == stage_ ? stage_ : nullptr;
}

void Enemy::tellStage() {
    // An enemy with no camera lock has nothing to release, so the stage is not told.
    if (props_.lockObject == -1) return;
    if (Scene* stage = getOwnStage()) stage->onEnemyDie(objectId_);
}

// --- node -----------------------------------------------------------------------------------------

void Enemy::setPosition(const eng::Vec2& position) {
    BulletEmitterGroup::setPosition(position);
    // update tests the screen bounds only after a move, and clears this flag again.
    movedFlag_ = true;
}

void Enemy::onEnter() {
    initCustomEvent();
    // An unhittable enemy never registers as a target.
    if (props_.kind == kKindUnhittable)
        eng::Node::onEnter();
    else
        BulletEmitterGroup::onEnter();
    // The property is a percentage: 150 gives a node scale of 1.5.
    setScale(static_cast<float>(props_.scale / 100.0));
    BulletEmitter* main = getMainEmitter();
    if (!main) return;
    // The factor multiplies the current maximum of each emitter, so this setup counts on the enemy
    // entering the layer once. With factor 1.5 a maximum of 200 becomes 300; an emitter whose
    // maximum is below 1 is left as it is.
    const float factor = SingletonT<DungeonManager>::getInstance()->getEnemyBloodPer();
    const auto scaled = [factor](int hp) { return Tools::truncate(factor * static_cast<float>(hp)); };
    if (main->getMaxHp() >= 1) main->setMaxHp(scaled(main->getMaxHp()));
    for (int n = 0; n < getSubEmitterCount(); ++n)
        if (BulletEmitter* e = getSubEmitter(n); e && e->getMaxHp() >= 1) e->setMaxHp(scaled(e->getMaxHp()));
    // The bonus comes after the factor, so it is applied to the scaled maximum. Sub-emitters get
    // no bonus.
    main->addHpByPercent(props_.hpBonus);
    // Without a main clip the enemy is not registered as an attacker, so its touch does no harm.
    if (main->getClip()) attacks()->regiestAttacker(this);
    const int attack = main->getDefinition() ? main->getDefinition()->attack : 0;
    // The attack value of the main emitter's definition goes to the sub-emitters too.
    // activeEmitter later replaces it on each sub-emitter it switches on.
    forEachEmitter(*this, [attack](BulletEmitter* e) { e->extraAttack = attack; });
}

void Enemy::onExit() {
    BulletEmitterGroup::onExit();
    // Pairs with initCustomEvent in onEnter: without it an enemy that entered again would hold
    // each listener twice.
    if (eng::EventDispatcher* events = getEventDispatcher()) events->removeEventListenersForTarget(this);
}

// The handlers do not act during the event. They post the pause or resume with a life token, so an
// enemy that dies in between is left alone.
void Enemy::initCustomEvent() {
    eng::EventDispatcher* events = getEventDispatcher();
    if (!events) return;
    const SelfWatcher::Weak alive = alive_.watch();
    const auto listen = [&](const char* name, void (BulletEmitterGroup::*act)()) {
        auto* listener = eng::EventListenerCustom::create(
            name, [this, alive, act](eng::EventCustom*) { later(alive, [this, act] { (this->*act)(); }); });
        events->addEventListenerWithSceneGraphPriority(listener, this);
    };
    listen("PauseEnemy", &BulletEmitterGroup::pauseAllBulletEmitter);
    listen("ResumeEnemy", &BulletEmitterGroup::resumeAllBulletEmitter);
}

void Enemy::update(float dt) {
    BulletEmitterGroup::update(dt);
    BulletEmitter* main = getMainEmitter();
    if (movedFlag_ && main && main->getClip() &&
        SingletonT<ShapeManager>::getInstance()->checkOutScreen256(getPosition())) {
        // The enemy may be destroyed when this call returns, so update must return at once and
        // touch no member.
        leaveBattle();
        return;
    }
    movedFlag_ = false;
}

void Enemy::leaveBattle() {
    // No score, counters, explosion or drop: it only goes.
    retain();
    // The enemy stops being an attacker and releases its camera lock while it is still in the
    // layer. The reference taken above keeps the object alive when removeFromParent drops the
    // parent's, so the flag can still be written; the final release may destroy it.
    AttackManager::tryRemoveAttacker(this);
    tellStage();
    removeFromParent();
    movedFlag_ = false;
    release();
}

// --- emitter group --------------------------------------------------------------------------------

void Enemy::activeEmitter(int n) {
    BulletEmitterGroup::activeEmitter(n);
    // Set after the base call, this replaces the attack value given in onEnter with the fixed 15.
    if (BulletEmitter* e = getSubEmitter(n)) e->extraAttack = kSubEmitterExtraAttack;
}

int Enemy::getBombCostHp(BulletEmitter* emitter) {
    return emitter ? emitter->getHp() : 0;
}

// onDropEffectReady clears bullets by this same id, so the emitters must carry it before they
// fire.
void Enemy::ownEmitterBullets() {
    forEachEmitter(
        *this, [this](BulletEmitter* e) { e->setOwner(objectId_, props_.fireSwitch, props_.fireChance); });
}

// First part of a death. It does not call the group's onDie, so the enemy stays in its parent
// until onDropEffectReady.
void Enemy::onDie() {
    BulletEmitter* main = getMainEmitter();
    // Comes first because the pieces are copied from the animation and added to the enemy's
    // parent, and both must still be there.
    createDeadEffect(main ? main->getClip() : nullptr);
    AttackManager::tryRemoveAttacker(this);
    if (props_.kind == kKindClearsBullets) attacks()->clearEnemyBullets(false);
    if (GameLayer* layer = GameLayer::getCurrent()) {
        char name[16];
        // The draw gives 1 to 3, hence "explosion1" to "explosion3", the names prepareExplosions
        // has filled the pool with.
        std::snprintf(name, sizeof name, kExplosionName, std::rand() % kExplosionKinds + 1);
        layer->addParticleGroup(name, getPosition(), kExplosionZ);
    }
    GameData* d = data();
    // An enemy of kind 6 is missing from killCount but still raises allKillCount, which the battle
    // layer uses for its praise.
    if (props_.kind != kKindNoKill) {
        ++d->killCount;
        d->setAccBeatEnemyCount();
    }
    ++d->allKillCount;
    doDropLogic();
}

void Enemy::prepareDebris(int count) {
    SingletonT<DebrisFlights>::getInstance()->prepare(static_cast<size_t>(count));
    // Taken and given back, so the pool holds at least `count` free sprites.
    SpritePoolManager* pool = SingletonT<SpritePoolManager>::getInstance();
    std::vector<eng::Sprite*> taken;
    taken.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        if (eng::Sprite* s = pool->getSprite()) taken.push_back(s);
    // Given back in a second loop: returning each sprite at once could hand the same one out again
    // and leave the pool short.
    for (eng::Sprite* s : taken) pool->recoverSprite(s);
}

void Enemy::preparePickups(PickupPool& pickups, int count) {
    // The value 0 and the glow match what doDropLogic asks for with these two kinds. Plane
    // pick-ups carry a plane id as their value and are not made ahead.
    for (BuffType kind : {BuffType::PowerUp, BuffType::SuperPower})
        pickups.prepare(static_cast<int>(kind), 0, true, count);
    SingletonT<AttackManager>::getInstance()->reserveBuffs(pickups.getKeptCount());
}

void Enemy::prepareExplosions(ParticleGroupPool& effects, int count) {
    // Covers the numbers 1 to kExplosionKinds, the same range onDie draws from.
    for (int kind = 1; kind <= kExplosionKinds; ++kind) {
        char name[16];
        std::snprintf(name, sizeof name, kExplosionName, kind);
        effects.prepare(name, count);
    }
    // Every kept explosion may play at once: room for all their emitters on stage and on the
    // battle clock, so a new high of deaths in the air grows no list.
    ParticleSystemExtend::readyRoom(SingletonT<GameManager>::getInstance()->getScheduler(),
                                    effects.getKeptEmitterCount());
}

// --- drops ----------------------------------------------------------------------------------------

int Enemy::drawOtherPlane() {
    const std::vector<int> planes = SingletonT<PlayerM>::getInstance()->getUnLockPlane();
    const int current = SingletonT<PlayerM>::getInstance()->diedPlaneId;
    // With no other unlocked plane the draw would never end: no plane pick-up then.
    bool other = false;
    for (int p : planes) other = other || p != current;
    if (!other) return -1;
    const int count = static_cast<int>(planes.size());
    // Starting from the current plane forces at least one draw. With planes 1 and 3 unlocked and 1
    // current, a drawn 1 is thrown away and the loop goes on until it gets 3. An empty list has
    // already returned -1 above.
    int plane = current;
    while (plane == current) plane = planes[static_cast<size_t>(Tools::nextValue(count))];
    return plane;
}

// Returns null without a battle layer or when the pool gives no item. Otherwise the item is a
// child of the layer.
eng::Node* Enemy::dropPickup(int type, int value, const eng::Vec2& position, int z, bool glow) {
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return nullptr;
    BuffItem* item = layer->getPickups().take(type, value, glow);
    if (!item) return nullptr;
    item->setPosition(position);
    item->spreadAndMoveToScreen();
    layer->addChild(item, z);
    return item;
}

void Enemy::doDropLogic() {
    const int kind = props_.dropKind;
    int chance = props_.dropChance;
    // A subscriber's chance for kinds 1 and 2 is doubled with no cap here: 30 becomes 60, and 60
    // becomes 120. A chance of 100 or more stays as it is.
    if (data()->isSubscribe && (kind == 1 || kind == 2) && chance < 100) chance *= 2;
    if (kind < 0 || !Tools::canHappen(chance, 100)) return;
    int type = kind, value = 0;
    // Kinds from Plane upward all become the one Plane type, and the value then carries the drawn
    // plane id instead of 0.
    if (kind >= static_cast<int>(BuffType::Plane)) {
        type = static_cast<int>(BuffType::Plane);
        value = drawOtherPlane();
        if (value < 0) {
            ENG_LOGI("Enemy: no unlocked plane but the current one; the plane drop is skipped");
            return;
        }
    }
    dropPickup(type, value, getPosition(), kPickupZ, true);
}

void Enemy::onDropEffectReady() {
    GameLayer* layer = GameLayer::getCurrent();
    Player* plane = layer ? layer->getPlayer() : nullptr;
    // Bullets are found by owner id, and -1 stands for no object, so such an enemy clears none.
    if (!wasLastHitABomb() && objectId_ != -1 && plane && plane->isTransformed())
        attacks()->clearEmitterBullets(objectId_);
    // Must come before the group's death, which removes the enemy.
    tellStage();
    BulletEmitterGroup::onDie();
}

// --- damage numbers -------------------------------------------------------------------------------

void Enemy::showDamageNumber(const eng::Vec2& position, float damage, float scale) {
    if (GameLayer* layer = GameLayer::getCurrent())
        layer->getDamageNumbers().show(layer, position, damage, scale, kDamageZ);
}

// --- shatter --------------------------------------------------------------------------------------

void Enemy::createDeadEffect(AniPlayer* animation) {
    BulletEmitter* main = getMainEmitter();
    if (!main) return;
    shatter(animation, main->getScale(), kEnemyShatter);
}

void Enemy::shatter(AniPlayer* animation, float pieceScale, const ShatterSpread& spread) {
    if (!animation) return;
    const std::vector<eng::Sprite*>& pieces = animation->getPieceSprites();
    eng::Node* parent = getParent();
    // An animation of a single piece does not shatter, and an enemy already out of its parent has
    // nowhere to put the debris.
    if (pieces.size() == 1 || !parent) return;
    // A world position is used below as a position in the parent, so the parent is expected to sit
    // at the world's origin.
    const eng::Vec2 origin = animation->convertToWorldSpace(eng::Vec2::ZERO);
    const int z = getLocalZOrder() - 1;
    SpritePoolManager* pool = SingletonT<SpritePoolManager>::getInstance();
    DebrisFlights* flights = SingletonT<DebrisFlights>::getInstance();
    for (eng::Sprite* piece : pieces) {
        // The visible pieces are expected at the front of the list; the first hidden one ends the
        // shatter.
        if (!piece->isVisible()) break;
        eng::Sprite* debris = pool->getSprite();
        if (!debris) break;
        // Pool sprites keep the look and turn of their last flight, so each property is set again
        // here.
        debris->setTexture(piece->getTexture());
        debris->setTextureRect(piece->getTextureRect());
        debris->setFlippedX(piece->isFlippedX());
        debris->setRotation(piece->getRotation());
        debris->setBlendFunc(piece->getBlendFunc());
        debris->setScale(pieceScale);
        debris->setColor(eng::Color3B::WHITE);
        debris->setVisible(true);
        debris->setPosition(origin + piece->getPosition());
        // A pooled sprite may still be a child of this parent. Then it is only reordered; from
        // another parent it has to be taken out before it is added here.
        if (debris->getParent() == parent) {
            debris->setLocalZOrder(z);
        } else {
            if (debris->getParent()) debris->removeFromParentAndCleanup(false);
            parent->addChild(debris, z);
        }
        // With the enemy spread this gives 0.5 to 1.5 seconds, distances of 5 to 100 on each axis
        // and a target scale of 0.1 to 0.6.
        const float seconds = eng::RandomHelper::random01() + spread.baseSeconds;
        float dx = static_cast<float>(eng::RandomHelper::randomInt(spread.minDistance, spread.maxDistance));
        float dy = static_cast<float>(eng::RandomHelper::randomInt(spread.minDistance, spread.maxDistance));
        const float targetScale = eng::RandomHelper::random01() * spread.scaleSpan + spread.scaleBase;
        float turn = static_cast<float>(eng::RandomHelper::randomInt(160, 720));
        if (eng::RandomHelper::randomInt(0, 1) == 0) turn = -turn;
        // Pieces fly outward: one at (-20, 10) that drew 60 and 30 flies by (-60, 30).
        if (piece->getPositionX() < 0.f) dx = -dx;
        if (piece->getPositionY() < 0.f) dy = -dy;
        flights->fly(debris, seconds, eng::Vec2(dx, dy), targetScale, turn);
    }
}

// --- contact attacker -----------------------------------------------------------------------------

void Enemy::getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) {
    // Touch uses the main emitter's attack shape whatever index is asked for. Without a main
    // emitter the outputs are left unchanged.
    if (BulletEmitter* main = getMainEmitter()) main->getShapeAndTrans(ShapeKind::Attack, shape, transform);
}

void Enemy::getAABB(int, b2AABB& box) {
    if (BulletEmitter* main = getMainEmitter()) main->getAABB(ShapeKind::Attack, box);
}

void Enemy::attackLogic(const AttackTargets& targets) {
    // An enemy that has lost its main emitter deals no contact damage.
    if (getMainEmitter()) Attacker::attackLogic(targets);
}

}  // namespace zelmo
