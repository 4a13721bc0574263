#pragma once
// Fake collision roles and seeded random hit-pass scenes, shared by the registry tests, the
// equivalence test and the hit-pass benchmark. Every attacker and target has a number; hits
// are logged as (attacker, target, contact point) in the order they happen.
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/ShapeManager.h"
#include "zelmoCore/SingletonT.h"

namespace hitscene {

struct Hit {
    int attacker;
    int target;
    float x;
    float y;
    bool operator==(const Hit&) const = default;
};
using HitLog = std::vector<Hit>;

// What every fake and logged object answers to name itself in the log.
struct Named {
    virtual ~Named() = default;
    int id = 0;
};

template <typename Role>
int nameOf(Role* role);

inline void setBox(b2PolygonShape& shape, b2Transform& transform, b2Vec2 pos, float hw, float hh,
                   float angle) {
    shape.SetAsBox(hw, hh);
    transform.Set(pos, angle);
}

// An attacker with a rotated box. A shot dies on its first hit unless it pierces.
class Shot : public zelmo::Attacker, public Named {
public:
    Shot(int number, bool playerSide, b2Vec2 pos, float hw, float hh, float angle, HitLog* log)
        : side(playerSide), pos(pos), hw(hw), hh(hh), angle(angle), log(log) {
        id = number;
    }
    ~Shot() override {
        zelmo::AttackManager::tryRemoveAttacker(this);
        zelmo::AttackManager::tryRemoveBuffs(this);
    }

    bool isPlayerGroup() const override { return side; }
    int getAttack() const override { return attack; }
    bool hasNearAttacked() const override { return nearAttacked; }
    void setNearAttacked(bool on) override { nearAttacked = on; }
    bool isSpent() const override { return dead; }
    void getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) override {
        setBox(shape, transform, pos, hw, hh, angle);
    }
    void getAABB(int, b2AABB& box) override {
        box.lowerBound.Set(pos.x - hw, pos.y - hh);
        box.upperBound.Set(pos.x + hw, pos.y + hh);
    }
    void onShapeCollide() override {
        ++collected;
        if (removeOnCollect) zelmo::AttackManager::tryRemoveBuffs(this);
    }
    void onAttackedTarget(zelmo::Attackable* target, const eng::Vec2& p) override;

    bool side;
    b2Vec2 pos;
    float hw, hh, angle;
    HitLog* log;
    int attack = 10;
    bool pierce = false;
    bool dead = false;
    bool nearAttacked = false;
    bool removeOnCollect = false;
    int collected = 0;
};

// A target with a rotated body box and, optionally, a larger near box that marks attackers
// (as the plane's emitter does). It answers true for every hit, and for everything once dead.
class Hull : public zelmo::Attackable, public Named {
public:
    Hull(int number, bool playerSide, b2Vec2 pos, float hw, float hh, float angle, int hp, HitLog* log)
        : side(playerSide), pos(pos), hw(hw), hh(hh), angle(angle), hp(hp), log(log) {
        id = number;
        node = eng::Node::create();
        node->retain();
        node->setPosition(eng::Vec2(pos.x, pos.y));
    }
    ~Hull() override {
        zelmo::AttackManager::tryRemoveAttackable(this);
        node->release();
    }

