#include "weapons/AttackManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/GameManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletStage.h"

namespace zelmo {

namespace {

constexpr int kMaxGridSide = 16;
constexpr int kHitParticleOnClear = 2;

}  // namespace

eng::Vec2 contactPoint(const b2Manifold& manifold, const b2Transform& xfA, float radiusA,
                       const b2Transform& xfB, float radiusB) {
    b2WorldManifold world;
    world.Initialize(&manifold, xfA, radiusA, xfB, radiusB);
    if (manifold.pointCount == 1) return eng::Vec2(world.points[0].x, world.points[0].y);
    return eng::Vec2((world.points[0].x + world.points[1].x) * 0.5f,
                     (world.points[0].y + world.points[1].y) * 0.5f);
}

void Attacker::attackLogic(const AttackTargets& targets) {
    if (isSpent()) return;
    // Nothing near enough: no shape is built and no target asked, as the box test would decide.
    b2AABB reach;
    const bool near = targets.rejects() && getAttackReach(reach);
    if (near && !targets.selectNear(reach)) return;
    b2PolygonShape shape = emptyCollisionShape();
    b2Transform transform;
    transform.SetIdentity();
    getShapeAndTrans(ShapeKind::Attack, shape, transform);
    offerShape(targets, shape, transform, near);
}

void Attacker::offerShape(const AttackTargets& targets, const b2PolygonShape& shape,
                          const b2Transform& transform, bool selected) {
    b2AABB box;
    if (!collisionBounds(shape, transform, box)) {
        // An empty shape touches nothing; its targets are still asked, as the plain loop would.
        box.lowerBound.Set(-FLT_MAX, -FLT_MAX);
        box.upperBound.Set(FLT_MAX, FLT_MAX);
    }
    const auto offer = [&](Attackable* target) {
        if (target->attackBy(this, shape, transform, false) && target->canBeAttackBy() && !canAttackMulti())
            return true;
        return isSpent();
    };
    if (selected)
        targets.forEachSelected(box, offer);
    else
        targets.forEachTouching(box, offer);
    if (isSpent()) targets.countHit();
}

bool AttackTargets::selectGrid(const b2AABB& reach) const {
    // The grid's candidates for the reach, less the bounded ones whose boxes miss it.
    uint64_t* out = candidates(reach);
    uint64_t any = 0;
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t bits = out[w] & ~unbounded_[w]; bits; bits &= bits - 1) {
            const size_t i = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            if (!b2TestOverlap(reach, bounds_[i])) out[w] &= ~(uint64_t{1} << (i % 64));
        }
        any |= out[w];
    }
    return any != 0;
}

void AttackTargets::index(bool reject) {
    reject_ = reject;
    if (!reject) return;
    const size_t n = items_.size();
    words_ = (n + 63) / 64;
    bounds_.resize(n);
    bounded_.resize(n);
    unbounded_.assign(words_, 0);
    scratch_.resize(words_);
    hasArea_ = false;
    size_t boundedCount = 0;
    for (size_t i = 0; i < n; ++i) {
        bounded_[i] = items_[i]->getHitBounds(bounds_[i]) ? 1 : 0;
        if (!bounded_[i]) {
            unbounded_[i / 64] |= uint64_t{1} << (i % 64);
            continue;
        }
        ++boundedCount;
        if (hasArea_) {
            area_.Combine(bounds_[i]);
        } else {
            area_ = bounds_[i];
            hasArea_ = true;
        }
    }
    if (!hasArea_) return;
    const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boundedCount)))) * 2,
                                1, kMaxGridSide);
    nx_ = ny_ = side;
    cellW_ = std::max((area_.upperBound.x - area_.lowerBound.x) / static_cast<float>(nx_), 1e-3f);
    cellH_ = std::max((area_.upperBound.y - area_.lowerBound.y) / static_cast<float>(ny_), 1e-3f);
    perCellX_ = 1.f / cellW_;
    perCellY_ = 1.f / cellH_;
    cells_.assign(static_cast<size_t>(nx_ * ny_) * words_, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!bounded_[i]) continue;
        const b2AABB& b = bounds_[i];
        const int x0 = cellOf(b.lowerBound.x, area_.lowerBound.x, perCellX_, nx_);
        const int x1 = cellOf(b.upperBound.x, area_.lowerBound.x, perCellX_, nx_);
        const int y0 = cellOf(b.lowerBound.y, area_.lowerBound.y, perCellY_, ny_);
        const int y1 = cellOf(b.upperBound.y, area_.lowerBound.y, perCellY_, ny_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells_[static_cast<size_t>(y * nx_ + x) * words_ + i / 64] |= uint64_t{1} << (i % 64);
    }
}

