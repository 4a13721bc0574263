// Enemies and monsters in a battle: what an enemy's stage object makes of it (hit points, kind,
// drops, charges), how it leaves, dies and shatters, and that an enemy of an old wave leaves the
// stage of the new wave alone.
#include <gtest/gtest.h>

#include "battle/DamageNumbers.h"
#include "battle/DebrisFlights.h"
#include "battle/DungeonManager.h"
#include "battle/Monster.h"
#include "battle/Scene.h"
#include "battle/support/EnemyFixture.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace enemytest {
namespace {

using zelmo::AttackSide;
using zelmo::Monster;
using Enemies = EnemyTest;

const eng::Vec2 kAbovePlane(540.f, 1400.f);

// Counts the labels directly under the node. Damage numbers are added to the layer as labels, so
// on the layer this tells how many are showing.
int labelsOn(eng::Node* node) {
    int n = 0;
    for (eng::Node* child : node->getChildren()) n += dynamic_cast<eng::Label*>(child) ? 1 : 0;
    return n;
}

TEST_F(Enemies, AnUnhittableEnemyFiresAndHurtsByContactButNoBulletOrBombReachesIt) {
    zelmo::Player* plane = enemyBattle();
    ASSERT_NE(plane, nullptr);
    // Kind -1 registers the enemy as an attacker but not as something that can be attacked, which
    // is why its shots and its body hurt while nothing hurts it.
    Monster* e = spawn({{.kind = -1}}, 0, kAbovePlane);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(attacks()->hasAttackable(e));
    EXPECT_TRUE(attacks()->hasAttacker(e));
    step(25);
    // The body itself counts as one attacker, so more than one means that bullets are out.
    EXPECT_GT(attacks()->getAttackerCount(AttackSide::Enemy), 1u) << "its gun fires";
    // Stands for a bomb: it goes through the enemies that can be attacked, so this one keeps its
    // full hit points.
    attacks()->clearAllEnemys();
    EXPECT_EQ(e->getMainEmitter()->getHp(), e->getMainEmitter()->getMaxHp());
    e->setPosition(plane->getPosition());
    step(2);
    EXPECT_TRUE(plane->hasDie()) << "the body's contact kills the plane";
}

TEST_F(Enemies, HitPointsTakeTheModeFactorThenTheBonusAndSubEmittersTheFactorOnly) {
    struct Case {
        int percent, bonus, main, gun;
    };
    enemyBattle();
    // The main emitter starts from 1000 points and the gun from 400. In the first case 1000 x 1.5
    // x 1.2 = 1800, while the gun takes the factor alone, 400 x 1.5 = 600. In the last a bonus of
    // -50 halves the main emitter and leaves the gun at 400.
    for (const Case c : {Case{150, 20, 1800, 600}, Case{150, 0, 1500, 600}, Case{100, -50, 500, 400}}) {
        SCOPED_TRACE(testing::Message() << c.percent << "% +" << c.bonus << "%");
        // An endless wave's percent is the factor.
        data->battleMode = 2;
        zelmo::EndlessWaveM stage;
        stage.hpPercent = c.percent;
        dungeon->curEndlessStage = &stage;
        Monster* e = spawn({{.hpBonus = c.bonus}}, 0, kAbovePlane);
        // The stage is a local of this loop, so the manager must let go of it before it is
        // destroyed. The hit points were already fixed by the spawn, so the reset doesn't change
        // them.
        dungeon->curEndlessStage = nullptr;
        data->battleMode = 0;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getMainEmitter()->getMaxHp(), c.main);
        EXPECT_EQ(e->getMainEmitter()->getHp(), c.main);
        EXPECT_EQ(e->getSubEmitter(0)->getMaxHp(), c.gun);
        e->removeFromParent();
    }
}