    bool isPlayerGroup() const override { return side; }
    bool hasDie() const override { return hp <= 0; }
    float getPosY() const override { return pos.y; }
    bool attackBy(zelmo::Attacker* attacker, const b2PolygonShape& shape, const b2Transform& transform,
                  bool bomb) override {
        ++asked;
        if (bomb) {
            ++bombHits;
            hp -= 1000;
            return true;
        }
        if (hasDie()) return true;
        b2PolygonShape body;
        b2Transform xf;
        setBox(body, xf, pos, hw, hh, angle);
        body.m_radius = zelmo::kShapeRadius;
        b2Manifold m;
        b2CollidePolygons(&m, &shape, transform, &body, xf);
        if (m.pointCount > 0) {
            hp -= attacker->getAttack();
            attacker->onAttackedTarget(this,
                                       zelmo::contactPoint(m, transform, shape.m_radius, xf, body.m_radius));
            return true;
        }
        if (nearHalf > 0.f && !attacker->hasNearAttacked()) {
            setBox(body, xf, pos, nearHalf, nearHalf, angle);
            b2CollidePolygons(&m, &shape, transform, &body, xf);
            if (m.pointCount > 0) {
                attacker->setNearAttacked(true);
                if (log) log->push_back(Hit{nameOf(attacker), -id, 0.f, 0.f});
            }
        }
        return false;
    }
    bool getHitBounds(b2AABB& box) override {
        if (!bounded) return false;
        b2PolygonShape body;
        b2Transform xf;
        const float w = std::max(hw, nearHalf), h = std::max(hh, nearHalf);
        setBox(body, xf, pos, w, h, angle);
        body.m_radius = zelmo::kShapeRadius;
        return zelmo::collisionBounds(body, xf, box);
    }
    eng::Node* getNearestTarget(const eng::Vec2& from, float& best) override {
        const float d = std::sqrt((from.x - pos.x) * (from.x - pos.x) + (from.y - pos.y) * (from.y - pos.y));
        if (d >= best) return nullptr;
        best = d;
        return node;
    }

    bool side;
    b2Vec2 pos;
    float hw, hh, angle;
    int hp;
    HitLog* log;
    float nearHalf = 0.f;
    bool bounded = true;  // false: it cannot tell its box, so nothing may skip it
    int asked = 0;
    int bombHits = 0;
    eng::Node* node;
};

// A real bullet that logs what it hits.
class LoggedBullet : public zelmo::Bullet, public Named {
public:
    static LoggedBullet* create(int number, HitLog* log) {
        auto* b = new LoggedBullet();
        b->init();
        b->autorelease();
        b->id = number;
        b->log = log;
        return b;
    }
    void onAttackedTarget(zelmo::Attackable* target, const eng::Vec2& p) override {
        if (log) log->push_back(Hit{id, nameOf(target), p.x, p.y});
        zelmo::Bullet::onAttackedTarget(target, p);
    }
    HitLog* log = nullptr;
};

inline void Shot::onAttackedTarget(zelmo::Attackable* target, const eng::Vec2& p) {
    if (log) log->push_back(Hit{id, nameOf(target), p.x, p.y});
    if (!pierce) dead = true;
}

// The fixture's own roles are told by their exact type, without a cross cast: the log runs on
// every hit of a timed pass.
template <typename Role>
int nameOf(Role* role) {
    if (!role) return -1;
    const std::type_info& type = typeid(*role);
    if constexpr (std::is_convertible_v<Hull*, Role*>)
        if (type == typeid(Hull)) return static_cast<Hull*>(role)->id;
    if constexpr (std::is_convertible_v<LoggedBullet*, Role*>)
        if (type == typeid(LoggedBullet)) return static_cast<LoggedBullet*>(role)->id;
    if constexpr (std::is_convertible_v<Shot*, Role*>)
        if (type == typeid(Shot)) return static_cast<Shot*>(role)->id;
    const auto* named = dynamic_cast<const Named*>(role);
    return named ? named->id : -1;
}

// A bullet definition with the image "hit/box" (a 12 x 24 box unless scaled).
struct BulletKit {
    BulletKit() {
        plain.attack = 10;
        plain.bulletImage = "hit/box";
        shootable = plain;
        shootable.flags = zelmo::EmitterFlag::Shootable;
        eng::ValueMap box{
            {"type", eng::Value(0)}, {"width_half", eng::Value(6.f)}, {"height_half", eng::Value(12.f)}};
        eng::ValueMap entry{{"src", eng::Value("hit/box")}, {"shape", eng::Value(box)}};
        eng::ValueVector list{eng::Value(entry)};
        SingletonT<zelmo::ShapeManager>::getInstance()->initWithDictionary({{"shapes", eng::Value(list)}});
    }
    zelmo::BulletEmitterM plain;
    zelmo::BulletEmitterM shootable;
};

