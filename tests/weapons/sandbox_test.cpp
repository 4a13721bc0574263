// A small battle on the battle clock: a player group shoots two enemy groups with real pooled
// bullets through the collision pass.
#include <gtest/gtest.h>

#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "data/DataInputStreamEx.h"
#include "engine/platform/AudioEngine.h"
#include "tools/lib/BulletDataWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitterGroup.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletManager.h"
#include "weapons/ShapeManager.h"
#include "weapons/support/EmitterKit.h"
#include "zelmoCore/AniPlayer.h"

namespace {

using weapontest::EmitterTest;
using weapontest::the;
using zelmo::BulletEmitter;
using zelmo::BulletEmitterGroup;
using zelmo::BulletEmitterGroupM;
using zelmo::BulletEmitterM;

using weapontest::RecordingGroup;

// The hit points left after each hit.
std::vector<int> hpsOf(const RecordingGroup* g) {
    std::vector<int> out;
    for (const auto& h : g->hurts) out.push_back(h.hp);
    return out;
}

class Sandbox : public EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        the<zelmo::ShapeManager>()->initWithFile("shapes.plist");
        // The store holds the one-off effect that an enemy's death fires.
        std::vector<tools::BulletEmitterRecord> effects(1);
        effects[0].name = "burst";
        effects[0].life = 20;
        effects[0].waveCount = 0;
        std::vector<std::uint8_t> bytes = tools::writeEmitterFile(effects);
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        ASSERT_TRUE(the<zelmo::BulletManager>()->loadEmitters(in));

        plane = weapontest::stillGun();
        plane.aniName = "plane";
        plane.aniId = 0;
        plane.life = -1000;
        plane.waveCount = 0;
        gun = weapontest::stillGun();
        gun.bulletImage = "bullet_round.png";
        gun.angle = zelmo::RangeText("270");
        gun.bulletSpeed = zelmo::RangeText("200");
        gun.attack = 10;
        gun.waveInterval = zelmo::RangeText("6");
        enemy = weapontest::stillGun();
        enemy.aniName = "enemy";
        enemy.aniId = 0;
        enemy.life = -50;
        enemy.waveCount = 0;
        enemy.dieSound = "sounds/duangduang.mp3";

        player.mainEmitter.emitter = &plane;
        player.mainEmitter.z = -3;
        zelmo::BulletEmitterEntryM gunEntry;
        gunEntry.emitter = &gun;
        gunEntry.offset = eng::Vec2(0.f, 40.f);
        gunEntry.movable = true;
        gunEntry.z = -2;
        player.subEmitters.push_back(gunEntry);
        foe.mainEmitter.emitter = &enemy;
        foe.mainEmitter.z = -2;
        foe.dieEffects = {0};
        foe.dieSound = "sounds/duangduang.mp3";
    }

    BulletEmitterM plane, gun, enemy;
    BulletEmitterGroupM player, foe;
};