TEST_F(Enemies, AnEnemyLeavesOnlyMoreThan256PointsBelowAndWithoutScoreExplosionOrDrop) {
    enemyBattle();
    // Two values on either side of the limit: at exactly -256 the enemy stays, at -256.5 it goes.
    for (const float y : {-256.f, -256.5f}) {
        SCOPED_TRACE(y);
        // With a drop chance of 100 a kill would be sure to leave a pick-up, so finding none shows
        // that leaving is not treated as a death.
        Monster* e = spawn({{.dropKind = 1, .dropChance = 100}}, 0, kAbovePlane);
        ASSERT_NE(e, nullptr);
        // The enemy may take itself out of the layer in the step below, and it is still read after
        // that.
        e->retain();
        step();
        e->setPosition(eng::Vec2(540.f, y));
        const int score = data->curTempScore;
        step();
        EXPECT_EQ(e->getParent() == nullptr, y < -256.f);
        EXPECT_FALSE(attacks()->hasAttacker(e) && y < -256.f);
        EXPECT_EQ(data->killCount + data->allKillCount, 0);
        EXPECT_EQ(data->curTempScore, score);
        EXPECT_TRUE(groupsMade().empty());
        EXPECT_EQ(pickups(), 0);
        // In the first case the enemy is still in the layer and would otherwise be there for the
        // second.
        e->removeFromParent();
        e->release();
    }
}

TEST_F(Enemies, AKillWhileThePlaneIsTransformedClearsTheEnemysBulletsUnlessABombKilledIt) {
    zelmo::Player* plane = enemyBattle();
    plane->setFireLevel(plane->getPlaneId(), zelmo::Player::kTransformLevel);
    ASSERT_TRUE(plane->isTransformed());
    for (const bool bomb : {false, true}) {
        SCOPED_TRACE(bomb ? "bomb" : "shot");
        // Drops bullets left from the round before, so the count taken below is this enemy's
        // alone.
        attacks()->clearEnemyBullets(false);
        Monster* e = spawn({{}}, 0, kAbovePlane);
        step(25);
        const size_t bullets = attacks()->getAttackerCount(AttackSide::Enemy) - 1;  // the body too
        ASSERT_GE(bullets, 2u);
        kill(e, bomb);
        // The dead enemy's body leaves the count either way. After a bomb its bullets fly on, so
        // exactly their number remains; after a shot none do.
        EXPECT_EQ(attacks()->getAttackerCount(AttackSide::Enemy), bomb ? bullets : 0u);
    }
}

// Each chance is either certain or ruled out, so no case depends on a random roll. A subscription
// doubles the chance: 60 becomes 120, which is past 100 and so a sure drop.
TEST_F(Enemies, DropsFollowKindChanceSubscriptionAndTheUnlockedPlanes) {
    struct Case {
        const char* what;
        int kind, chance;
        bool subscribed;
        unsigned long planes;  // unlock bits; the plane flown is 0
        int items, type, value;
    };
    // Drop kinds 3 and 4 both give a plane item, type 3. The plane flown is left out of the
    // choice: with bits 0 and 5 set only plane 5 remains, and with bit 0 alone nothing drops.
    const Case cases[] = {
        {"60 doubled to 120", 1, 60, true, 1, 1, 1, 0},
        {"100 always", 2, 100, false, 1, 1, 2, 0},
        {"kind -1 never", -1, 100, true, 1, 0, 0, 0},
        {"a plane with only the current one", 3, 100, false, 0b1, 0, 0, 0},
        {"a plane among 0 and 5", 4, 100, false, 0b100001, 1, 3, 5},
    };
    enemyBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->isSubscribe = c.subscribed;
        data->planeunclockstatus = c.planes;
        // Clears the pick-up of the case before. The loop runs over a copy, since removing a child
        // changes the layer's own list.
        for (eng::Node* child : std::vector<eng::Node*>(layer->getChildren()))
            if (dynamic_cast<zelmo::BuffItem*>(child)) child->removeFromParent();
        kill(spawn({{.dropKind = c.kind, .dropChance = c.chance}}, 0, kAbovePlane));
        ASSERT_EQ(pickups(), c.items);
        for (eng::Node* child : layer->getChildren())
            if (auto* item = dynamic_cast<zelmo::BuffItem*>(child)) {
                EXPECT_EQ(item->getType(), c.type);
                EXPECT_EQ(item->getValue(), c.value);
                // The item starts where the enemy died.
                EXPECT_EQ(item->getPosition(), kAbovePlane);
            }
    }
}

