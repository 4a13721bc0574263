// The collision registry with fake roles: queued changes, the order of a pass, where a walk
// stops, nearest targets, bomb hits, recycling, pick-ups, one commit for what a pass saves, the
// frozen battle and reset; and a warm pass that allocates nothing.
#include "weapons/AttackManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../engine/support/CountingNew.h"
#include "battle/GameLayer.h"
#include "battle/HeroParticles.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "data/DataInputStreamEx.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "support/HitScene.h"
#include "support/WeaponsFixture.h"
#include "tools/lib/BulletDataWriter.h"
#include "weapons/BulletManager.h"
#include "weapons/ParticlePoolManager.h"

namespace {

using hitscene::Hit;
using hitscene::HitLog;
using hitscene::Hull;
using hitscene::Shot;
using weapontest::the;
using zelmo::AttackManager;
using zelmo::AttackSide;

// The registry is a shared singleton that is handed raw pointers, while the tests own the objects.
// The log is a fixture member, so it outlives the shots and hulls a test body makes with its
// address.
class Registry : public weapontest::WeaponsTest {
protected:
    AttackManager* registry() { return the<AttackManager>(); }
    // Calls the registry's update directly, so a test gets exactly one pass without starting the
    // loop or stepping frames.
    void pass() { registry()->update(1.f / 60.f); }

    // The half size is used for both axes: the default 5 at x 100 covers 95 to 105.
    std::unique_ptr<Shot> shot(int id, bool player, float x, float y, float half = 5.f) {
        return std::make_unique<Shot>(id, player, b2Vec2(x, y), half, half, 0.f, &log);
    }
    std::unique_ptr<Hull> hull(int id, bool player, float x, float y, int hp, float half = 20.f) {
        return std::make_unique<Hull>(id, player, b2Vec2(x, y), half, half, 0.f, hp, &log);
    }

    // A battle layer whose plane has a live main emitter at (x, y): its guns are group 0 of
    // the bullet store, a body that never fires.
    zelmo::BulletEmitter* battleWithPlaneAt(float x, float y) {
        tools::BulletEmitterRecord body;
        body.name = "body";
        body.life = 0;
        body.waveCount = 0;
        tools::BulletGroupRecord group;
        group.name = "plane";
        group.entries.push_back({"body", 0, 0, "true", "false", "true", {}});
        // Held in the fixture because the streams below read straight from these buffers; a local
        // would be gone when this function returns.
        planeData_ = {tools::writeEmitterFile({body}), tools::writeGroupFile({group})};
        auto* store = the<zelmo::BulletManager>();
        zelmo::DataInputStreamEx e(reinterpret_cast<char*>(planeData_[0].data()),
                                   static_cast<int>(planeData_[0].size()));
        zelmo::DataInputStreamEx g(reinterpret_cast<char*>(planeData_[1].data()),
                                   static_cast<int>(planeData_[1].size()));
        // The group's entry refers to the emitter record by its name "body", so the emitters go in
        // first; if they fail, the groups are not tried.
        EXPECT_TRUE(store->loadEmitters(e) && store->loadGroups(g));
        auto* layer = new zelmo::GameLayer();
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        // No fly-in: the plane's emitter is where the test puts it.
        layer->getPlayer()->stopAllActions();
        // With the player at the origin, its own offset adds nothing to the position the main
        // emitter gets below.
        layer->getPlayer()->setPosition(eng::Vec2(0.f, 0.f));
        zelmo::BulletEmitter* main = layer->getPlayer()->getMainEmitter();
        EXPECT_NE(main, nullptr);
        // EXPECT_NE does not stop the function, so a missing emitter has to be caught before it is
        // used.
        if (!main) return nullptr;
        // Hit points above zero make the plane count as alive; the pick-up test later sets them to
        // 0 to get a dead one.
        main->setMaxHp(1000);
        main->setPosition(eng::Vec2(x, y));
        main->updateWorldPos();
        return main;
    }

