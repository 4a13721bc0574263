/*
 * Puts a box of fixed size into the attack registry so that missiles and beams can lock on to it
 * and hit it. It registers when it enters a scene and unregisters only in its destructor, so a box
 * taken off the scene stays a target until it is freed. The hit test and the reported bounds build
 * the body from the same two helpers, so the box used for skipping matches the one that is hit.
 */
#pragma once
// A registered target of a given side: a node with an upright body box at its world origin,
// counting the hits it takes, for the missile and beam tests.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include <box2d/b2_collision.h>

#include "engine/scene/Node.h"
#include "weapons/AttackManager.h"
#include "weapons/CollisionRoles.h"
#include "zelmoCore/SingletonT.h"

namespace weapontest {

class BoxTarget : public eng::Node, public zelmo::Attackable {
public:
    static BoxTarget* create(bool playerSide, float halfWidth, float halfHeight, int hp = 1000000) {
        auto* t = new (std::nothrow) BoxTarget();
        t->init();
        t->autorelease();
        t->playerSide_ = playerSide;
        t->halfWidth_ = halfWidth;
        t->halfHeight_ = halfHeight;
        t->hp_ = hp;
        return t;
    }
    ~BoxTarget() override { zelmo::AttackManager::tryRemoveAttackable(this); }
    void onEnter() override {
        eng::Node::onEnter();
        SingletonT<zelmo::AttackManager>::getInstance()->regiestAttackable(this);
    }

    bool isPlayerGroup() const override { return playerSide_; }
    bool hasDie() const override { return dead_ || hp_ < 1; }
    float getPosY() const override { return origin().y; }
    void lockedByMissile() override { ++locks; }
    eng::Node* getNearestTarget(const eng::Vec2& from, float& best) override {
        const float d = from.distance(origin());
        // Only a strictly nearer target replaces the best so far; a tie keeps the earlier one.
        if (!(d < best)) return nullptr;
        best = d;
        return this;
    }
    bool attackBy(zelmo::Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                  bool bomb) override {
        // Bombs, a null attacker and hits after death leave the box untouched.
        if (bomb || !attacker || hasDie()) return false;
        b2PolygonShape body = bodyShape();
        b2Transform at = bodyTransform();
        b2Manifold m;
        b2CollidePolygons(&m, &shape, transform, &body, at);
        if (m.pointCount < 1) return false;
        const eng::Vec2 hit = zelmo::contactPoint(m, transform, shape.m_radius, at, body.m_radius);
        hitPoints.push_back(hit);
        // The attacker is told before the hit points drop, so a callback that asks getHp() sees
        // the value before this hit.
        attacker->onAttackedTarget(this, hit);
        hp_ -= attacker->getAttack();
        // A surviving shootable bullet answers false: the attacker's walk goes on.
        return !survivesQuietly;
    }
    bool getHitBounds(b2AABB& box) override {
        const b2PolygonShape body = bodyShape();
        return zelmo::collisionBounds(body, bodyTransform(), box);
    }

    // Makes hasDie() true while hp_ keeps its value, and does not take the box out of the
    // registry.
    void kill() { dead_ = true; }
    int getHp() const { return hp_; }
    eng::Vec2 origin() const { return convertToWorldSpace(eng::Vec2()); }

    std::vector<eng::Vec2> hitPoints;
    int locks = 0;
    bool survivesQuietly = false;

private:
    b2PolygonShape bodyShape() const {
        b2PolygonShape body = zelmo::emptyCollisionShape();
        body.SetAsBox(halfWidth_, halfHeight_);
        body.m_radius = zelmo::kShapeRadius;
        return body;
    }
    b2Transform bodyTransform() const {
        b2Transform at;
        const eng::Vec2 o = origin();
        // The angle is fixed at 0, so rotating the node does not turn the box.
        at.Set(b2Vec2(o.x, o.y), 0.f);
        return at;
    }

    bool playerSide_ = false;
    bool dead_ = false;
    float halfWidth_ = 10.f;
    float halfHeight_ = 10.f;
    int hp_ = 0;
};

}  // namespace weapontest