TEST_F(Enemies, ADeathCountsItsKindExplodesAndScores200) {
    enemyBattle();
    struct Case {
        int kind, kills, praise, achievement;
    };
    // Kind 6 adds to the count of all kills but not to killCount or the achievement; kinds 0 and 4
    // add to all three. The score is the same for each.
    for (const Case c : {Case{0, 1, 1, 1}, Case{6, 0, 1, 0}, Case{4, 1, 1, 1}}) {
        SCOPED_TRACE(c.kind);
        data->killCount = data->allKillCount = 0;
        const int achievement = data->accbeatenemycount;
        const int score = data->curTempScore;
        // The explosion groups are recorded as they are made, so the record has to be empty before
        // the kill for exactly one to be found.
        clearGroups();
        Monster* e = spawn({{.kind = c.kind}}, 0, kAbovePlane);
        // Gives the guns time to fire, so that there are bullets for kind 4 to take along.
        step(25);
        kill(e);
        EXPECT_EQ(e->getParent(), nullptr);
        EXPECT_EQ(data->killCount, c.kills);
        EXPECT_EQ(data->allKillCount, c.praise);
        EXPECT_EQ(data->accbeatenemycount - achievement, c.achievement);
        EXPECT_EQ(data->curTempScore - score, Monster::kKillScore);
        const std::vector<std::string> groups = groupsMade();
        ASSERT_EQ(groups.size(), 1u);
        // The explosion is one of three, and which one is not fixed, so any of the names passes.
        EXPECT_TRUE(groups[0] == "explosion1" || groups[0] == "explosion2" || groups[0] == "explosion3")
            << groups[0];
        // Kind 4 takes every enemy bullet with it.
        if (c.kind == 4) {
            EXPECT_EQ(attacks()->getAttackerCount(AttackSide::Enemy), 0u);
        }
        // The other kinds leave their bullets flying; they must not reach into the next case.
        attacks()->clearEnemyBullets(false);
    }
}

// The enemy only lends its createDeadEffect(); the pieces come from the clip passed in, which
// stands at a place of its own. The sprite pool's in-use count tells how many pieces were thrown.
TEST_F(Enemies, TheShatterThrowsThePiecesUpToTheFirstHiddenOneAndNoneOfASinglePiece) {
    enemyBattle();
    Monster* e = spawn({{}}, 0, kAbovePlane);
    struct Case {
        const char* clip;
        size_t sprites;
    };
    // The count is not reset between the cases. The clips giving none come first, so the 3 at the
    // end belong to the last clip alone.
    for (const Case c : {Case{"onepiece", 0}, Case{"hiddenfirst", 0}, Case{"enemy", 3}}) {
        SCOPED_TRACE(c.clip);
        AniPlayer* clip = AniPlayer::create(c.clip, 0);
        ASSERT_NE(clip, nullptr);
        clip->setPosition(100.f, 200.f);
        e->createDeadEffect(clip);
        EXPECT_EQ(sprites()->getInUseCount(), c.sprites);
    }
    // The pieces of "enemy" hang under the layer one z below the enemy, as their pieces look.
    std::vector<eng::Sprite*> debris;
    for (eng::Node* child : layer->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child); s && s->getLocalZOrder() == 2 && s->isVisible())
            debris.push_back(s);
    ASSERT_EQ(debris.size(), 3u);
    EXPECT_EQ(debris[0]->getTextureRect(), eng::Rect(0, 0, 40, 30));
    EXPECT_TRUE(debris[0]->isFlippedX());
    EXPECT_FALSE(debris[1]->isFlippedX());
    EXPECT_EQ(debris[2]->getTextureRect(), eng::Rect(80, 0, 40, 30));
    EXPECT_FLOAT_EQ(debris[0]->getRotation(), 30.f);
    EXPECT_EQ(debris[0]->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    // The clip's origin (its anchor at (100, 200), its box 100 x 80) plus the piece's place.
    EXPECT_EQ(debris[0]->getPosition(), eng::Vec2(100.f - 50.f - 40.f, 200.f - 40.f + 10.f));
    step(3);
    EXPECT_LT(debris[0]->getPositionX(), 10.f) << "a piece left of the origin flies left";
    EXPECT_LT(debris[1]->getPositionY(), 140.f) << "a piece below flies down";
    // Long enough for the flights to end, after which the sprites are returned.
    step(100);
    EXPECT_EQ(sprites()->getInUseCount(), 0u) << "every piece went back to the pool";
    // The battle readied the pieces' flights; a shatter runs kept ones again.
    zelmo::DebrisFlights* flights = SingletonT<zelmo::DebrisFlights>::getInstance();
    const size_t kept = flights->getKeptCount();
    EXPECT_GE(kept, 3u);
    EXPECT_EQ(flights->getFlyingCount(), 0u);
    AniPlayer* clip = AniPlayer::create("enemy", 0);
    ASSERT_NE(clip, nullptr);
    e->createDeadEffect(clip);
    EXPECT_EQ(flights->getFlyingCount(), 3u);
    // The kept count includes the flights in the air. It stays the same during the second shatter,
    // so the three flights were taken from those already there.
    EXPECT_EQ(flights->getKeptCount(), kept);
    step(100);
    EXPECT_EQ(flights->getFlyingCount(), 0u);
    EXPECT_EQ(sprites()->getInUseCount(), 0u);
}