TEST_F(Sandbox, PlayerShootsTwoEnemiesThroughTheCollisionPass) {
    auto* layer = new zelmo::GameLayer();
    ASSERT_TRUE(layer->init());
    layer->autorelease();
    scene->addChild(layer);
    eng::AudioEngine::end();
    zelmo::AttackManager* registry = the<zelmo::AttackManager>();
    registry->startLoop();

    RecordingGroup* me = RecordingGroup::create(&player, true, true);
    me->setPosition(eng::Vec2(540.f, 300.f));
    layer->addChild(me, 10);
    RecordingGroup* near = RecordingGroup::create(&foe, false, true);
    near->setPosition(eng::Vec2(540.f, 1000.f));
    layer->addChild(near, 10);
    RecordingGroup* far = RecordingGroup::create(&foe, false, true);
    far->setPosition(eng::Vec2(540.f, 1500.f));
    layer->addChild(far, 10);
    near->retain();
    far->retain();
    EXPECT_EQ(registry->getTargetCount(zelmo::AttackSide::Enemy), 2u);
    EXPECT_EQ(registry->getTargetCount(zelmo::AttackSide::Player), 1u);

    for (int f = 0; f < 600 && far->getParent(); ++f) frames(1);
    // Each hit takes the bullet's attack; five hits end each enemy.
    EXPECT_EQ(hpsOf(near), (std::vector<int>{40, 30, 20, 10, 0}));
    EXPECT_EQ(hpsOf(far), (std::vector<int>{40, 30, 20, 10, 0}));
    EXPECT_EQ(near->getParent(), nullptr);
    EXPECT_EQ(far->getParent(), nullptr);
    EXPECT_EQ(registry->getSingleEmitterCount(), 1u) << "the second death's effect still runs";
    EXPECT_EQ(eng::AudioEngine::getSounds().size(), 2u) << "one death sound each";
    // Dead groups leave the registry when they go.
    near->release();
    far->release();
    frames(1);
    EXPECT_EQ(registry->getTargetCount(zelmo::AttackSide::Enemy), 0u);

    // The pools balance: every bullet taken is on screen, every other one is back.
    zelmo::BulletPoolManager* pool = the<zelmo::BulletPoolManager>();
    eng::SpriteBatchNode* batch = layer->getBulletBatchNode("", zelmo::BulletEmitterGroup::kPlayerBulletZ, false);
    frames(30);
    EXPECT_GT(pool->getInUseCount(), 0u);
    EXPECT_EQ(pool->getInUseCount(), batch->getChildrenCount());
    me->removeFromParent();
    frames(120);
    EXPECT_EQ(pool->getInUseCount(), batch->getChildrenCount());
    EXPECT_EQ(pool->getInUseCount(), 0u) << "the last bullets flew off the screen";
    registry->reset();
    EXPECT_TRUE(registry->isEmpty());
    registry->pauseLoop();
}

TEST_F(Sandbox, OnTheBattleLayerGunsFaceThePlaneFireFromItAndShowMuzzles) {
    auto* layer = new zelmo::GameLayer();
    ASSERT_TRUE(layer->init());
    layer->autorelease();
    scene->addChild(layer);
    layer->getPlayer()->stopAllActions();  // no fly-in: the plane stays where the test puts it
    layer->getPlayer()->setPosition(eng::Vec2(540.f, 300.f));

    BulletEmitterM facing = weapontest::stillGun();
    facing.flags = zelmo::EmitterFlag::FacePlayer;
    facing.angle = zelmo::RangeText("0");
    facing.aniName = "turret";
    facing.aniId = 0;
    facing.emitAniId = 1;
    BulletEmitter* turret = BulletEmitter::create(&facing, nullptr, false, false, 0, false);
    turret->setBulletEnv(layer, 8);
    turret->setPosition(eng::Vec2(540.f, 1000.f));
    layer->addChild(turret, 8);
    frames(2);
    EXPECT_EQ(turret->getRotation(), 90.f) << "the plane is straight below";
    size_t muzzles = 0;
    for (eng::Node* child : layer->getChildren())
        if (dynamic_cast<AniPlayer*>(child) && child->getLocalZOrder() == 10) ++muzzles;
    EXPECT_EQ(muzzles, 1u);
    ASSERT_NE(turret->getBatchNode(), nullptr);
    EXPECT_EQ(turret->getBatchNode(), layer->getBulletBatchNode("", 8, false));
    EXPECT_EQ(turret->getBatchNode()->getChildren().at(0)->getRotation(), 90.f);

    BulletEmitterM atPlane = weapontest::stillGun();
    atPlane.bulletKind = zelmo::BulletKind::AtPlane;
    BulletEmitter* sniper = BulletEmitter::create(&atPlane, nullptr, false, false, 0, false);
    sniper->setBulletEnv(layer, 9);
    sniper->setPosition(eng::Vec2(100.f, 1700.f));
    layer->addChild(sniper, 9);
    frames(2);
    ASSERT_NE(sniper->getBatchNode(), nullptr);
    EXPECT_EQ(sniper->getBatchNode()->getChildren().at(0)->getPosition(), eng::Vec2(540.f, 300.f));
    the<zelmo::BulletPoolManager>()->forceRecoverAllUsingObject();
}

}  // namespace
