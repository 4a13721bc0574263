// The plane's guns, fire levels and transform, its pause reasons and drag, the pre-battle fire
// bonus and PlayerM's record of unlocked planes.
#include "battle/Player.h"

#include <gtest/gtest.h>

#include "battle/ParticleLinker.h"
#include "battle/PlayerM.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/ParticleDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "battle/support/PlaneFixture.h"

namespace {

using planetest::PlaneTest;
using zelmo::Player;

// Tests that wait for a body clip step one frame more than this, so that what follows the end of
// the clip has happened too.
constexpr int kBodyClipFrames = 12;

// One step per state of the transform, from level 5 and back.
TEST_F(PlaneTest, TransformStatesFromEntryToExit) {
    Player* p = battlePlane();
    p->setFireLevel(0, 5);
    // The gun group is plane * 20 + level. Plane 0 therefore shows the level itself, while plane 1
    // at level 5 uses group 25.
    ASSERT_EQ(groupOf(p), 5);
    EXPECT_EQ(data->curPowerWave, 5);

    // Entering: animation 3 once, the timer full and running, the display keeps level 5.
    p->setFireLevel(0, 19);
    EXPECT_TRUE(p->isTransformed());
    EXPECT_EQ(groupOf(p), 19);
    EXPECT_EQ(p->getLevelBeforeTransform(), 5);
    EXPECT_EQ(body(p), Player::kBodyEntering);
    // In these checks state 1 goes with the clips that play once, 3 and 7, and state 0 with those
    // that stay on, 4 and 0.
    EXPECT_EQ(bodyState(p), 1);
    EXPECT_TRUE(p->isTransformTimerRunning());
    EXPECT_FLOAT_EQ(p->getTransformTimer()->getPercentage(), 100.f);
    // Level 19 stands for the transform, so it is not shown as a fire level; the display keeps the
    // level the plane will return to.
    EXPECT_EQ(data->curPowerWave, 5);
    EXPECT_EQ(p->getTransformBackground(), nullptr);

    // Transformed: the entry's end shows the background (plane 0: action 0) and animation 4.
    step(kBodyClipFrames + 1);
    EXPECT_EQ(body(p), Player::kBodyTransformed);
    EXPECT_EQ(bodyState(p), 0);
    ASSERT_NE(p->getTransformBackground(), nullptr);
    EXPECT_EQ(p->getTransformBackground()->getCurrentPlayer()->getActionID(), 0);

    // 19 again restarts the timer without new guns.
    step(60);
    // 60 of the 300 steps are gone, so the bar has visibly dropped and the refill below can be
    // told from a bar that stood still.
    EXPECT_LT(p->getTransformTimer()->getPercentage(), 100.f);
    zelmo::BulletEmitter* guns = p->getMainEmitter();
    p->setFireLevel(0, 19);
    // The same emitter object shows that the guns were kept.
    EXPECT_EQ(p->getMainEmitter(), guns);
    EXPECT_FLOAT_EQ(p->getTransformTimer()->getPercentage(), 100.f);

    // Leaving after 5 s: animation 7 once, back on level 5's guns; then animation 0.
    step(5 * 60 + 1);
    EXPECT_FALSE(p->isTransformed());
    EXPECT_FALSE(p->isTransformTimerRunning());
    EXPECT_EQ(p->getFireLevel(), 5);
    EXPECT_EQ(groupOf(p), 5);
    EXPECT_EQ(body(p), Player::kBodyLeaving);
    EXPECT_EQ(bodyState(p), 1);
    step(kBodyClipFrames + 1);
    EXPECT_EQ(body(p), Player::kBodyNormal);
    EXPECT_EQ(bodyState(p), 0);
}

TEST_F(PlaneTest, TheSamePlaneAndLevelRebuildsNothing) {
    Player* p = battlePlane();
    p->setFireLevel(0, 5);
    zelmo::BulletEmitter* guns = p->getMainEmitter();
    // The value -1 is a marker. Finding 5 afterwards shows that the display is written even when
    // the guns are left as they are.
    data->curPowerWave = -1;
    p->setFireLevel(0, 5);
    EXPECT_EQ(p->getMainEmitter(), guns);
    EXPECT_EQ(data->curPowerWave, 5);
    // Another plane at the same level takes that plane's guns.
    p->setFireLevel(1, 5);
    EXPECT_EQ(groupOf(p), 25);
    // The record follows a change of plane at once and does not wait for a death.
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->diedPlaneId, 1);
}

