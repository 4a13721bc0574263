#pragma once
// The collision registry of the battle: attackers and targets of both sides, pick-ups and the
// free-standing effect emitters, and the hit pass that offers every target of one side to every
// attacker of the other side once a frame. Every collection is walked in registration order.
// Changes asked for while a pass walks the collections are queued and applied when it ends; an
// object removed during the pass ends removed, whatever else was asked for it. The registry
// holds plain pointers; each object removes itself.
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>

#include "weapons/CollisionRoles.h"
#include "weapons/RegistryList.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class Node;
class Scheduler;
}  // namespace eng

namespace zelmo {

// The targets one side's attackers are offered in a pass, in registration order. Before any
// attackBy runs, an attacker's box is compared with a box holding everything the target would
// test; targets are binned in a grid over their boxes, so most pairs cost nothing. A pair is
// skipped only where the narrow phase cannot touch.
class AttackTargets {
public:
    size_t size() const { return items_.size(); }
    Attackable* operator[](size_t i) const { return items_[i]; }
    // An attacker spent in the pass (its hit used it up), counted for the benchmarks.
    void countHit() const { ++hits_; }

    // Calls fn(target) for every target whose box may touch the attacker's box, in order,
    // until fn answers true.
    template <typename Fn>
    void forEachTouching(const b2AABB& box, Fn&& fn) const;

    // Whether the cheap reject is on (the plain loop offers every target to every attacker).
    bool rejects() const { return reject_; }
    // Picks the targets whose boxes touch an attacker's reach (a box holding its attack box);
    // false when there are none. Only with the cheap reject.
    bool selectNear(const b2AABB& reach) const {
        if (words_ != 1) return selectGrid(reach);
        // Up to 64 targets, the usual case, in registers: most attackers are nowhere near any.
        uint64_t keep = unbounded_[0];
        int x0, x1, y0, y1;
        if (cellRange(reach, x0, x1, y0, y1)) {
            uint64_t bits = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) bits |= cells_[static_cast<size_t>(y * nx_ + x)];
            for (bits &= ~keep; bits; bits &= bits - 1) {
                const int i = __builtin_ctzll(bits);
                if (b2TestOverlap(reach, bounds_[static_cast<size_t>(i)])) keep |= uint64_t{1} << i;
            }
        }
        selectedWord_ = keep;
        return keep != 0;
    }
    // forEachTouching among the targets the last selectNear picked, whose reach held `box`:
    // the same targets in the same order, without asking the grid again.
    template <typename Fn>
    void forEachSelected(const b2AABB& box, Fn&& fn) const;

private:
    friend class AttackManager;
    // The targets of one side list, then their boxes and grid.
    template <typename List>
    void build(const List& targets, bool reject) {
        targets.copyTo(items_);
        index(reject);
    }
    void index(bool reject);
    uint64_t* candidates(const b2AABB& box) const;
    bool selectGrid(const b2AABB& reach) const;
    // The grid's candidates for up to 64 targets, without the scratch words.
    uint64_t candidateWord(const b2AABB& box) const {
        uint64_t mask = unbounded_[0];
        int x0, x1, y0, y1;
        if (!cellRange(box, x0, x1, y0, y1)) return mask;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) mask |= cells_[static_cast<size_t>(y * nx_ + x)];
        return mask;
    }
    bool cellRange(const b2AABB& box, int& x0, int& x1, int& y0, int& y1) const {
        if (!hasArea_ || !b2TestOverlap(box, area_)) return false;
        x0 = cellOf(box.lowerBound.x, area_.lowerBound.x, perCellX_, nx_);
        x1 = cellOf(box.upperBound.x, area_.lowerBound.x, perCellX_, nx_);
        y0 = cellOf(box.lowerBound.y, area_.lowerBound.y, perCellY_, ny_);
        y1 = cellOf(box.upperBound.y, area_.lowerBound.y, perCellY_, ny_);
        return true;
    }
    // The cell of a coordinate, clamped to the grid without branches (boxes fall on either side
    // of it at random); NaN goes to cell 0.
    static int cellOf(float v, float origin, float perCell, int count) {
        return static_cast<int>(
            std::min(static_cast<float>(count) - 0.5f, std::max(0.f, (v - origin) * perCell)));
    }

    std::vector<Attackable*> items_;
    std::vector<b2AABB> bounds_;
    std::vector<uint8_t> bounded_;
    bool reject_ = true;
    // The grid: words_ 64-bit masks of target numbers per cell, over the union of the boxes.
    b2AABB area_{};
    bool hasArea_ = false;
    int nx_ = 0;
    int ny_ = 0;
    float cellW_ = 1.f;
    float cellH_ = 1.f;
    float perCellX_ = 1.f;
    float perCellY_ = 1.f;
    size_t words_ = 0;
    std::vector<uint64_t> cells_;
    std::vector<uint64_t> unbounded_;
    mutable std::vector<uint64_t> scratch_;
    mutable uint64_t selectedWord_ = 0;  // selectNear's pick with one word of targets
    mutable size_t hits_ = 0;

    // fn(target) for the candidates in mask whose boxes touch box, in order, until fn answers true.
    template <typename Fn>
    void visitMask(const uint64_t* mask, const b2AABB& box, Fn&& fn) const;
};

