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

// The group definitions hold raw pointers to the emitter definitions beside them. Both are fixture
// members, which live until after TearDown, so groups in the scene can go on reading them.
class Sandbox : public EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        the<zelmo::ShapeManager>()->initWithFile("shapes.plist");
        // The store holds the one-off effect that an enemy's death fires.
        std::vector<tools::BulletEmitterRecord> effects(1);
        // This is record 0 of the store, and foe.dieEffects refers to it by that index.
        effects[0].name = "burst";
        effects[0].life = 20;
        effects[0].waveCount = 0;
        std::vector<std::uint8_t> bytes = tools::writeEmitterFile(effects);
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        ASSERT_TRUE(the<zelmo::BulletManager>()->loadEmitters(in));

        plane = weapontest::stillGun();
        plane.aniName = "plane";
        plane.aniId = 0;
        // A negative life stands for hit points: -1000 is 1000 of them and the enemy's -50 is 50,
        // which five hits of 10 use up as 40, 30, 20, 10, 0.
        plane.life = -1000;
        // No waves: the body only takes hits, and the gun in subEmitters does the shooting.
        plane.waveCount = 0;
        gun = weapontest::stillGun();
        gun.bulletImage = "bullet_round.png";
        // An angle of 90 points down and 270 up, so this gun shoots from the player low on the
        // screen towards the enemies above.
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
        // The enemy's body names the same sound; two deaths must still give two sounds in all, not
        // four.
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
    // Drops sounds made while the layer was set up, since the test counts the sounds at the end
    // and expects just two.
    eng::AudioEngine::end();
    zelmo::AttackManager* registry = the<zelmo::AttackManager>();
    registry->startLoop();

    // The layer's own plane (and its wingmen) are player-side targets already.
    const size_t playerTargets = registry->getTargetCount(zelmo::AttackSide::Player);
    RecordingGroup* me = RecordingGroup::create(&player, true, true);
    me->setPosition(eng::Vec2(540.f, 300.f));
    layer->addChild(me, 10);
    // Both enemies stand on the player's column, x = 540. The near one takes the bullets until it
    // dies, then they pass on to the far one.
    RecordingGroup* near = RecordingGroup::create(&foe, false, true);
    near->setPosition(eng::Vec2(540.f, 1000.f));
    layer->addChild(near, 10);
    RecordingGroup* far = RecordingGroup::create(&foe, false, true);
    far->setPosition(eng::Vec2(540.f, 1500.f));
    layer->addChild(far, 10);
    // Death removes a group from the layer, which could free it; these references keep both
    // readable for the loop condition and the checks after it.
    near->retain();
    far->retain();
    EXPECT_EQ(registry->getTargetCount(zelmo::AttackSide::Enemy), 2u);
    EXPECT_EQ(registry->getTargetCount(zelmo::AttackSide::Player), playerTargets + 1);

    // Stops as soon as the far enemy leaves the layer, so its death effect is still running below;
    // 600 frames is the limit if it does not die.
    for (int f = 0; f < 600 && far->getParent(); ++f) frames(1);
    // Each hit takes the bullet's attack; five hits end each enemy.
    EXPECT_EQ(hpsOf(near), (std::vector<int>{40, 30, 20, 10, 0}));
    EXPECT_EQ(hpsOf(far), (std::vector<int>{40, 30, 20, 10, 0}));
    EXPECT_EQ(near->getParent(), nullptr);
    EXPECT_EQ(far->getParent(), nullptr);
    // Two deaths fire two effects of life 20; the first has ended by the time the second enemy
    // dies.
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
    // With nothing left to hit, the gun's shots gather on screen: about five more in 30 frames at
    // one per 6.
    frames(30);
    EXPECT_GT(pool->getInUseCount(), 0u);
    // A bullet in use but not in the batch would be lost to the pool, and one in the batch but
    // free could be handed out twice.
    EXPECT_EQ(pool->getInUseCount(), batch->getChildrenCount());
    // Takes the gun away so that no new shots come; those in flight need some frames to leave the
    // screen.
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
    // The gun turns to the plane, and its shot angle of 0 is counted from that heading, which is
    // why the bullet below is also at 90.
    facing.flags = zelmo::EmitterFlag::FacePlayer;
    facing.angle = zelmo::RangeText("0");
    facing.aniName = "turret";
    facing.aniId = 0;
    facing.emitAniId = 1;
    BulletEmitter* turret = BulletEmitter::create(&facing, nullptr, false, false, 0, false);
    turret->setBulletEnv(layer, 8);
    turret->setPosition(eng::Vec2(540.f, 1000.f));
    layer->addChild(turret, 8);
    // The first shot comes after a delay of 1 and the next 10 frames later, so two frames show
    // exactly one muzzle animation.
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
    // Depth 9 keeps this gun's bullets apart from the turret's at 8, so child 0 of its batch is
    // its own bullet.
    sniper->setBulletEnv(layer, 9);
    sniper->setPosition(eng::Vec2(100.f, 1700.f));
    layer->addChild(sniper, 9);
    frames(2);
    ASSERT_NE(sniper->getBatchNode(), nullptr);
    // The bullet starts on the plane itself, not at the gun in (100, 1700); with speed 0 it is
    // still there after two frames.
    EXPECT_EQ(sniper->getBatchNode()->getChildren().at(0)->getPosition(), eng::Vec2(540.f, 300.f));
    // Speed 0 and no limited life mean that these bullets would not leave the screen by
    // themselves, so they are called back.
    the<zelmo::BulletPoolManager>()->forceRecoverAllUsingObject();
}

}  // namespace