// One seeded scene: enemy hulls (groups) and shootable enemy bullets against player bullets,
// and enemy bullets against the plane's hull with a near box. Some hulls are weak, so they die
// in the middle of the pass.
class Scene {
public:
    // With `shootable`, a fifth of the bullets are shootable enemy bullets, targets themselves.
    Scene(unsigned seed, int bullets, int hulls, eng::Node* parent, HitLog* log, bool shootable = true)
        : parent_(parent) {
        std::mt19937 rng(seed);
        auto uni = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        auto chance = [&rng](int percent) {
            return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
        };
        layer_ = eng::Layer::create();
        parent->addChild(layer_);
        auto emitterFor = [this](const zelmo::BulletEmitterM* def, bool playerSide, int life) {
            zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(def, nullptr, false, true, 0, false);
            e->setIsPlayerGroup(playerSide);
            e->setProp(0, static_cast<int>(zelmo::EmitterProp::BulletLife), static_cast<float>(life), {});
            emitters_.push_back(e);
            e->retain();
            return e;
        };
        zelmo::BulletEmitter* playerGun = emitterFor(&kit_.plain, true, -1);
        zelmo::BulletEmitter* enemyGun = emitterFor(&kit_.plain, false, -1);
        zelmo::BulletEmitter* enemyShootable = emitterFor(&kit_.shootable, false, 2);
        int number = 1;
        for (int i = 0; i < hulls; ++i) {
            auto hull = std::make_unique<Hull>(number++, false, b2Vec2(uni(0.f, 1080.f), uni(900.f, 1900.f)),
                                               uni(30.f, 120.f), uni(30.f, 90.f), uni(0.f, 3.1f),
                                               chance(30) ? 10 : 100000, log);
            SingletonT<zelmo::AttackManager>::getInstance()->regiestAttackable(hull.get());
            hulls_.push_back(std::move(hull));
        }
        auto plane = std::make_unique<Hull>(number++, true, b2Vec2(540.f, 300.f), 40.f, 50.f, 0.f, 1, log);
        plane->nearHalf = 90.f;
        SingletonT<zelmo::AttackManager>::getInstance()->regiestAttackable(plane.get());
        hulls_.push_back(std::move(plane));
        for (int i = 0; i < bullets; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
            zelmo::BulletEmitter* gun = kind < 6                 ? playerGun
                                        : kind < 8 || !shootable ? enemyGun
                                                                 : enemyShootable;
            LoggedBullet* b = LoggedBullet::create(number++, log);
            b->initWith(nullptr, gun);
            const bool nearPlane = gun != playerGun && chance(50);
            b->setPosition(nearPlane ? eng::Vec2(uni(400.f, 680.f), uni(150.f, 450.f))
                                     : eng::Vec2(uni(-50.f, 1130.f), uni(-50.f, 1970.f)));
            b->setRotation(uni(0.f, 360.f));
            if (chance(30)) b->setScale(uni(0.5f, 3.f), uni(0.5f, 3.f));
            layer_->addChild(b);  // registers its roles
            bullets_.push_back(b);
        }
    }
    ~Scene() {
        layer_->removeFromParent();
        for (zelmo::BulletEmitter* e : emitters_) e->release();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::vector<LoggedBullet*>& bullets() const { return bullets_; }

private:
    BulletKit kit_;
    eng::Node* parent_;
    eng::Layer* layer_ = nullptr;
    std::vector<zelmo::BulletEmitter*> emitters_;
    std::vector<std::unique_ptr<Hull>> hulls_;
    std::vector<LoggedBullet*> bullets_;
};

}  // namespace hitscene