// The box of a filled collision polygon for the cheap reject, false for an empty one (which
// touches nothing). It holds the polygon with its radius, grown by the radius once more: Box2D's
// polygon test compares face-normal separations, which may report box corners up to
// radius x sqrt(2) apart as touching.
inline bool collisionBounds(const b2PolygonShape& shape, const b2Transform& transform, b2AABB& box) {
    if (shape.m_count < 1) return false;
    const b2Rot& q = transform.q;
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (int i = 0; i < shape.m_count; ++i) {
        const b2Vec2& v = shape.m_vertices[i];
        const float x = q.c * v.x - q.s * v.y;
        const float y = q.s * v.x + q.c * v.y;
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    const float grow = 2.f * shape.m_radius;
    box.lowerBound.Set(transform.p.x + minX - grow, transform.p.y + minY - grow);
    box.upperBound.Set(transform.p.x + maxX + grow, transform.p.y + maxY + grow);
    return true;
}

class AttackManager {
public:
    AttackManager();
    virtual ~AttackManager();
    AttackManager(const AttackManager&) = delete;
    AttackManager& operator=(const AttackManager&) = delete;

    void regiestAttacker(Attacker* attacker);
    void regiestAttackable(Attackable* target);
    void regiestBuffs(ShapeDelegate* pickUp);
    // Room for `count` pick-ups in the battle at once (those the battle keeps), so the first
    // drops grow nothing inside a frame.
    void reserveBuffs(size_t count);
    void regiestSingleEmitter(Attacker* emitter);
    // Inline: every bullet that dies or is cleared removes itself from both.
    void removeAttacker(Attacker* attacker) {
        if (passRunning_) return queueRemoval(attacker);
        playerAttackers_.erase(attacker);
        enemyAttackers_.erase(attacker);
    }
    void removeAttackable(Attackable* target) {
        if (passRunning_) return queueRemoval(target);
        playerTargets_.erase(target);
        enemyTargets_.erase(target);
    }
    void removeBuffs(ShapeDelegate* pickUp);
    void removeSingleEmitter(Attacker* emitter);
    // The same removals on the registry when it exists (destructors run also at exit).
    static void tryRemoveAttacker(Attacker* attacker) {
        if (SingletonT<AttackManager>::hasInstance())
            SingletonT<AttackManager>::getInstance()->removeAttacker(attacker);
    }
    static void tryRemoveAttackable(Attackable* target) {
        if (SingletonT<AttackManager>::hasInstance())
            SingletonT<AttackManager>::getInstance()->removeAttackable(target);
    }
    static void tryRemoveBuffs(ShapeDelegate* pickUp);
    static void tryRemoveSingleEmitter(Attacker* emitter);

    // Applies the queued changes; nothing while a pass runs.
    void updateList();
    // The per-frame hit pass; the time step is not used. Nothing happens while the battle is
    // frozen (its clock paused), so a paused plane is never hit.
    virtual void update(float dt);

    // The nearest hittable target node of the other side, or null; the first registered wins a tie.
    // The search starts from the attacker's position in its parent's space, or from |from|.
    eng::Node* getNearestTarget(Attacker* attacker);
    eng::Node* getNearestTarget(const Attacker* attacker, const eng::Vec2& from);
    // Bomb hit on every enemy-side target, or only on the monsters (bosses are spared).
    void clearAllEnemys();
    void clearAllMonster();
    // Recycle the damaging projectiles of a side; the argument has no effect.
    void clearEnemyBullets(bool unused);
    void clearPlayerBullets();
    // Recycle the enemy-side projectiles of one owner, each with hit particle 2.
    void clearEmitterBullets(int ownerId);
    // Stops and removes every free-standing effect emitter.
    void clearSingleEmitter();

    // The pass every frame on the director's scheduler, priority 0.
    void startLoop();
    void pauseLoop();
    bool isLoopRunning() const;
    // Clears the pass flag and empties all ten collections.
    void reset();

    bool isEmpty() const;
    bool isPassRunning() const { return passRunning_; }
    size_t getAttackerCount(AttackSide side) const;
    size_t getTargetCount(AttackSide side) const;
    size_t getBuffCount() const { return pickUps_.size(); }
    // How many attackers a hit used up in every pass so far.
    size_t getHitCount() const { return targets_.hits_; }
    size_t getSingleEmitterCount() const { return singleEmitters_.size(); }
    bool hasAttacker(const Attacker* attacker) const;
    bool hasAttackable(const Attackable* target) const;

    // The cheap reject is on by default; switching it off gives the plain double loop, which
    // finds the same hits (the benchmark and the equivalence test compare the two).
    void setCheapReject(bool on) { cheapReject_ = on; }

private:
    // The removals asked for during a pass.
    void queueRemoval(Attacker* attacker);
    void queueRemoval(Attackable* target);
    void addAttacker(Attacker* attacker);
    void addAttackable(Attackable* target);
    void bombHit(bool monstersOnly);
    template <typename List, typename Pick>
    void recycleBullets(List& from, Pick&& pick, bool withHitParticle);
    static bool battleFrozen();

    bool passRunning_ = false;
    bool cheapReject_ = true;
    // The side lists and the queues keep their slots in the members (a bomb removes thousands,
    // a pass's hits queue hundreds of removals); the others find members by address.
    RegistryList<Attacker, RegistrySlots::PlayerList> playerAttackers_;
    RegistryList<Attackable, RegistrySlots::EnemyList> enemyTargets_;
    RegistryList<Attacker, RegistrySlots::EnemyList> enemyAttackers_;
    RegistryList<Attackable, RegistrySlots::PlayerList> playerTargets_;
    RegistryList<ShapeDelegate> pickUps_;
    // With each queued removal, its slots in the side lists (player, enemy) when it was asked
    // for: the object may be gone by the end of the pass.
    struct SideSlots {
        uint32_t player;
        uint32_t enemy;
    };
    // The queues are asked only about the live object that registers or removes itself; a
    // queued removal is never read again (its object may be gone), and a queued addition is
    // alive (its removal takes it off the queue).
    RegistryList<Attacker, RegistrySlots::RemovedList> pendingAttackerRemovals_;
    std::vector<SideSlots> pendingAttackerSlots_;
    RegistryList<Attackable, RegistrySlots::RemovedList> pendingTargetRemovals_;
    std::vector<SideSlots> pendingTargetSlots_;
    RegistryList<Attacker, RegistrySlots::AddedList> pendingAttackerAdditions_;
    RegistryList<Attackable, RegistrySlots::AddedList> pendingTargetAdditions_;
    RegistryList<Attacker> singleEmitters_;

    AttackTargets targets_;
    std::vector<ShapeDelegate*> pickUpCopy_;
    std::vector<Attacker*> attackerCopy_;
    std::vector<Bullet*> bulletCopy_;
    std::vector<Attackable*> targetCopy_;
    eng::Scheduler* loopScheduler_ = nullptr;  // retained while the loop is scheduled
};

template <typename Fn>
void AttackTargets::visitMask(const uint64_t* mask, const b2AABB& box, Fn&& fn) const {
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t bits = mask[w]; bits; bits &= bits - 1) {
            const size_t i = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            if (bounded_[i] && !b2TestOverlap(box, bounds_[i])) continue;
            if (fn(items_[i])) return;
        }
    }
}

template <typename Fn>
void AttackTargets::forEachTouching(const b2AABB& box, Fn&& fn) const {
    if (!reject_) {
        for (Attackable* t : items_)
            if (fn(t)) return;
        return;
    }
    if (words_ == 1) {
        // Most attackers are nowhere near any target: settle them without the grid.
        const bool inArea = hasArea_ && b2TestOverlap(box, area_);
        const uint64_t word = inArea ? candidateWord(box) : unbounded_[0];
        visitMask(&word, box, fn);
        return;
    }
    visitMask(candidates(box), box, fn);
}

template <typename Fn>
void AttackTargets::forEachSelected(const b2AABB& box, Fn&& fn) const {
    visitMask(words_ == 1 ? &selectedWord_ : scratch_.data(), box, fn);
}

}  // namespace zelmo