namespace {

// A group that writes what happens to it into one log shared by the whole scene, in order.
class LoggedGroup : public zelmo::BulletEmitterGroup {
public:
    // The log is kept as a pointer and must outlive the group; the number tells the groups apart
    // in it.
    static LoggedGroup* create(const BulletEmitterGroupM* d, bool playerSide, int number, std::vector<std::string>* log) {
        auto* g = new LoggedGroup(d, playerSide, number, log);
        g->init();
        g->autorelease();
        return g;
    }
    void onEmitterHurtBy(BulletEmitter*, int hp, int, float damage) override {
        // For example, "hurt 1 3990 10" means that group 1 fell from 4000 to 3990 by a hit of 10.
        // The damage loses its fraction.
        log_->push_back("hurt " + std::to_string(number_) + " " + std::to_string(hp) + " " +
                        std::to_string(static_cast<int>(damage)));
    }
    void onEmitterNearAttack(BulletEmitter*, const eng::Vec2& at) override {
        log_->push_back("near " + std::to_string(number_) + " " + std::to_string(static_cast<int>(at.x)) + " " +
                        std::to_string(static_cast<int>(at.y)));
    }
    bool onEmitterDie(BulletEmitter* e) override {
        // Written before the base class reacts, so anything logged during its handling comes after
        // the death.
        log_->push_back("death " + std::to_string(number_));
        return BulletEmitterGroup::onEmitterDie(e);
    }

private:
    LoggedGroup(const BulletEmitterGroupM* d, bool playerSide, int number, std::vector<std::string>* log)
        : BulletEmitterGroup(d, playerSide, true, false, false), number_(number), log_(log) {}
    int number_;
    std::vector<std::string>* log_;
};

// Both sides fire bullets, missiles and beams at each other: a player group with a gun, a
// missile gun and a beam; enemy groups with shootable bullets, missiles and an aiming beam.
class BeamSandbox : public Sandbox {
protected:
    void SetUp() override {
        Sandbox::SetUp();
        // Copies the enemy that Sandbox has set up, so it must follow that call; 4000 hit points
        // keep these groups in the fight for long.
        tough = enemy;
        tough.life = -4000;
        missile = weapontest::stillGun();
        missile.bulletKind = zelmo::BulletKind::Missile;
        missile.bulletImage = "bullet_round.png";
        // The weapons of this battle have attacks of 2, 3, 7, 10, 11 and 13, all different, so the
        // damage at the end of a log line tells which one hit.
        missile.attack = 7;
        missile.angle = zelmo::RangeText("270");
        missile.launchAngle = 180;
        missile.bulletSpeed = zelmo::RangeText("120");
        missile.waveInterval = zelmo::RangeText("20");
        beam = weapontest::stillGun();
        beam.bulletKind = zelmo::BulletKind::Laser;
        beam.bulletImage = "bullets/beam.png";
        beam.attack = 3;
        beam.angle = zelmo::RangeText("270");
        beam.waveCount = 1;
        beam.bulletSpeed = zelmo::RangeText("50");
        foeMissile = missile;
        foeMissile.attack = 11;
        foeMissile.angle = zelmo::RangeText("90");
        foeMissile.firstDelay = 90;
        foeMissile.waveInterval = zelmo::RangeText("45");
        foeMissile.bulletSpeed = zelmo::RangeText("60");
        shootable = weapontest::stillGun();
        shootable.flags = zelmo::EmitterFlag::Shootable;
        shootable.bulletImage = "bullet_big.png";
        shootable.attack = 13;
        shootable.angle = zelmo::RangeText("90");
        shootable.waveInterval = zelmo::RangeText("15");
        shootable.bulletSpeed = zelmo::RangeText("40");
        shootable.bulletLife = zelmo::RangeText("30");
        foeBeam = beam;
        foeBeam.bulletKind = zelmo::BulletKind::Laser2;
        foeBeam.attack = 2;
        foeBeam.firstDelay = 30;
        foeBeam.bulletLife = zelmo::RangeText("100");

        armed = player;
        armed.subEmitters.push_back(entry(&missile, eng::Vec2(-40.f, 0.f)));
        armed.subEmitters.push_back(entry(&beam, eng::Vec2(40.f, 0.f)));
        gunship.mainEmitter.emitter = &tough;
        gunship.mainEmitter.z = -2;
        gunship.subEmitters.push_back(entry(&shootable, eng::Vec2(0.f, -40.f)));
        gunship.subEmitters.push_back(entry(&foeMissile, eng::Vec2(30.f, -20.f)));
        beamer.mainEmitter.emitter = &tough;
        beamer.mainEmitter.z = -2;
        beamer.subEmitters.push_back(entry(&foeBeam, eng::Vec2(0.f, -30.f)));
    }
    static zelmo::BulletEmitterEntryM entry(const BulletEmitterM* d, const eng::Vec2& at) {
        zelmo::BulletEmitterEntryM e;
        // Stores the address, so the definition must outlive the groups built from it.
        e.emitter = d;
        e.offset = at;
        e.z = -1;
        return e;
    }
    // One battle of |count| frames; the log of every hurt, near miss and death in order.
    std::vector<std::string> battle(bool reject, int count, int* beamsSeen, int* missilesSeen) {
        std::vector<std::string> log;
        zelmo::AttackManager* registry = the<zelmo::AttackManager>();
        // Both runs start from an empty registry, and the reject is then the only setting that
        // differs.
        registry->reset();
        registry->setCheapReject(reject);
        auto* layer = new zelmo::GameLayer();
        EXPECT_TRUE(layer->init());
        layer->autorelease();
        scene->addChild(layer);
        layer->getPlayer()->stopAllActions();
        layer->getPlayer()->setPosition(eng::Vec2(100.f, 200.f));
        registry->startLoop();
        const struct {
            const BulletEmitterGroupM* d;
            bool player;
            eng::Vec2 at;
        } cast[] = {{&armed, true, {540.f, 300.f}},
                    {&gunship, false, {540.f, 1100.f}},
                    {&beamer, false, {700.f, 1500.f}},
                    {&gunship, false, {380.f, 1300.f}}};
        int number = 0;
        // Numbers follow the order of cast: 0 is the player group, 1 and 3 are the gunships and 2
        // is the beamer.
        for (const auto& c : cast) {
            LoggedGroup* g = LoggedGroup::create(c.d, c.player, number++, &log);
            g->setPosition(c.at);
            layer->addChild(g, 10);
        }
        for (int f = 0; f < count; ++f) {
            frames(1);
            for (eng::Node* child : layer->getChildren()) {
                if (auto* group = dynamic_cast<BulletEmitterGroup*>(child)) {
                    // Counts beams once per frame, so one beam that is out for 50 frames adds 50.
                    for (eng::Node* e : group->getChildren())
                        if (e->getChildByTag(BulletEmitter::kLaserTag)) ++*beamsSeen;
                }
            }
            *missilesSeen += static_cast<int>(the<zelmo::MissilePoolManager>()->getInUseCount());
        }
        registry->pauseLoop();
        layer->removeFromParent();
        registry->reset();
        the<zelmo::BulletPoolManager>()->forceRecoverAllUsingObject();
        the<zelmo::MissilePoolManager>()->forceRecoverAllUsingObject();
        // The groups point at the local log, so the layer is removed and a frame runs before the
        // log is returned.
        frames(1);
        return log;
    }