// Follows two labels through four numbers. A label is taken again only after it has risen and left
// the layer, and it must then carry nothing over from its last use: not the text, the scale, the
// opacity or the height.
TEST_F(Enemies, ADamageNumberIsUsedAgainOnceItHasRisenAndLooksLikeANewOne) {
    enemyBattle();
    Monster* m = spawn({{}}, 0, kAbovePlane);
    // The shot is placed on the main emitter, so that it strikes the monster there. Each hit shows
    // one number.
    const auto hit = [m] {
        planetest::Shot shot(m->getMainEmitter()->getWorldPos());
        shot.hit(m);
    };
    // Labels are added behind those already in the child list, so the last one found is the number
    // shown most recently.
    const auto newest = [this] {
        eng::Label* last = nullptr;
        for (eng::Node* child : layer->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(child)) last = l;
        return last;
    };
    zelmo::DamageNumbers& numbers = layer->getDamageNumbers();
    hit();
    eng::Label* first = newest();
    ASSERT_NE(first, nullptr);
    step(5);
    // The number fades and rises from its first steps on, so after 5 it is still showing but
    // already changed.
    EXPECT_LT(first->getOpacity(), 255);
    EXPECT_GT(first->getPositionY(), kAbovePlane.y);
    hit();
    eng::Label* second = newest();
    EXPECT_NE(second, first) << "a rising number is not taken";
    step(30);
    EXPECT_EQ(labelsOn(layer), 0);
    // A boss's number is scaled; the next one taken is the oldest, as a fresh label would be.
    numbers.show(layer, eng::Vec2(10.f, 20.f), 1234.9f, 1.5f, 6);
    EXPECT_EQ(newest(), first);
    // The fraction is cut off, not rounded: 1234.9 would otherwise read 1235.
    EXPECT_EQ(first->getString(), "1234");
    EXPECT_EQ(first->getScale(), 1.5f);
    hit();
    // The first label is busy with the scaled number, so the second is taken, and it shows the
    // plain scale of 1 again.
    EXPECT_EQ(newest(), second);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(second->getScale(), 1.f);
    EXPECT_EQ(second->getPosition(), m->getPosition());
    EXPECT_EQ(second->getLocalZOrder(), Monster::kDamageZ);
    step(6);
    EXPECT_GT(second->getPositionY(), m->getPositionY()) << "it rises again";
    step(30);
    EXPECT_EQ(labelsOn(layer), 0);
    // Four numbers were shown, but never more than two at once, so two labels were enough.
    EXPECT_EQ(numbers.size(), 2u);
}