TEST_F(PlaneTest, ChangingPlaneWhileTransformedReplacesTheBackground) {
    Player* p = battlePlane();
    p->setFireLevel(0, 19);
    // The background appears only when the entry clip has ended, so the wait is needed before it
    // can be marked.
    step(kBodyClipFrames + 1);
    // The old background is told apart by a mark, not its address: once freed, its memory may
    // hold the new one.
    constexpr int kOldBackground = 4801;
    ASSERT_NE(p->getTransformBackground(), nullptr);
    p->getTransformBackground()->setTag(kOldBackground);
    p->setFireLevel(1, 19);
    EXPECT_TRUE(p->isTransformed());
    // 1 * 20 + 19 = 39, plane 1's transformed guns.
    EXPECT_EQ(groupOf(p), 39);
    ASSERT_NE(p->getTransformBackground(), nullptr);
    EXPECT_NE(p->getTransformBackground()->getTag(), kOldBackground);
    EXPECT_EQ(p->getTransformBackground()->getCurrentPlayer()->getActionID(), 2);
}

TEST_F(PlaneTest, TransformLengthIsFiveSecondsPlusTheVipBonusOutsideTheHub) {
    int bonus = 0;
    // Looks for the first grade that gives a bonus, so the test does not depend on which grade
    // that is. The grade found stays set for the planes made below.
    for (int grade = 1; grade <= 10 && bonus == 0; ++grade) {
        data->vipGrade = grade;
        bonus = data->getVipBuffAddValue(VipBuff::InvincibleTime);
    }
    ASSERT_GT(bonus, 0) << "some VIP grade adds invincible time";
    // The two planes differ in the last argument: true, as in the hub, leaves the VIP bonus out,
    // and false lets it count.
    Player* hub = Player::create(0, true, 0, true, true);
    Player* hangar = Player::create(0, true, 18, true, false);
    EXPECT_EQ(hub->getSuperManTime(), 5);
    EXPECT_EQ(hangar->getSuperManTime(), 5 + bonus);
    EXPECT_EQ(groupOf(hangar), 18);

    // In battle the transform runs that long.
    Player* p = battlePlane();
    p->setFireLevel(0, 19);
    // If the bonus were 2, the plane would still be transformed after 420 steps and back to normal
    // after 422.
    step((5 + bonus) * 60);
    EXPECT_TRUE(p->isTransformed());
    step(2);
    EXPECT_FALSE(p->isTransformed());
}

TEST_F(PlaneTest, ShowcaseTakesNoBonusNoWingmenAndLeavesPlayerMAlone) {
    // Both settings would raise the level of a battle plane. The showcase plane must keep the 3 it
    // was given.
    data->freshStart = true;
    data->isSubscribe = true;
    wingmen->leftWingmanId = 0;
    // 9 is a marker that differs from the plane's own id 2, so a write to the record would be
    // noticed.
    SingletonT<PlayerM>::getInstance()->diedPlaneId = 9;
    Player* p = Player::create(2, true, 3, true, true);
    scene->addChild(p);
    step(2);
    EXPECT_EQ(groupOf(p), 43);
    EXPECT_EQ(p->getFireLevel(), 3);
    EXPECT_EQ(p->getLeftWingman(), nullptr);
    // The flag has to survive for the battle plane made later, which uses it up.
    EXPECT_TRUE(data->freshStart);
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->diedPlaneId, 9);
    // Its guns keep their own attack; a battle plane's sub-guns take the plane's power.
    EXPECT_EQ(p->getSubEmitter(0)->extraAttack, 0);
    p->pause(0);
    EXPECT_TRUE(gunsPaused(p));
}