uint64_t* AttackTargets::candidates(const b2AABB& box) const {
    uint64_t* out = scratch_.data();
    std::copy(unbounded_.begin(), unbounded_.end(), out);
    int x0, x1, y0, y1;
    if (!cellRange(box, x0, x1, y0, y1)) return out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint64_t* cell = &cells_[static_cast<size_t>(y * nx_ + x) * words_];
            for (size_t w = 0; w < words_; ++w) out[w] |= cell[w];
        }
    }
    return out;
}

AttackManager::AttackManager() = default;

AttackManager::~AttackManager() {
    pauseLoop();
}

void AttackManager::addAttacker(Attacker* attacker) {
    if (attacker->isPlayerGroup())
        playerAttackers_.insert(attacker);
    else
        enemyAttackers_.insert(attacker);
}

void AttackManager::addAttackable(Attackable* target) {
    if (target->isPlayerGroup())
        playerTargets_.insert(target);
    else
        enemyTargets_.insert(target);
}

void AttackManager::regiestAttacker(Attacker* attacker) {
    if (!attacker) return;
    if (passRunning_) {
        // Removed earlier in this pass: it ends removed, as the queued removal comes last.
        if (pendingAttackerRemovals_.contains(attacker)) return;
        pendingAttackerAdditions_.insert(attacker);
    } else {
        addAttacker(attacker);
    }
}

void AttackManager::regiestAttackable(Attackable* target) {
    if (!target) return;
    if (passRunning_) {
        if (pendingTargetRemovals_.contains(target)) return;
        pendingTargetAdditions_.insert(target);
    } else {
        addAttackable(target);
    }
}

void AttackManager::regiestBuffs(ShapeDelegate* pickUp) {
    pickUps_.insert(pickUp);
}

void AttackManager::reserveBuffs(size_t count) {
    pickUps_.reserve(count);
    pickUpCopy_.reserve(count);
}

void AttackManager::regiestSingleEmitter(Attacker* emitter) {
    singleEmitters_.insert(emitter);
}

void AttackManager::queueRemoval(Attacker* attacker) {
    // A queued addition of the same object ends removed anyway; dropping it here means the
    // queue never asks the side of an object that may be gone by the end of the pass.
    pendingAttackerAdditions_.erase(attacker);
    if (pendingAttackerRemovals_.insert(attacker))
        pendingAttackerSlots_.push_back(
            {playerAttackers_.slotOf(attacker), enemyAttackers_.slotOf(attacker)});
}

void AttackManager::queueRemoval(Attackable* target) {
    pendingTargetAdditions_.erase(target);
    if (pendingTargetRemovals_.insert(target))
        pendingTargetSlots_.push_back({playerTargets_.slotOf(target), enemyTargets_.slotOf(target)});
}

void AttackManager::removeBuffs(ShapeDelegate* pickUp) {
    pickUps_.erase(pickUp);
}

void AttackManager::removeSingleEmitter(Attacker* emitter) {
    singleEmitters_.erase(emitter);
}

void AttackManager::tryRemoveBuffs(ShapeDelegate* pickUp) {
    if (SingletonT<AttackManager>::hasInstance())
        SingletonT<AttackManager>::getInstance()->removeBuffs(pickUp);
}

void AttackManager::tryRemoveSingleEmitter(Attacker* emitter) {
    if (SingletonT<AttackManager>::hasInstance())
        SingletonT<AttackManager>::getInstance()->removeSingleEmitter(emitter);
}