// Three rounds: without the flag a hit shows only its damage number, in mode 1 each hit starts one
// charge, and in mode 2 the first hit starts a charge that repeats. The repeat is scheduled with
// the director, not with the monster, so it has to be stopped when the monster leaves.
TEST_F(Enemies, AChargeFlagMakesAHitJumpAtThePlaneOnceOrForEverOnTheDirectorsScheduler) {
    enemyBattle();
    eng::Scheduler* director = eng::Director::getInstance()->getScheduler();
    const auto hit = [](Monster* m) {
        planetest::Shot shot(m->getMainEmitter()->getWorldPos());
        shot.hit(m);
    };
    {
        SCOPED_TRACE("no flag: only the damage number");
        Monster* m = spawn({{.impactRow = 0, .chargeMode = 1}}, 0, kAbovePlane);
        // Taken before the hit, so that the check is for one more label whatever the layer already
        // shows.
        const int labels = labelsOn(layer);
        hit(m);
        EXPECT_FALSE(m->getImpactBehavior()->isBusy());
        EXPECT_EQ(m->getNumberOfRunningActions(), 0);
        EXPECT_EQ(labelsOn(layer), labels + 1);
        step(30);
        EXPECT_EQ(labelsOn(layer), labels) << "the number fades and goes";
        m->removeFromParent();
    }
    // Stays set for both mode rounds and is cleared again at the end of the test.
    data->chargeFlags[0] = 1;
    {
        SCOPED_TRACE("mode 1");
        Monster* m = spawn({{.impactRow = 0, .chargeMode = 1}}, 0, kAbovePlane);
        hit(m);
        EXPECT_TRUE(m->getImpactBehavior()->isBusy());
        step(30);  // half way through the 0.5 s jump, between the start and the plane
        EXPECT_LT(m->getPositionY(), kAbovePlane.y - 100.f);
        const eng::Vec2 halfWay = m->getPosition();
        step(25);  // the 0.3 s return
        EXPECT_FALSE(m->getImpactBehavior()->isBusy());
        EXPECT_EQ(m->getPosition(), kAbovePlane);
        hit(m);
        EXPECT_TRUE(m->getImpactBehavior()->isBusy()) << "a later hit charges again";
        // A mode 1 charge leaves no repeat behind, even after its second run.
        EXPECT_FALSE(director->isScheduled(zelmo::ImpactBehavior::kRepeatKey, m->getImpactBehavior()));
        step(30);
        // Both runs are read after the same 30 steps, so equal places mean that the second starts
        // from the beginning and follows the same path.
        EXPECT_EQ(m->getPosition(), halfWay) << "the kept charge runs again the same way";
        step(25);
        EXPECT_EQ(m->getPosition(), kAbovePlane);
        EXPECT_FALSE(m->getImpactBehavior()->isBusy());
        m->removeFromParent();
    }
    {
        SCOPED_TRACE("mode 2");
        Monster* m = spawn({{.impactRow = 0, .chargeMode = 2}}, 0, kAbovePlane);
        const zelmo::ImpactBehavior* charge = m->getImpactBehavior();
        hit(m);
        EXPECT_TRUE(director->isScheduled(zelmo::ImpactBehavior::kRepeatKey, charge));
        step(60);
        // After 1 s the jump and return are over and no action runs, but the behaviour stays busy
        // because its repeat is pending.
        EXPECT_TRUE(charge->isBusy());
        EXPECT_EQ(m->getNumberOfRunningActions(), 0);
        // 60 + 61 = 121 steps, one past the 2 s at which the next charge starts.
        step(61);  // the 2 s repeat
        EXPECT_EQ(m->getNumberOfRunningActions(), 1);
        m->removeFromParent();
        step();
        EXPECT_FALSE(director->isScheduled(zelmo::ImpactBehavior::kRepeatKey, charge))
            << "stops with the monster";
    }
    data->chargeFlags[0] = 0;
}

TEST_F(Enemies, PauseEnemyAndResumeEnemyPauseAndResumeTheGunsOnTheNextTick) {
    enemyBattle();
    Monster* e = spawn({{}}, 0, kAbovePlane);
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("PauseEnemy");
    // The dispatch only posts the request. Code that pauses the enemies can't rely on the guns
    // being still before the next tick.
    EXPECT_FALSE(gunsPaused(e)) << "posted, not at once";
    step();
    EXPECT_TRUE(gunsPaused(e));
    events->dispatchCustomEvent("ResumeEnemy");
    step();
    EXPECT_FALSE(gunsPaused(e));
    // Keeps the enemy alive outside the layer, so its guns can still be asked about after the
    // event.
    e->retain();
    e->removeFromParent();
    events->dispatchCustomEvent("PauseEnemy");
    step();
    EXPECT_FALSE(gunsPaused(e)) << "no listener once it left";
    e->release();
}