TEST_F(PlaneTest, PauseReasonsMustAllBeLifted) {
    Player* p = battlePlane();
    ASSERT_FALSE(gunsPaused(p));
    // Each reason is held on its own, and the guns fire again only when none is left. Lifting one
    // must not undo the other.
    p->pause(0);
    p->pause(2);
    EXPECT_TRUE(gunsPaused(p));
    p->resume(0);
    EXPECT_TRUE(gunsPaused(p)) << "the death pause still holds";
    p->resume(2);
    EXPECT_FALSE(gunsPaused(p));

    // The script events reach the plane on the next tick.
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("scriptPausePlane");
    EXPECT_FALSE(p->isPausedFor(0));
    step();
    EXPECT_TRUE(p->isPausedFor(0));
    events->dispatchCustomEvent("scriptResumePlane");
    step();
    EXPECT_FALSE(p->isPausedFor(0));
    EXPECT_FALSE(gunsPaused(p));
}

TEST_F(PlaneTest, DraggingKeepsThePlaneOnTheScreen) {
    Player* p = battlePlane();
    // The argument is an offset added to the position, and each axis is then held between 0 and
    // the window's size. 5000 passes the edge from anywhere on screen, so the plane stops at 1080
    // and 1920.
    p->onMouseDraged(eng::Vec2(5000.f, 5000.f));
    EXPECT_EQ(p->getPosition(), eng::Vec2(1080.f, 1920.f));
    p->onMouseDraged(eng::Vec2(-5000.f, -5000.f));
    EXPECT_EQ(p->getPosition(), eng::Vec2(0.f, 0.f));
    p->onMouseDraged(eng::Vec2(30.f, 40.f));
    EXPECT_EQ(p->getPosition(), eng::Vec2(30.f, 40.f));
    p->setVisible(false);
    p->onMouseDraged(eng::Vec2(30.f, 40.f));
    EXPECT_EQ(p->getPosition(), eng::Vec2(30.f, 40.f)) << "a hidden plane does not follow";
}

// One row of the table: the bonuses chosen before the battle, the level limit, and the start level
// and analytics events that must follow. Subscription and video raise the level without an event.
struct BonusCase {
    const char* what;
    bool subscribed, video, x3, x5, x10;
    int limit;
    int level;
    std::vector<std::string> events;
};

class Bonus : public PlaneTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(Bonus, StartLevelAndAnalytics) {
    const BonusCase& c = GetParam();
    // The settings must be made before the plane is, because the bonus is worked out while it is
    // being created.
    data->freshStart = true;
    data->isSubscribe = c.subscribed;
    data->fireOfferTaken = c.video;
    data->setPropType(0, c.x3);
    data->setPropType(1, c.x5);
    data->setPropType(2, c.x10);
    data->planelevellimit = c.limit;
    // The counter may already hold a value, so the test compares the increase, not the total.
    const int counted = data->accUsePower3Count;
    Player* p = battlePlane();
    EXPECT_EQ(p->getFireLevel(), c.level);
    EXPECT_FALSE(p->isTransformed());
    EXPECT_TRUE(p->isFreshStart());
    // The flags for a new battle and for the video offer are used up by this plane, so a later one
    // does not get the bonus again.
    EXPECT_FALSE(data->freshStart);
    EXPECT_FALSE(data->fireOfferTaken);
    EXPECT_EQ(data->accUsePower3Count - counted, static_cast<int>(c.events.size()));
    std::vector<std::string> sent;
    // rfind with position 0 matches only at the start of the call, which picks out the power
    // events and leaves other bridge calls aside.
    for (const std::string& call : bridge->calls)
        if (call.rfind("trackEvent(power", 0) == 0) sent.push_back(call);
    std::vector<std::string> want;
    for (const std::string& e : c.events) want.push_back("trackEvent(" + e + ",default,default)");
    EXPECT_EQ(sent, want);
    // The props stay chosen.
    EXPECT_EQ(data->getPropType(2), c.x10);
}

