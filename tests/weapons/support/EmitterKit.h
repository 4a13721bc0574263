#pragma once
// Emitter definitions built in code, the pools' factories and a node that takes the bullets,
// for the emitter and group tests.
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroup.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/Missile.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/support/WeaponsFixture.h"

namespace weapontest {

// A gun that fires one still bullet of no limited life per shot, every 10 frames, for ever.
inline zelmo::BulletEmitterM stillGun() {
    zelmo::BulletEmitterM d;
    d.name = "gun";
    d.life = 0;
    d.firstDelay = 1;
    d.attack = 1;
    d.bulletImage = "bullets/bullet_round.png";
    d.bulletCount = zelmo::RangeText("1");
    d.angle = zelmo::RangeText("90");
    d.spread = zelmo::RangeText("0");
    d.waveCount = -1;
    d.waveInterval = zelmo::RangeText("10");
    d.shotsPerWave = zelmo::RangeText("1");
    d.shotInterval = zelmo::RangeText("0");
    d.bulletLife = zelmo::RangeText("-1");
    d.bulletSpeed = zelmo::RangeText("0");
    return d;
}

// A group that records what its emitters report.
class RecordingGroup : public zelmo::BulletEmitterGroup {
public:
    static RecordingGroup* create(const zelmo::BulletEmitterGroupM* d, bool playerSide, bool isTarget = false) {
        auto* g = new RecordingGroup(d, playerSide, isTarget);
        g->init();
        g->autorelease();
        return g;
    }
    void onEmitterHurtBy(zelmo::BulletEmitter* e, int hp, int, float damage) override {
        hurts.push_back({e, hp, damage});
    }
    bool onEmitterDie(zelmo::BulletEmitter* e) override {
        deaths.push_back(e);
        return BulletEmitterGroup::onEmitterDie(e);
    }
    struct Hurt {
        zelmo::BulletEmitter* emitter;
        int hp;
        float damage;
    };
    std::vector<Hurt> hurts;
    std::vector<zelmo::BulletEmitter*> deaths;

private:
    RecordingGroup(const zelmo::BulletEmitterGroupM* d, bool playerSide, bool isTarget)
        : BulletEmitterGroup(d, playerSide, isTarget, false, false) {}
};

class EmitterTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({MORDAVEL_DATA_DIR});
        the<zelmo::BulletPoolManager>()->setFactory([] { return zelmo::Bullet::create(); });
        the<zelmo::MissilePoolManager>()->setFactory([] { return zelmo::Missile::create(); });
        bulletNode = eng::Node::create();
        scene->addChild(bulletNode);
    }
    void TearDown() override {
        WeaponsTest::TearDown();
        eng::FileUtils::getInstance()->setSearchPaths({});
    }
    // A lone emitter at the centre of the screen on the given side, shooting into bulletNode.
    zelmo::BulletEmitter* lone(const zelmo::BulletEmitterM& d, bool playerSide = true, bool showcase = false,
                               int angleOffset = 0) {
        zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(&d, nullptr, showcase, false, angleOffset, false);
        e->setIsPlayerGroup(playerSide);
        e->setBulletEnv(bulletNode, 4);
        e->setPosition(eng::Vec2(540.f, 960.f));
        scene->addChild(e);
        return e;
    }
    static int bulletsOf(const zelmo::BulletEmitter* e) {
        return e->getBatchNode() ? static_cast<int>(e->getBatchNode()->getChildrenCount()) : 0;
    }
    // The frames (1-based, counted from now) on which new bullets appeared, over n frames.
    std::vector<int> shotFrames(const zelmo::BulletEmitter* e, int n) {
        std::vector<int> at;
        int before = bulletsOf(e);
        for (int f = 1; f <= n; ++f) {
            frames(1);
            const int now = bulletsOf(e);
            for (int k = before; k < now; ++k) at.push_back(f);
            before = now;
        }
        return at;
    }

    eng::Node* bulletNode = nullptr;
};

}  // namespace weapontest