    std::vector<std::vector<std::uint8_t>> planeData_;
    HitLog log;
};

// An attacker whose share of the pass is a test's own step.
class Scripted : public Shot {
public:
    Scripted(int id, bool player, std::function<void()> step)
        : Shot(id, player, b2Vec2(0.f, 0.f), 1.f, 1.f, 0.f, nullptr), step_(std::move(step)) {}
    // Replaces the shot's own walk over the targets, so the step runs in the middle of a pass,
    // exactly when this attacker's turn comes.
    void attackLogic(const zelmo::AttackTargets&) override { step_(); }

private:
    std::function<void()> step_;
};

// A real Monster by type, which a Hull is not; the monster bomb tells the two apart. It never dies
// and only counts bomb hits, so it can be bombed again and again.
class FakeMonster : public zelmo::Monster {
public:
    bool hasDie() const override { return false; }
    float getPosY() const override { return 0.f; }
    bool attackBy(zelmo::Attacker*, const b2PolygonShape&, const b2Transform&, bool bomb) override {
        bombs += bomb ? 1 : 0;
        return true;
    }
    int bombs = 0;
};

// A removal wins over an addition asked for in the same pass, whatever their order: shot 2 is
// added then removed, shot 3 removed then added, and both end outside. Shot 1 and hull 4 are only
// added, so they are in once the pass is over.
TEST_F(Registry, ChangesInsideAPassWaitForItsEndAndAnAddedThenRemovedObjectEndsRemovedEitherWay) {
    auto early = shot(1, true, 0.f, 0.f);
    auto addedThenRemoved = shot(2, true, 0.f, 0.f);
    auto removedThenAdded = shot(3, false, 0.f, 0.f);
    auto added = hull(4, false, 0.f, 0.f, 10);
    // Registered before the pass, so that its removal concerns an object the registry really
    // holds.
    registry()->regiestAttacker(removedThenAdded.get());
    std::vector<std::string> seen;
    Scripted changer(9, false, [&] {
        registry()->regiestAttacker(addedThenRemoved.get());
        registry()->removeAttacker(addedThenRemoved.get());
        registry()->removeAttacker(removedThenAdded.get());
        registry()->regiestAttacker(removedThenAdded.get());
        registry()->regiestAttackable(added.get());
        registry()->regiestAttacker(early.get());
        // These three are read while the pass still runs. Membership must look as it did before
        // the step, so shot 3 is still in and hull 4 not yet.
        seen.push_back(registry()->isPassRunning() ? "queued" : "direct");
        seen.push_back(registry()->hasAttacker(removedThenAdded.get()) ? "still there" : "gone");
        seen.push_back(registry()->hasAttackable(added.get()) ? "added" : "waiting");
    });
    registry()->regiestAttacker(&changer);
    pass();
    EXPECT_EQ(seen, (std::vector<std::string>{"queued", "still there", "waiting"}));
    EXPECT_FALSE(registry()->hasAttacker(addedThenRemoved.get()));
    EXPECT_FALSE(registry()->hasAttacker(removedThenAdded.get()));
    EXPECT_TRUE(registry()->hasAttackable(added.get()));
    EXPECT_TRUE(registry()->hasAttacker(early.get()));
    // Shot 1 alone: shot 2 was on the same side but its removal cancelled it.
    EXPECT_EQ(registry()->getAttackerCount(AttackSide::Player), 1u);

    // Twice, or removing what is not there, is harmless.
    registry()->regiestAttacker(early.get());
    // The temporary hull lives until the end of this statement, and having never been registered
    // it leaves no pointer behind.
    registry()->removeAttackable(hull(5, true, 0, 0, 1).get());
    EXPECT_EQ(registry()->getAttackerCount(AttackSide::Player), 1u);
}

TEST_F(Registry, AnObjectRemovedInAPassEndsRemovedEvenIfNewAndOneOnBothSidesLeavesBoth) {
    // A bullet that dies in a pass and is fired again from the pool in the same pass is the
    // same object removed (never registered before) and then registered.
    auto refired = shot(1, true, 0.f, 0.f);
    auto refiredTarget = hull(2, false, 0.f, 0.f, 10);
    // Registered on one side, then again after its side changed: a member of both lists.
    auto turncoat = shot(3, true, 0.f, 0.f);
    auto turncoatTarget = hull(4, true, 0.f, 0.f, 10);
    registry()->regiestAttacker(turncoat.get());
    registry()->regiestAttackable(turncoatTarget.get());
    // The side is a plain field, so the registry is not told of the change. The next registration
    // files the object under its new side while the old entry stays, which gives the one attacker
    // on each side asserted below.
    turncoat->side = false;
    turncoatTarget->side = false;
    registry()->regiestAttacker(turncoat.get());
    registry()->regiestAttackable(turncoatTarget.get());
    ASSERT_EQ(registry()->getAttackerCount(AttackSide::Player), 1u);
    ASSERT_EQ(registry()->getAttackerCount(AttackSide::Enemy), 1u);
    Scripted changer(9, false, [&] {
        // Here the removal comes first and names an object the registry does not hold. It must
        // still be remembered, or the registration after it would bring the object back at the end
        // of the pass.
        registry()->removeAttacker(refired.get());
        registry()->regiestAttacker(refired.get());
        registry()->removeAttackable(refiredTarget.get());
        registry()->regiestAttackable(refiredTarget.get());
        // One removal has to take the object out of both sides, although its side field now names
        // only the enemy; an entry left on the player side would point to an object its owner may
        // destroy.
        registry()->removeAttacker(turncoat.get());
        registry()->removeAttackable(turncoatTarget.get());
    });
    registry()->regiestAttacker(&changer);
    pass();
    EXPECT_FALSE(registry()->hasAttacker(refired.get()));
    EXPECT_FALSE(registry()->hasAttackable(refiredTarget.get()));
    EXPECT_FALSE(registry()->hasAttacker(turncoat.get()));
    EXPECT_FALSE(registry()->hasAttackable(turncoatTarget.get()));
    EXPECT_EQ(registry()->getAttackerCount(AttackSide::Player), 0u);
    EXPECT_EQ(registry()->getAttackerCount(AttackSide::Enemy), 1u);  // the changer
    EXPECT_EQ(registry()->getTargetCount(AttackSide::Player) + registry()->getTargetCount(AttackSide::Enemy),
              0u);

    // Outside a pass the same registrations hold at once, and a second removal is harmless.
    registry()->regiestAttacker(refired.get());
    EXPECT_TRUE(registry()->hasAttacker(refired.get()));
    registry()->removeAttacker(refired.get());
    registry()->removeAttacker(refired.get());
    EXPECT_FALSE(registry()->hasAttacker(refired.get()));
}

TEST_F(Registry, EnemyAttackersActFirstAndEachSideInRegistrationOrder) {
    std::vector<int> order;
    std::vector<std::unique_ptr<Scripted>> attackers;
    // Made in one order, registered in another, so address order and registration order differ.
    for (int id = 0; id < 6; ++id)
        attackers.push_back(
            std::make_unique<Scripted>(id, id % 2 == 0, [&order, id] { order.push_back(id); }));
    // Counts down in a signed int, because an unsigned index would wrap around instead of going
    // below 0.
    for (int i = 5; i >= 0; --i) registry()->regiestAttacker(attackers[static_cast<size_t>(i)].get());
    registry()->removeAttacker(attackers[3].get());
    registry()->regiestAttacker(attackers[3].get());  // back at the end of its side
    pass();
    // Registration runs 5, 4, 3, 2, 1, 0, where even ids are the player's. The enemy side is then
    // 5, 3, 1, and taking 3 out and back in makes it 5, 1, 3. The player side 4, 2, 0 follows
    // after it.
    EXPECT_EQ(order, (std::vector<int>{5, 1, 3, 4, 2, 0}));
}

TEST_F(Registry, AWalkStopsAtASurvivorGoesOnAfterAKillAndEndsWhenTheProjectileDies) {
    struct Case {
        const char* name;
        int firstHp;
        bool pierce;
        std::vector<int> hit;
    };
    // The first target's hit points decide the case: 100 outlast one hit, 5 do not. In the second
    // case the walk goes on to target 2, which has 100. In the third the shot is spent on its
    // first hit, so the kill does not help it.
    const std::vector<Case> cases = {
        {"survivor stops a piercing shot", 100, true, {1}},
        {"a kill lets a piercing shot go on", 5, true, {1, 2}},
        {"a shot that died stops", 5, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The hulls cover x 80 to 120 and 90 to 130 and the shot 100 to 110, so it touches both
        // targets, and the rules alone decide where the walk ends.
        auto first = hull(1, false, 100.f, 100.f, c.firstHp);
        auto second = hull(2, false, 110.f, 100.f, 100);
        auto bullet = shot(7, true, 105.f, 100.f);
        bullet->pierce = c.pierce;
        registry()->regiestAttackable(first.get());
        registry()->regiestAttackable(second.get());
        registry()->regiestAttacker(bullet.get());
        pass();
        std::vector<int> hit;
        for (const Hit& h : log) hit.push_back(h.target);
        EXPECT_EQ(hit, c.hit);
        // The hulls and the shot belong to this round of the loop, so their pointers must leave
        // the registry before they are destroyed, and the next case must meet only its own
        // targets.
        registry()->reset();
    }
}

TEST_F(Registry, ATargetKilledByOneAttackerTakesNoFurtherHits) {
    auto target = hull(1, false, 100.f, 100.f, 10);
    auto a = shot(2, true, 100.f, 100.f);
    auto b = shot(3, true, 100.f, 100.f);
    registry()->regiestAttackable(target.get());
    registry()->regiestAttacker(a.get());
    registry()->regiestAttacker(b.get());
    pass();
    // Both shots overlap the target, but shot 2 was registered first and its hit uses up the 10
    // hit points. Shot 3 then finds nothing to hit and must not be spent.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].attacker, 2);
    EXPECT_FALSE(b->dead);
}

TEST_F(Registry, NearestTargetIsNoneWithoutHittableTargetsAndTheFirstRegisteredOnATie) {
    struct NodeShot : eng::Node, Shot {
        NodeShot() : Shot(1, true, b2Vec2(0, 0), 1.f, 1.f, 0.f, nullptr) {}
    };
    auto* seeker = new NodeShot();
    seeker->autorelease();
    // Only the node is moved; the Shot part stays at (0, 0). Measured from there the left hull
    // would be nearer than the right one, so the last check also shows that the node's position
    // counts.
    seeker->setPosition(eng::Vec2(500.f, 500.f));
    EXPECT_EQ(registry()->getNearestTarget(seeker), nullptr);

    // The dead hull is 10 away and the own-side hull 5, nearer than the targets added later. Both
    // stay registered to the end, so the last search must pass over them too.
    auto dead = hull(1, false, 500.f, 510.f, 0);
    auto ownSide = hull(2, true, 500.f, 505.f, 10);
    registry()->regiestAttackable(dead.get());
    registry()->regiestAttackable(ownSide.get());
    EXPECT_EQ(registry()->getNearestTarget(seeker), nullptr);

    auto left = hull(3, false, 400.f, 500.f, 10);
    auto right = hull(4, false, 600.f, 500.f, 10);
    auto far = hull(5, false, 500.f, 900.f, 10);
    registry()->regiestAttackable(far.get());
    registry()->regiestAttackable(right.get());
    registry()->regiestAttackable(left.get());
    // Left and right are both 100 away and far is 400. Right was registered before left, so it
    // wins the tie, while far shows that being registered first does not beat distance.
    EXPECT_EQ(registry()->getNearestTarget(seeker), right->node);
}

TEST_F(Registry, MonsterBombSparesBossesAndTheFullBombHitsEveryEnemyTarget) {
    FakeMonster monster;
    auto boss = hull(1, false, 0.f, 0.f, 100000);
    auto plane = hull(2, true, 0.f, 0.f, 100000);
    registry()->regiestAttackable(&monster);
    registry()->regiestAttackable(boss.get());
    registry()->regiestAttackable(plane.get());
    // Reaches the monster only. The boss is an enemy target as well, but it is no Monster, and so
    // it is hit by the full bomb below alone.
    registry()->clearAllMonster();
    EXPECT_EQ(monster.bombs, 1);
    EXPECT_EQ(boss->bombHits, 0);
    registry()->clearAllEnemys();
    EXPECT_EQ(monster.bombs, 2);
    EXPECT_EQ(boss->bombHits, 1);
    EXPECT_EQ(plane->bombHits, 0);
    // Were a bomb to leave the pass marked as running, the removal below would merely be queued,
    // and the registry would keep a pointer to a monster on this test's stack.
    EXPECT_FALSE(registry()->isPassRunning());
    registry()->removeAttackable(&monster);
}

TEST_F(Registry, ClearsRecycleDamagingBulletsByOwnerWithHitParticleTwo) {
    eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR);
    zelmo::HeroParticles::initParticlesWithFile("particles/index.plist");
    auto* particles = the<zelmo::ParticlePoolManager>();
    // Blank particle systems stand in for the loaded effects, so the pool still counts uses per
    // file name without building the real ones.
    particles->setFactory([](const std::string&) { return eng::ParticleSystem::create(); });
    // Has to come before the bullets are fired: a battle starts with an empty registry, and a
    // layer made later would drop them from it.
    battleWithPlaneAt(0.f, 0.f);

    hitscene::BulletKit kit;
    // A copy of the plain gun that differs in its attack alone, so the damage is what decides
    // whether its bullets are registered.
    zelmo::BulletEmitterM decorative = kit.plain;
    decorative.attack = 0;
    auto gun = [&](const zelmo::BulletEmitterM* def, bool player) {
        zelmo::BulletEmitter* e = zelmo::BulletEmitter::create(def, nullptr, false, true, 0, false);
        e->setIsPlayerGroup(player);
        e->setProp(0, static_cast<int>(zelmo::EmitterProp::BulletLife), -1.f, {});
        scene->addChild(e);
        return e;
    };
    zelmo::BulletEmitter* enemy = gun(&kit.plain, false);
    zelmo::BulletEmitter* player = gun(&kit.plain, true);
    zelmo::BulletEmitter* nothing = gun(&decorative, false);
    // Makes a bullet by hand instead of letting the gun fire. Registration is left to the bullet
    // itself, and the owner id is set separately because the clear by owner goes by that number,
    // not by the gun.
    auto fire = [&](zelmo::BulletEmitter* from, int owner) {
        zelmo::Bullet* b = zelmo::Bullet::create();
        b->initWith(nullptr, from);
        b->setOwnerId(owner);
        b->setPosition(eng::Vec2(100.f, 200.f));
        scene->addChild(b);
        return b;
    };
    zelmo::Bullet* ownedBy7 = fire(enemy, 7);
    zelmo::Bullet* ownedBy8 = fire(enemy, 8);
    zelmo::Bullet* harmless = fire(nothing, 7);
    zelmo::Bullet* ours = fire(player, 7);
    EXPECT_EQ(harmless->getParent(), scene);  // attack 0: not even registered, never recycled

    // Three bullets carry owner 7, but only the damaging enemy one may go: the player's is on the
    // other side and the harmless one was never registered. A bullet without a parent is one that
    // was recycled.
    registry()->clearEmitterBullets(7);
    EXPECT_EQ(ownedBy7->getParent(), nullptr);
    EXPECT_FALSE(registry()->hasAttacker(ownedBy7));
    EXPECT_EQ(ownedBy8->getParent(), scene);
    EXPECT_EQ(ours->getParent(), scene);
    const auto& files = zelmo::HeroParticles::getParticles(2);
    // With no files the loop below would pass without checking anything. One recycled bullet means
    // one use of each file.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) EXPECT_EQ(particles->getInUseCount(file), 1u) << file;

    registry()->clearEnemyBullets(true);
    EXPECT_EQ(ownedBy8->getParent(), nullptr);
    EXPECT_EQ(ours->getParent(), scene);
    registry()->clearPlayerBullets();
    EXPECT_EQ(ours->getParent(), nullptr);
    EXPECT_EQ(harmless->getParent(), scene);
    EXPECT_EQ(registry()->getAttackerCount(AttackSide::Enemy), 0u);
}

TEST_F(Registry, PickUpsTouchingThePlaneAreCollectedAndMayLeaveInsideTheirCall) {
    auto near = shot(1, false, 100.f, 100.f);
    auto alsoNear = shot(2, false, 110.f, 90.f);
    auto far = shot(3, false, 400.f, 400.f);
    for (Shot* p : {near.get(), alsoNear.get(), far.get()}) {
        // The pick-up takes itself out of the registry inside its own collect call, so the walk
        // must cope with its list changing. Were the second one skipped after the first left,
        // alsoNear would stay at 0.
        p->removeOnCollect = true;
        registry()->regiestBuffs(p);
    }
    pass();  // no battle layer: a menu preview tests no pick-ups
    EXPECT_EQ(near->collected, 0);

    zelmo::BulletEmitter* main = battleWithPlaneAt(100.f, 100.f);
    // A battle starts with an empty registry.
    EXPECT_EQ(registry()->getBuffCount(), 0u);
    // Registered again, because starting the battle dropped the first registrations.
    for (Shot* p : {near.get(), alsoNear.get(), far.get()}) registry()->regiestBuffs(p);
    pass();
    EXPECT_EQ(near->collected, 1);
    EXPECT_EQ(alsoNear->collected, 1);
    EXPECT_EQ(far->collected, 0);
    EXPECT_EQ(registry()->getBuffCount(), 1u);

    // Moved onto the plane, so distance no longer explains a miss and only the plane's hit points
    // can.
    far->pos = b2Vec2(100.f, 100.f);
    main->setMaxHp(0);  // a dead plane collects nothing
    pass();
    EXPECT_EQ(far->collected, 0);
}

// A battle readies room in the registry for the pick-ups it keeps as it starts: the first ones
// dropped register, are offered to the plane and collected without growing anything.
TEST_F(Registry, PickUpsInReadiedRoomRegisterAndAreCollectedWithoutAllocating) {
    auto near = shot(1, false, 100.f, 100.f);
    auto alsoNear = shot(2, false, 110.f, 90.f);
    auto far = shot(3, false, 400.f, 400.f);
    // The battle comes before the pick-ups, since it empties the registry as it starts and readies
    // the room this test relies on.
    battleWithPlaneAt(100.f, 100.f);
    // Runs once uncounted, so that whatever a first pass sets up is not charged to the pick-ups.
    pass();
    // Building the fixture and the battle has allocated already, so only the difference from here
    // on says anything. The shots are made above for the same reason.
    const long before = counting_new::allocations.load();
    for (Shot* p : {near.get(), alsoNear.get(), far.get()}) {
        p->removeOnCollect = true;
        registry()->regiestBuffs(p);
    }
    pass();
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    EXPECT_EQ(near->collected + alsoNear->collected, 2);
    EXPECT_EQ(registry()->getBuffCount(), 1u);
}

// The commit hook captures nothing, so its count lives outside the test, which sets it back to 0
// before use.
int commitsSeen = 0;

TEST_F(Registry, WhatAPassSavesCommitsOnceAtItsEnd) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("registry_store_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The path is set before the first getInstance here, so that the counters go to the scratch
    // folder.
    eng::UserDefault::setStorePath((dir / "store.sqlite").string());
    auto* store = eng::UserDefault::getInstance();
    commitsSeen = 0;
    eng::UserDefault::setBeforeCommitHookForTesting([](int) { ++commitsSeen; });
    // Two kills' counters, each flushed as a kill does.
    int inPass = -1;
    Scripted first(1, true, [&] {
        store->setIntegerForKey("kills", 1);
        // A flush inside the pass reports success although nothing is committed yet; the commit
        // waits for the end of the pass.
        EXPECT_TRUE(store->flush());
    });
    Scripted second(2, true, [&] {
        store->setIntegerForKey("kills", 2);
        EXPECT_TRUE(store->flush());
        // The second attacker acts last on its side, so this reads the count after both flushes
        // but before the pass ends.
        inPass = commitsSeen;
    });
    registry()->regiestAttacker(&first);
    registry()->regiestAttacker(&second);
    pass();
    EXPECT_EQ(inPass, 0);
    EXPECT_EQ(commitsSeen, 1);
    registry()->reset();
    eng::UserDefault::setBeforeCommitHookForTesting(nullptr);
    // Dropping the instance and opening the store again makes the value come from the file, not
    // from memory. It must be 2, the later of the two writes.
    eng::UserDefault::destroyInstance();
    store = eng::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("kills"), 2);
    // The store is closed before its folder is deleted, and the path is set back so that later
    // tests do not write there.
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setStorePath("");
    std::filesystem::remove_all(dir);
}