void AttackManager::updateList() {
    if (passRunning_) return;
    // Removals first, by the slots they were queued with (the side lists do not change during a
    // pass); an object both added and removed in the pass was never queued for both.
    size_t k = 0;
    pendingAttackerRemovals_.forEach([this, &k](Attacker* a) {
        const SideSlots& at = pendingAttackerSlots_[k++];
        playerAttackers_.eraseAt(a, at.player);
        enemyAttackers_.eraseAt(a, at.enemy);
    });
    pendingAttackerRemovals_.clear();
    pendingAttackerSlots_.clear();
    k = 0;
    pendingTargetRemovals_.forEach([this, &k](Attackable* t) {
        const SideSlots& at = pendingTargetSlots_[k++];
        playerTargets_.eraseAt(t, at.player);
        enemyTargets_.eraseAt(t, at.enemy);
    });
    pendingTargetRemovals_.clear();
    pendingTargetSlots_.clear();
    pendingAttackerAdditions_.forEach([this](Attacker* a) { addAttacker(a); });
    pendingAttackerAdditions_.clear();
    pendingTargetAdditions_.forEach([this](Attackable* t) { addAttackable(t); });
    pendingTargetAdditions_.clear();
    // Between walks: a clear or a pass's deaths leave holes, closed up here once they are many.
    playerAttackers_.compactIfSparse();
    enemyAttackers_.compactIfSparse();
    singleEmitters_.compactIfSparse();
    playerTargets_.compactIfSparse();
    enemyTargets_.compactIfSparse();
    pickUps_.compactIfSparse();
}

bool AttackManager::battleFrozen() {
    if (!SingletonT<GameManager>::hasInstance()) return false;
    const GameManager* clock = SingletonT<GameManager>::getInstance();
    return clock->getScheduler() && (!clock->isRunning() || clock->areTargetsPaused());
}

void AttackManager::update(float) {
    if (battleFrozen() || passRunning_) return;
    updateList();
    // A pass's kills and collections each save counters: they commit once, at its end, not one
    // durable commit apiece (several kills a frame made the commits most of the frame's cost).
    eng::UserDefault::Batch saves;
    passRunning_ = true;
    targets_.build(playerTargets_, cheapReject_);
    enemyAttackers_.forEach([this](Attacker* a) { a->attackLogic(targets_); });
    targets_.build(enemyTargets_, cheapReject_);
    playerAttackers_.forEach([this](Attacker* a) { a->attackLogic(targets_); });

    BulletStage* battle = BulletStage::battle();
    BulletEmitter* collector = battle ? battle->getPlaneMainEmitter() : nullptr;
    if (collector && !pickUps_.empty() && !collector->hasDie()) {
        b2AABB reach;
        collector->getAABB(ShapeKind::PickupBox, reach);
        // A copy, so a pick-up may leave the registry inside onShapeCollide.
        pickUps_.copyTo(pickUpCopy_);
        for (ShapeDelegate* pickUp : pickUpCopy_) {
            if (!pickUps_.contains(pickUp)) continue;  // removed by an earlier collection
            b2AABB body;
            pickUp->getAABB(ShapeKind::Body, body);
            if (b2TestOverlap(reach, body)) pickUp->onShapeCollide();
        }
    }
    passRunning_ = false;
    updateList();
}

eng::Node* AttackManager::getNearestTarget(Attacker* attacker) {
    const auto* node = dynamic_cast<const eng::Node*>(attacker);
    if (!node) return nullptr;
    return getNearestTarget(attacker, node->getPosition());
}

eng::Node* AttackManager::getNearestTarget(const Attacker* attacker, const eng::Vec2& from) {
    float best = 2147483648.f;
    eng::Node* nearest = nullptr;
    const auto consider = [&](Attackable* target) {
        if (!target->canBeAttackBy()) return;
        if (eng::Node* found = target->getNearestTarget(from, best)) nearest = found;
    };
    if (attacker->isPlayerGroup())
        enemyTargets_.forEach(consider);
    else
        playerTargets_.forEach(consider);
    return nearest;
}

void AttackManager::bombHit(bool monstersOnly) {
    const bool outer = passRunning_;
    passRunning_ = true;
    const b2PolygonShape shape = emptyCollisionShape();
    b2Transform transform;
    transform.SetIdentity();
    enemyTargets_.forEach([&](Attackable* target) {
        if (!monstersOnly || target->isMonster()) target->attackBy(nullptr, shape, transform, true);
    });
    passRunning_ = outer;
    updateList();
}

void AttackManager::clearAllEnemys() {
    bombHit(false);
}

void AttackManager::clearAllMonster() {
    bombHit(true);
}