    BulletEmitterM tough, missile, beam, foeMissile, shootable, foeBeam;
    BulletEmitterGroupM armed, gunship, beamer;
};

TEST_F(BeamSandbox, MissilesAndBeamsOfBothSidesHitTheSameWithAndWithoutTheReject) {
    eng::AudioEngine::end();
    int beams = 0, missiles = 0, plainBeams = 0, plainMissiles = 0;
    const std::vector<std::string> fast = battle(true, 420, &beams, &missiles);
    const std::vector<std::string> plain = battle(false, 420, &plainBeams, &plainMissiles);
    EXPECT_GT(beams, 0) << "beams were out";
    EXPECT_GT(missiles, 0) << "missiles flew";
    EXPECT_EQ(beams, plainBeams);
    EXPECT_EQ(missiles, plainMissiles);
    // The sizes must match first, or the loop below could read past the end of plain.
    ASSERT_EQ(fast.size(), plain.size());
    for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], plain[i]) << "entry " << i;
    // Each kind of shot landed: the beam's 3, the missile's 7, the gun's 10 on the enemies, and
    // the enemies' shots on the plane.
    const auto landed = [&fast](const std::string& tail) {
        // The space in the tail matters: " 3" fits "hurt 1 3997 3" but not a line ending in " 13".
        // line[5] is the group's one-digit number, and '0' is left out so that only hits on
        // enemies count.
        return std::any_of(fast.begin(), fast.end(), [&tail](const std::string& line) {
            return line.rfind("hurt ", 0) == 0 && line.size() > tail.size() &&
                   line.compare(line.size() - tail.size(), tail.size(), tail) == 0 && line[5] != '0';
        });
    };
    EXPECT_TRUE(landed(" 3")) << "beam";
    EXPECT_TRUE(landed(" 7")) << "missile";
    EXPECT_TRUE(landed(" 10")) << "gun";
    // Group 0 must lose its 1000 hit points within 420 frames. Searching fast is enough, since
    // plain was just shown to be equal.
    EXPECT_NE(std::find(fast.begin(), fast.end(), "death 0"), fast.end()) << "the enemies' fire reached the plane";
}

}  // namespace