// With everything chosen the sum is 5 for subscription and video plus 3, 5 and 10, so 23. A limit
// of 7 cuts it to 7; a limit of 30 does not bind, and 18 holds instead, one below the transform
// level 19. The events are sent even when the cap swallows the bonus.
INSTANTIATE_TEST_SUITE_P(
    Table, Bonus,
    ::testing::Values(BonusCase{"nothing", false, false, false, false, false, 30, 0, {}},
                      BonusCase{"subscription and video", true, true, false, false, false, 30, 5, {}},
                      BonusCase{"everything, limit 7", true, true, true, true, true, 7, 7,
                                {"power+3", "power+5", "power+10"}},
                      BonusCase{"everything, a raised limit stops at 18", true, true, true, true, true, 30, 18,
                                {"power+3", "power+5", "power+10"}},
                      BonusCase{"x5 alone", false, false, false, true, false, 30, 5, {"power+5"}}),
    [](const auto& info) {
        // GoogleTest allows just letters, digits and underscores in test names, so spaces, commas
        // and plus signs are replaced. The results must still differ from one another. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PlaneTest, WithoutTheNewBattleFlagTheArgumentLevelHolds) {
    data->freshStart = false;
    // The subscription would add to the level in a new battle; without the flag it must have no
    // effect.
    data->isSubscribe = true;
    Player* p = battlePlane();
    EXPECT_EQ(p->getFireLevel(), 0);
    EXPECT_FALSE(p->isFreshStart());
    EXPECT_EQ(p->getMainEmitter()->getMaxHp(), 1);
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->diedPlaneId, 0);
}

TEST_F(PlaneTest, UnlockedPlanesAscending) {
    data->planeunclockstatus.reset();
    // The ids are set out of order, so an ascending answer cannot come from the order of setting.
    for (int plane : {5, 0, 3}) data->planeunclockstatus.set(static_cast<size_t>(plane));
    EXPECT_EQ(SingletonT<PlayerM>::getInstance()->getUnLockPlane(), (std::vector<int>{0, 3, 5}));
    data->planeunclockstatus.reset();
    // With nothing unlocked the list is empty; no default plane is put in.
    EXPECT_TRUE(SingletonT<PlayerM>::getInstance()->getUnLockPlane().empty());
}


TEST_F(PlaneTest, TheTransformTimerRunsOnWhileTheBattleIsPaused) {
    Player* p = battlePlane();
    p->setFireLevel(0, 19);
    SingletonT<zelmo::GameManager>::getInstance()->pauseAllGameAction();
    step(150);
    // 150 of 300 steps leave half the bar. The tolerance of 2 percent is worth 6 steps.
    EXPECT_NEAR(p->getTransformTimer()->getPercentage(), 50.f, 2.f);
    // 150 steps would have ended the 12-frame clip many times over, so the plane is still entering
    // only because its clip stands still.
    EXPECT_EQ(body(p), Player::kBodyEntering) << "the body clip is frozen with the battle";
    // The game manager is shared, so the pause is lifted here and not left for whatever runs next.
    SingletonT<zelmo::GameManager>::getInstance()->resumeAllGameAction();
}

TEST_F(PlaneTest, LinkedParticlesFollowThePlanesGuns) {
    // The plane attaches its particles while it is being created, so definitions and links must
    // both be loaded first.
    ASSERT_TRUE(ParticleDataManager::getInstance()->initWithFile("Scene/flyer.bin"));
    ASSERT_TRUE(SingletonT<zelmo::ParticleLinker>::getInstance()->initWithFile("particles/links.plist"));
    Player* p = Player::create(3, true, 0, true, false);
    scene->addChild(p);
    for (int tag : {100, 101, 102}) EXPECT_NE(dynamic_cast<Particle*>(p->getChildByTag(tag)), nullptr) << tag;
    // Plane 2 has two links where plane 3 had three. The old ones must go first, or tag 102 would
    // stay behind and tags 100 and 101 would be used twice.
    p->setFireLevel(2, 0);
    ASSERT_NE(dynamic_cast<Particle*>(p->getChildByTag(100)), nullptr);
    // The first link of plane 3 is flyer_fire, so this name shows that the particle under tag 100
    // was replaced.
    EXPECT_EQ(dynamic_cast<Particle*>(p->getChildByTag(100))->getDefinitionName(), "hit_spark");
    EXPECT_NE(p->getChildByTag(101), nullptr);
    EXPECT_EQ(p->getChildByTag(102), nullptr) << "plane 3's third link went with its guns";
    // The fourth argument is false here, and such a plane gets no linked particles even though
    // plane 3 has links.
    Player* bare = Player::create(3, true, 0, false, false);
    EXPECT_EQ(bare->getChildByTag(100), nullptr);
}

}  // namespace
