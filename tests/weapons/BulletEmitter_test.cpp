/*
 * Checks single emitters frame by frame: when they fire, where their bullets go, what their
 * properties accept and when they end. Tests start from a plain definition, change a few fields,
 * build an emitter with lone() and step the game. shotFrames() runs a number of frames and returns
 * the frame of each new bullet, counted from 1 at that call and not from the emitter's birth. The
 * timing rule behind the expected numbers is that a wait of w frames begun during a tick ends w +
 * 1 frames later.
 */
#include "weapons/BulletEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/AttackManager.h"
#include "weapons/support/EmitterKit.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SceneDataManager.h"

namespace {

using weapontest::EmitterTest;
using weapontest::the;
using zelmo::BulletEmitter;
using zelmo::BulletEmitterM;
using zelmo::EmitterProp;
using zelmo::RangeText;

int P(EmitterProp p) {
    return static_cast<int>(p);
}

// Returns the bullets in the order of the batch node's children. An emitter without a batch node
// gives an empty list, so callers check the size or use at() before relying on an entry.
std::vector<zelmo::Bullet*> bulletsIn(const BulletEmitter* e) {
    std::vector<zelmo::Bullet*> out;
    if (!e->getBatchNode()) return out;
    for (eng::Node* n : e->getBatchNode()->getChildren()) out.push_back(dynamic_cast<zelmo::Bullet*>(n));
    return out;
}

TEST_F(EmitterTest, FiringSchedulesCountFrames) {
    struct Case {
        const char* what;
        std::function<void(BulletEmitterM&)> tweak;
        int frames;
        // One entry per bullet, not per shot, so a shot of three bullets on frame 2 is written 2,
        // 2, 2.
        std::vector<int> shots;
    };
    const Case cases[] = {
        {"waveCount 0 never fires", [](auto& d) { d.waveCount = 0; }, 40, {}},
        {"3 waves of 2 shots",
         [](auto& d) {
             // The first shot falls on frame 2. A shot interval of 5 puts the second on 8, and the
             // wave interval of 20 counts from the last shot of a wave, so the next wave starts on
             // 8 + 21 = 29. The same steps lead to 35, 56 and 62.
             d.waveCount = 3;
             d.shotsPerWave = RangeText("2");
             d.shotInterval = RangeText("5");
             d.waveInterval = RangeText("20");
         },
         120,
         {2, 8, 29, 35, 56, 62}},
        {"firstDelay 0 counts as 1",
         [](auto& d) {
             d.firstDelay = 0;
             d.waveCount = 1;
         },
         10,
         {2}},
        {"firstDelay 1", [](auto& d) { d.waveCount = 1; }, 10, {2}},
        {"firstDelay 3",
         [](auto& d) {
             // A delay of n fires on frame n + 1, here 4. A delay of 0 gives the same frame 2 as a
             // delay of 1.
             d.firstDelay = 3;
             d.waveCount = 1;
         },
         10,
         {4}},
        {"a shot of 0 bullets makes nothing and keeps the cycle",
         [](auto& d) {
             d.bulletCount = RangeText("0");
             d.waveCount = 2;
         },
         40,
         {}},
        {"a negative count makes nothing either",
         [](auto& d) {
             d.bulletCount = RangeText("-2");
             d.waveCount = 2;
         },
         40,
         {}},
        {"3 bullets a shot",
         [](auto& d) {
             d.bulletCount = RangeText("3");
             d.waveCount = 1;
         },
         10,
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletEmitterM d = weapontest::stillGun();
        c.tweak(d);
        BulletEmitter* e = lone(d);
        EXPECT_EQ(shotFrames(e, c.frames), c.shots);
        // Taken out of the scene so that it does not run along with the emitter of the next case.
        e->removeFromParent();
    }
}

TEST_F(EmitterTest, RangeIntervalsDrawEachWait) {
    // A fixed seed makes the drawn waits the same on every run with the same C library.
    std::srand(11);
    BulletEmitterM d = weapontest::stillGun();
    d.waveInterval = RangeText("20+5");
    BulletEmitter* e = lone(d);
    const std::vector<int> shots = shotFrames(e, 600);
    // Even if every gap were the longest, 25 frames, shots on 2, 27 and so on up to 577 would make
    // 24, so the limit of 20 holds for any draw.
    ASSERT_GE(shots.size(), 20u);
    std::set<int> gaps;
    for (size_t i = 1; i < shots.size(); ++i) gaps.insert(shots[i] - shots[i - 1]);
    // A wait of w frames puts the next wave w + 1 frames on: w from 15 to 24.
    EXPECT_GE(*gaps.begin(), 16);
    EXPECT_LE(*gaps.rbegin(), 25);
    // Several different gaps show that each wait is drawn anew rather than once for the emitter.
    EXPECT_GT(gaps.size(), 4u);
}

TEST_F(EmitterTest, AScriptThatSetsWaveCountToEndlessStartsTheCycle) {
    BulletEmitterM d = weapontest::stillGun();
    d.waveCount = 0;
    d.waveInterval = RangeText("20");
    BulletEmitter* e = lone(d);
    zelmo::BulletScriptGroupM g;
    zelmo::BulletScriptM rule;
    rule.conditions[0] = {0, zelmo::BulletScriptCompare::Equal, 10};
    rule.conditionCount = 1;
    rule.prop = P(EmitterProp::WaveCount);
    rule.target = -1.f;
    rule.easing = zelmo::PropEasingKind::Immediate;
    g.scripts.push_back(rule);
    // The emitter gets a pointer into this vector, so the vector has to stay alive and unchanged
    // while the frames run.
    std::vector<zelmo::BulletScriptGroupM> groups{g};
    e->setScriptEnv(1, groups.data());
    // Scripts run although nothing fires; frame 10 sets -1, the wave interval later it fires.
    EXPECT_EQ(shotFrames(e, 60), (std::vector<int>{31, 52}));
}

TEST_F(EmitterTest, AFailedFireChanceRetriesAfterOneSecond) {
    BulletEmitterM d = weapontest::stillGun();
    d.waveInterval = RangeText("10");
    BulletEmitter* e = lone(d, false);
    // The last argument is the chance in percent and the middle one turns the chance check on.
    // With that switch at 0 the chance is not looked at, as the next test shows.
    e->setOwner(0, 1, 0);
    EXPECT_TRUE(shotFrames(e, 30).empty()) << "the chance of 0 % fails at frame 2";
    e->setOwner(0, 1, 100);
    // The retry is 60 frames after frame 2; then waves go on every 11 frames.
    EXPECT_EQ(shotFrames(e, 50), (std::vector<int>{33, 44}));

    // A script that sets the wave interval replaces the pending retry instead of adding a cycle.
    e->setOwner(0, 1, 0);
    // The last shot was on 44 of the 50 frames, so the next wave, 11 frames later, falls within
    // these 20 and fails. That leaves a retry pending when the interval is changed.
    frames(20);
    e->setProp(0, P(EmitterProp::WaveInterval), 5.f, {});
    e->setOwner(0, 1, 100);
    // The new interval of 5 counts from the moment it is set: 5 + 1 = 6, then 12.
    EXPECT_EQ(shotFrames(e, 14), (std::vector<int>{6, 12}));
}

TEST_F(EmitterTest, TheOwnersFireValuesAreThoseReadWhenItWasMade) {
    // The scene loaded now holds another wave's objects: its values for object 0 do not count.
    SceneDataManager* stage = SceneDataManager::getInstance();
    ASSERT_TRUE(stage->loadFromText(R"({"objects": [[0, 0]]})", "test"));
    stage->setObjectBaseInfo(0, 30, 1);
    stage->setObjectBaseInfo(0, 33, 0);
    BulletEmitterM d = weapontest::stillGun();
    d.waveInterval = RangeText("10");
    BulletEmitter* e = lone(d, false);
    // Given directly, these values differ from the scene's. Had the emitter read the scene it
    // would stay silent, as the effect below does.
    e->setOwner(0, 0, 0);
    EXPECT_EQ(shotFrames(e, 30), (std::vector<int>{2, 13, 24})) << "switch 0 fires every wave";

    // An effect placed for object 0 reads the scene once, as it is placed.
    BulletEmitter* effect = lone(d, false);
    effect->placeEffect(bulletNode, eng::Vec2(540.f, 960.f), false, 4, 0, 0, 1.f);
    // Changed after placing, so the effect must stay silent: it goes on using the value read when
    // it was placed.
    stage->setObjectBaseInfo(0, 33, 100);
    EXPECT_TRUE(shotFrames(effect, 30).empty());
    // The scene data is a singleton, so it is emptied here to keep these objects out of later
    // tests.
    stage->clear();
}

TEST_F(EmitterTest, FansSpeedsAnglesAndLaunchOffsets) {
    BulletEmitterM d = weapontest::stillGun();
    d.bulletCount = RangeText("5");
    d.spread = RangeText("40");
    d.bulletSpeed = RangeText("100");
    d.waveCount = 1;
    BulletEmitter* player = lone(d, true);
    BulletEmitter* enemy = lone(d, false);
    frames(2);
    std::vector<float> angles;
    for (zelmo::Bullet* b : bulletsIn(player)) angles.push_back(b->getRotation());
    // The step is the spread divided by the count, 40 / 5 = 8, and the fan is centred on 90. Five
    // bullets therefore cover 32 degrees from first to last, not the full 40.
    EXPECT_EQ(angles, (std::vector<float>{74, 82, 90, 98, 106}));
    ASSERT_FALSE(bulletsIn(player).empty());
    EXPECT_NEAR(bulletsIn(player)[2]->getVelocity().length(), 10.f, 1e-4);
    // A speed of 100 moves a player's bullet 10 a frame, and an enemy's bullet gets 0.85 of that.
    EXPECT_NEAR(bulletsIn(enemy)[2]->getVelocity().length(), 8.5f, 1e-4);
    EXPECT_NEAR(bulletsIn(player)[2]->getVelocity().y, -10.f, 1e-4) << "90 degrees points down the screen";

    d.spread = RangeText("0");
    BulletEmitter* flat = lone(d, true);
    frames(2);
    for (zelmo::Bullet* b : bulletsIn(flat)) EXPECT_EQ(b->getRotation(), 90.f);

    // Angle offset 180, then a script angle of 45: 225.
    BulletEmitterM plain = weapontest::stillGun();
    BulletEmitter* turned = lone(plain, true, false, 180);
    EXPECT_EQ(turned->getRotation(), 270.f);
    // The property replaces the angle but keeps the emitter's offset: 90 + 180 = 270 before, 45 +
    // 180 = 225 after.
    turned->setProp(0, P(EmitterProp::Angle), 45.f, {});
    EXPECT_EQ(turned->getRotation(), 225.f);

    // The launch offset: along the launch angle, or along each bullet's own direction.
    BulletEmitterM launch = weapontest::stillGun();
    launch.launchDistance = 30;
    launch.launchAngle = 0;
    launch.angle = RangeText("270");
    launch.waveCount = 1;
    BulletEmitter* offset = lone(launch);
    BulletEmitterM alongBullet = launch;
    alongBullet.flags = zelmo::EmitterFlag::LaunchAlongBullet;
    BulletEmitter* along = lone(alongBullet);
    frames(2);
    // Without the flag the start point follows the launch angle of 0, 30 to the right of the
    // emitter at (540, 960), although the bullet itself flies up.
    EXPECT_EQ(bulletsIn(offset).at(0)->getPosition(), eng::Vec2(570.f, 960.f));
    const eng::Vec2 p = bulletsIn(along).at(0)->getPosition();
    EXPECT_NEAR(p.x, 540.f, 1e-3);
    EXPECT_NEAR(p.y, 990.f, 1e-3) << "270 degrees points up";
}

TEST_F(EmitterTest, AimOncePerWaveSharesOneDrawnAngle) {
    std::srand(5);
    for (bool once : {true, false}) {
        BulletEmitterM d = weapontest::stillGun();
        d.angle = RangeText("90+30");
        d.shotsPerWave = RangeText("6");
        // An interval of 1 fires every second frame, on 2, 4 and so on to 12, so the 20 frames
        // below hold all six shots.
        d.shotInterval = RangeText("1");
        d.waveCount = 1;
        if (once) d.flags = zelmo::EmitterFlag::AimOncePerWave;
        BulletEmitter* e = lone(d);
        frames(20);
        std::set<float> angles;
        for (zelmo::Bullet* b : bulletsIn(e)) angles.insert(b->getRotation());
        ASSERT_EQ(bulletsIn(e).size(), 6u);
        if (once)
            EXPECT_EQ(angles.size(), 1u);
        else
            EXPECT_GT(angles.size(), 1u);
        // The text "90+30" means 90 with up to 30 either way; the lower end of 60 can be drawn and
        // the upper end of 120 cannot.
        for (float a : angles) {
            EXPECT_GE(a, 60.f);
            EXPECT_LT(a, 120.f);
        }
        e->removeFromParent();
    }
}

TEST_F(EmitterTest, WaveSoundPlaysByItsPiecesAndAShowcaseStaysSilent) {
    struct Case {
        std::vector<std::string> pieces;
        bool showcase;
        std::vector<int> plays;  // frames on which a play starts
    };
    // The wave starts on frame 2; waits started during a tick count from the next frame, so a
    // gap of 30 frames (0.5 s) plays on frame 33.
    const Case cases[] = {
        {{"sounds/v.mp3"}, false, {2, 13}},         {{"sounds/v.mp3", "3", "30"}, false, {33, 63, 93}},
        {{"sounds/v.mp3", "1", "30"}, false, {33}}, {{"sounds/v.mp3", "2"}, false, {2, 2}},
        {{"sounds/v.mp3", "0", "30"}, false, {}},   {{"sounds/v.mp3", "3", "30"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces.size() > 1 ? c.pieces[1] : "one piece");
        // Empties the list of played sounds, so that counting from 0 is right for each case.
        eng::AudioEngine::end();
        BulletEmitterM d = weapontest::stillGun();
        d.emitSound = c.pieces;
        // A single piece plays once per wave, so two waves are needed to see it repeat. The other
        // cases get one wave, so that all their plays stem from it.
        d.waveCount = c.pieces.size() == 1 ? 2 : 1;
        BulletEmitter* e = lone(d, true, c.showcase);
        std::vector<int> plays;
        size_t before = 0;
        for (int f = 1; f <= 100; ++f) {
            frames(1);
            const size_t now = eng::AudioEngine::getSounds().size();
            // If the list grows by two in one frame, that frame is noted twice, which is how the
            // case without a gap gives 2, 2.
            for (size_t k = before; k < now; ++k) plays.push_back(f);
            before = now;
        }
        EXPECT_EQ(plays, c.plays);
        e->removeFromParent();
    }
    eng::AudioEngine::end();
}

TEST_F(EmitterTest, PausePlaneSignalsThePlaneAndClearsBullets) {
    std::vector<std::string> heard;
    eng::EventDispatcher* events = director->getEventDispatcher();
    events->addCustomEventListener("scriptPausePlane", [&](eng::EventCustom*) { heard.push_back("pause"); });
    events->addCustomEventListener("scriptResumePlane",
                                   [&](eng::EventCustom*) { heard.push_back("resume"); });
    BulletEmitterM d = weapontest::stillGun();
    BulletEmitter* e = lone(d);
    // Shots fall on frames 2, 13 and 24. Fifteen frames leave bullets to clear, and the single
    // frame run after the signals adds no new one.
    frames(15);
    ASSERT_GT(bulletsIn(e).size(), 0u);
    ASSERT_GT(the<zelmo::AttackManager>()->getAttackerCount(zelmo::AttackSide::Player), 0u);
    e->setProp(0, P(EmitterProp::PausePlane), 1.f, {});
    e->setProp(0, P(EmitterProp::PausePlane), 0.f, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
    frames(1);
    EXPECT_EQ(the<zelmo::AttackManager>()->getAttackerCount(zelmo::AttackSide::Player), 0u);
    EXPECT_TRUE(bulletsIn(e).empty());
}

TEST_F(EmitterTest, PropertiesFromTheDefinitionAndTheirWriteRules) {
    BulletEmitterM d = weapontest::stillGun();
    d.launchDistance = 12;
    d.launchAngle = 65000;
    // The top byte is the opacity, 0x80 = 128, followed by red 0x11, green 0x22 and blue 0x33.
    d.color = 0x80112233u;
    d.scaleX = 1.5f;
    d.waveCount = 0;
    BulletEmitter* e = lone(d);
    // 65000 does not fit a signed 16-bit number, so reading it back unchanged shows that it is not
    // wrapped to a negative angle.
    EXPECT_EQ(e->getProp(0, P(EmitterProp::LaunchAngle)), 65000.f);
    EXPECT_EQ(e->getProp(0, P(EmitterProp::BulletOpacity)), 128.f);
    EXPECT_EQ(e->getProp(0, P(EmitterProp::BulletRed)), 0x11);
    EXPECT_EQ(e->getProp(0, P(EmitterProp::BulletBlue)), 0x33);
    EXPECT_EQ(e->getProp(0, P(EmitterProp::BulletScaleX)), 1.5f);
    e->setProp(0, P(EmitterProp::LaunchDistance), -4.f, {});
    // Values are brought into range as they are written: a negative distance becomes 0, a fraction
    // of a shot is dropped, and a colour of 511 reads back as 255.
    EXPECT_EQ(e->getProp(0, P(EmitterProp::LaunchDistance)), 0.f);
    e->setProp(0, P(EmitterProp::ShotsPerWave), 2.9f, {});
    EXPECT_EQ(e->getProp(0, P(EmitterProp::ShotsPerWave)), 2.f);
    e->setProp(0, P(EmitterProp::BulletRed), 0x1FF, {});
    EXPECT_EQ(e->getProp(0, P(EmitterProp::BulletRed)), 255.f);
    // Writes to these numbers are ignored and reads give 0, including the one below zero.
    for (int p : {18, 19, 26, 27, 29, 30, -1}) {
        e->setProp(0, p, 7.f, {});
        EXPECT_EQ(e->getProp(0, p), 0.f) << p;
    }
    e->setProp(0, P(EmitterProp::PosY), 100.f, {});
    EXPECT_EQ(e->getPositionY(), 100.f);
    EXPECT_EQ(e->getPropVec(0, 8), eng::Vec2());
}

TEST_F(EmitterTest, AnimationPropertyPlaysTheWholeThenTheDigit) {
    BulletEmitterM d = weapontest::stillGun();
    d.aniName = "enemy";
    d.aniId = 0;
    d.waveCount = 0;
    BulletEmitter* e = lone(d);
    ASSERT_NE(e->getClip(), nullptr);
    e->setProp(0, P(EmitterProp::Animation), 3.f, {});
    EXPECT_EQ(e->getClip()->getCurrentPlayer()->getActionID(), 3);
    e->setProp(0, P(EmitterProp::Animation), 2.4f, {});
    EXPECT_EQ(e->getClip()->getCurrentPlayer()->getActionID(), 5) << "2.4: animation 2, then 4 + 1";
    // A negative value hides the clip, and a later value of 0 or more has to show it again, not
    // just change the animation.
    e->setProp(0, P(EmitterProp::Animation), -1.f, {});
    EXPECT_FALSE(e->getClip()->isVisible());
    e->setProp(0, P(EmitterProp::Animation), 1.f, {});
    EXPECT_TRUE(e->getClip()->isVisible());

    // Without a clip the property is ignored.
    const BulletEmitterM noClip = weapontest::stillGun();
    BulletEmitter* bare = lone(noClip);
    bare->setProp(0, P(EmitterProp::Animation), 2.f, {});
    EXPECT_EQ(bare->getClip(), nullptr);
}

TEST_F(EmitterTest, LifetimeEndsALoneEmitterAndInactiveStopsFiring) {
    BulletEmitterM d = weapontest::stillGun();
    d.life = 30;
    BulletEmitter* e = lone(d);
    // Removal from the scene at the end of its life would otherwise free the emitter before
    // getParent() is asked.
    e->retain();
    frames(29);
    EXPECT_TRUE(e->getParent());
    frames(1);
    EXPECT_FALSE(e->getParent());
    e->release();

    const BulletEmitterM still = weapontest::stillGun();
    BulletEmitter* gun = lone(still);
    // Stops one frame before the wave due on frame 13, so a wait that kept running would show up
    // as a new bullet.
    frames(12);
    const size_t fired = bulletsIn(gun).size();
    gun->inActive();
    frames(40);
    EXPECT_EQ(bulletsIn(gun).size(), fired);
    gun->active();
    // Activation starts the schedule afresh with the first delay, so the shot comes on the second
    // frame, as for a new emitter.
    EXPECT_EQ(shotFrames(gun, 3), (std::vector<int>{2}));
}

TEST_F(EmitterTest, TheShootingAnimationPlaysAtEveryShotAndSwitchesBack) {
    BulletEmitterM d = weapontest::stillGun();
    d.aniName = "turret";
    d.aniId = 0;
    d.shootAniId = 1;
    d.waveCount = 1;
    BulletEmitter* e = lone(d);
    frames(2);
    ASSERT_NE(e->getClip(), nullptr);
    EXPECT_EQ(e->getClip()->getCurrentPlayer()->getActionID(), 1);
    // The shooting animation lasts 6 frames; the idle one is back on the tick after it ends.
    frames(8);
    EXPECT_EQ(e->getClip()->getCurrentPlayer()->getActionID(), 0);
}

}  // namespace