template <typename List, typename Pick>
void AttackManager::recycleBullets(List& from, Pick&& pick, bool withHitParticle) {
    // A copy: the bullets leave the registry as they go back to their pool.
    bulletCopy_.clear();
    from.forEach([this](Attacker* attacker) { bulletCopy_.push_back(attacker->asBullet()); });
    for (size_t i = 0; i < bulletCopy_.size(); ++i) {
        const size_t count = bulletCopy_.size();
        // A bullet's removal reads and writes all over it, and the bullets lie all over the heap:
        // bring in the one four ahead, the clock's index entry of the one two ahead (whose
        // scheduler field came in two turns ago) and the update of the next (whose index entry
        // came in last turn).
        if (i + 4 < count && bulletCopy_[i + 4]) bulletCopy_[i + 4]->prefetchForRemoval();
        if (i + 2 < count && bulletCopy_[i + 2])
            if (const eng::Scheduler* clock = bulletCopy_[i + 2]->getScheduler())
                clock->prefetchTarget(static_cast<const eng::Node*>(bulletCopy_[i + 2]));
        if (i + 1 < count && bulletCopy_[i + 1])
            if (const eng::Scheduler* clock = bulletCopy_[i + 1]->getScheduler())
                clock->prefetchUpdateOf(static_cast<const eng::Node*>(bulletCopy_[i + 1]));
        Bullet* bullet = bulletCopy_[i];
        if (!bullet || bullet->getAttack() < 1 || !pick(bullet)) continue;
        if (withHitParticle) {
            if (BulletStage* battle = BulletStage::battle())
                battle->addParticleEffect(kHitParticleOnClear, bullet->getPosition());
        }
        bullet->removeFromParent();
        bullet->recover();
    }
}

void AttackManager::clearEnemyBullets(bool) {
    recycleBullets(
        enemyAttackers_, [](Bullet*) { return true; }, false);
}

void AttackManager::clearPlayerBullets() {
    recycleBullets(
        playerAttackers_, [](Bullet*) { return true; }, false);
}

void AttackManager::clearEmitterBullets(int ownerId) {
    recycleBullets(
        enemyAttackers_, [ownerId](Bullet* b) { return b->getOwnerId() == ownerId; }, true);
}

void AttackManager::clearSingleEmitter() {
    singleEmitters_.copyTo(attackerCopy_);
    for (Attacker* member : attackerCopy_) {
        auto* emitter = dynamic_cast<BulletEmitter*>(member);
        if (!emitter) continue;
        emitter->pauseBulletEmitter();
        emitter->stopAllActions();
        singleEmitters_.erase(member);
        emitter->removeFromParent();
    }
}

void AttackManager::startLoop() {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    if (loopScheduler_ != scheduler) {
        pauseLoop();
        loopScheduler_ = scheduler;
        loopScheduler_->retain();
    }
    loopScheduler_->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void AttackManager::pauseLoop() {
    if (!loopScheduler_) return;
    loopScheduler_->unscheduleUpdate(this);
    loopScheduler_->release();
    loopScheduler_ = nullptr;
}

bool AttackManager::isLoopRunning() const {
    return loopScheduler_ && loopScheduler_->isUpdateScheduled(const_cast<AttackManager*>(this));
}

void AttackManager::reset() {
    passRunning_ = false;
    playerAttackers_.clear();
    enemyTargets_.clear();
    enemyAttackers_.clear();
    playerTargets_.clear();
    pickUps_.clear();
    pendingAttackerRemovals_.clear();
    pendingAttackerSlots_.clear();
    pendingTargetRemovals_.clear();
    pendingTargetSlots_.clear();
    pendingAttackerAdditions_.clear();
    pendingTargetAdditions_.clear();
    singleEmitters_.clear();
}

bool AttackManager::isEmpty() const {
    return !passRunning_ && playerAttackers_.empty() && enemyTargets_.empty() && enemyAttackers_.empty() &&
           playerTargets_.empty() && pickUps_.empty() && pendingAttackerRemovals_.empty() &&
           pendingTargetRemovals_.empty() && pendingAttackerAdditions_.empty() &&
           pendingTargetAdditions_.empty() && singleEmitters_.empty();
}

size_t AttackManager::getAttackerCount(AttackSide side) const {
    return side == AttackSide::Player ? playerAttackers_.size() : enemyAttackers_.size();
}

size_t AttackManager::getTargetCount(AttackSide side) const {
    return side == AttackSide::Player ? playerTargets_.size() : enemyTargets_.size();
}

bool AttackManager::hasAttacker(const Attacker* attacker) const {
    return playerAttackers_.holds(attacker) || enemyAttackers_.holds(attacker);
}

bool AttackManager::hasAttackable(const Attackable* target) const {
    return playerTargets_.holds(target) || enemyTargets_.holds(target);
}

}  // namespace zelmo