TEST_F(Registry, AFrozenBattleHasNoHitPass) {
    auto plane = hull(1, true, 100.f, 100.f, 1);
    auto frozenBullet = shot(2, false, 100.f, 100.f);
    registry()->regiestAttackable(plane.get());
    registry()->regiestAttacker(frozenBullet.get());
    // This test needs the scheduled loop: frames() drives it as a running game does, while pass()
    // would call the update directly.
    registry()->startLoop();
    the<zelmo::GameManager>()->pauseAllGameAction();
    // The bullet lies on the plane from the start, so a single pass in these three frames would
    // show in the log.
    frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(registry()->isLoopRunning());  // it stays scheduled
    the<zelmo::GameManager>()->resumeAllGameAction();
    frames(1);
    // The plane has 1 hit point and the bullet has waited in place, so the first frame after the
    // thaw brings the hit, which shows that the loop had not been lost.
    EXPECT_EQ(log.size(), 1u);
    registry()->pauseLoop();
    EXPECT_FALSE(registry()->isLoopRunning());
}

TEST_F(Registry, ResetEmptiesEveryCollectionAndTheFreeStandingEmittersAreClearedOnlyWhenEmitters) {
    auto a = shot(1, true, 0.f, 0.f);
    auto b = shot(2, false, 0.f, 0.f);
    auto t = hull(3, false, 0.f, 0.f, 1);
    auto u = hull(4, true, 0.f, 0.f, 1);
    zelmo::BulletEmitter* effect = zelmo::BulletEmitter::create(nullptr, nullptr, false, true, 0, false);
    scene->addChild(effect);
    registry()->regiestSingleEmitter(effect);
    // A shot among the free-standing emitters checks that the clear tests the type before it
    // treats an entry as an emitter.
    registry()->regiestSingleEmitter(a.get());
    registry()->clearSingleEmitter();
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(registry()->getSingleEmitterCount(), 1u);  // the one that is no emitter stays

    registry()->regiestAttacker(a.get());
    registry()->regiestAttacker(b.get());
    registry()->regiestAttackable(t.get());
    registry()->regiestAttackable(u.get());
    // Shot 2 is now both an attacker and a pick-up, and shot 1 is still among the single emitters.
    // Together with a target on each side, every collection used here holds something when reset
    // is called.
    registry()->regiestBuffs(b.get());
    EXPECT_FALSE(registry()->isEmpty());
    registry()->reset();
    EXPECT_TRUE(registry()->isEmpty());
}

TEST_F(Registry, AWarmPassAndRegistrationChurnAllocateNothing) {
    HitLog sceneLog;
    hitscene::Scene hits(7, 600, 30, scene, &sceneLog);
    // Two passes go uncounted, so the containers reach their working size before the measurement.
    pass();
    pass();
    const std::vector<hitscene::LoggedBullet*>& bullets = hits.bullets();
    const long before = counting_new::allocations.load();
    for (int round = 0; round < 5; ++round) {
        pass();
        // Takes out every third bullet before any comes back, so gaps open all through the list.
        // Growth from refilling them would add up over the five rounds and show in the count.
        for (size_t i = 0; i < bullets.size(); i += 3) registry()->removeAttacker(bullets[i]);
        for (size_t i = 0; i < bullets.size(); i += 3) registry()->regiestAttacker(bullets[i]);
    }
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
}

}  // namespace