// Both waves use the same layout, so the old enemy's object number, 2, also exists in the new
// stage. If a death were reported to the current stage by number alone, it would unlock the wrong
// enemy.
TEST_F(Enemies, AnEnemyOfAnOldWaveDyingAfterTheWaveChangedLeavesTheNewStageAlone) {
    const std::vector<std::vector<int>> wave = {lockObject(19000), enemyObject({.lock = 0}),
                                                enemyObject({.x = 700, .lock = 0})};
    writeSceneList({{}, wave, wave});
    enemyBattle();
    zelmo::ScriptRunner* runner = SingletonT<zelmo::ScriptRunner>::getInstance();
    layer->replaceScene(1);
    runner->pauseLoop();
    step();
    zelmo::Scene* first = layer->getScene();
    ASSERT_TRUE(first->isLocked());
    // The tag of an enemy is its object number in the wave. Object 0 is the lock, so the enemies
    // are 1 and 2.
    auto* one = dynamic_cast<Monster*>(layer->getChildByTag(1));
    auto* two = dynamic_cast<Monster*>(layer->getChildByTag(2));
    ASSERT_TRUE(one && two);
    kill(one);
    EXPECT_EQ(first->getLockedEnemies(), std::vector<int>{2}) << "its own stage hears of it";
    // This enemy is carried over the change of wave and is used up to the end of the test.
    two->retain();
    layer->replaceScene(2);
    runner->pauseLoop();
    step();
    zelmo::Scene* second = layer->getScene();
    // The new stage waits for both of its own enemies. The same list must be found after the old
    // enemy dies.
    ASSERT_EQ(second->getLockedEnemies(), (std::vector<int>{1, 2}));
    kill(two);
    EXPECT_EQ(second->getLockedEnemies(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(second->isLocked());
    // Bit 64 marks an object as dead, as the message says. It is read for object 2 of scene 2, the
    // new wave's namesake of the enemy just killed.
    EXPECT_EQ(SceneDataManager::getInstance()->getObjectBaseInfo(2, 2) & 64, 0)
        << "the new object 2 is not dead";
    two->release();
}

TEST_F(Enemies, AnEnemyOfAnOldWaveFiresByItsOwnObjectNotByTheNewWaves) {
    // Object 1 of the second wave never fires; the first wave's object 1 always does.
    writeSceneList(
        {{}, {lockObject(19000), enemyObject({})}, {lockObject(19000), enemyObject({.fireChance = 0})}});
    enemyBattle();
    zelmo::ScriptRunner* runner = SingletonT<zelmo::ScriptRunner>::getInstance();
    layer->replaceScene(1);
    runner->pauseLoop();
    step();
    auto* old = dynamic_cast<Monster*>(layer->getChildByTag(1));
    ASSERT_NE(old, nullptr);
    // The old enemy has to outlast the change of wave, as it is the one whose guns are watched.
    old->retain();
    layer->replaceScene(2);
    runner->pauseLoop();
    step();
    // Takes out the new wave's enemies, so that a growing attacker count can come only from the
    // old one. The copy is needed because removal changes the child list.
    for (eng::Node* child : std::vector<eng::Node*>(layer->getChildren().begin(), layer->getChildren().end()))
        if (child != old && dynamic_cast<Monster*>(child)) child->removeFromParent();
    // Puts it back above the plane, well inside the screen, so that it doesn't leave during the
    // steps that follow.
    old->setPosition(kAbovePlane);
    step();
    // Counted after a step in the new place; the 2 s after it must add to this number.
    const size_t before = attacks()->getAttackerCount(AttackSide::Enemy);
    step(120);
    EXPECT_GT(attacks()->getAttackerCount(AttackSide::Enemy), before) << "its guns go on firing";
    old->release();
}

}  // namespace
}  // namespace enemytest
