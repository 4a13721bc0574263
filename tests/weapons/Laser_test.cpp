// Laser beams: how far they reach and whom they hit, the aiming beam's turn, previews, the
// scrolling texture and the quads it draws, pausing with the emitter, and head particles.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

#include "battle/HeroParticles.h"
#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletStage.h"
#include "weapons/Laser.h"
#include "weapons/ShapeManager.h"
#include "weapons/support/BoxTarget.h"
#include "weapons/support/EmitterKit.h"

namespace {

using namespace weapontest;

// SetUp makes the beam texture in this size, and the tests derive box width, wrap step and quad
// corners from it.
constexpr float kBeamWidth = 32.f;
constexpr float kBeamHeight = 64.f;

// One beam pointing straight up from an upright emitter, scrolling |tenths| / 10 a frame.
zelmo::BulletEmitterM beamGun(zelmo::BulletKind kind, const char* tenths = "100") {
    zelmo::BulletEmitterM d = stillGun();
    d.bulletKind = kind;
    d.bulletImage = "beam.png";
    // Angle 270 comes out as beam rotation 90 with its velocity along +y, as the first test
    // checks.
    d.angle = zelmo::RangeText("270");
    d.waveCount = 1;
    d.attack = 5;
    d.bulletSpeed = zelmo::RangeText(tenths);
    return d;
}

// A battle stage that only notes the particle effects asked of it.
class NotingStage : public zelmo::BulletStage {
public:
    // The stage is entered for exactly as long as the object lives, so a test keeps it as a local
    // variable across the frames whose effects it wants to see.
    explicit NotingStage(eng::Node* node) : node_(node) { enterBattle(this); }
    ~NotingStage() { leaveBattle(this); }
    eng::Node* getStageNode() override { return node_; }
    eng::SpriteBatchNode* getBulletBatchNode(const std::string&, int z, bool) override {
        // The first request makes the batch and fixes its z. Later requests get the same batch,
        // whatever image or z they name.
        if (!batch_) {
            batch_ = eng::SpriteBatchNode::create("bullets.png", 29);
            node_->addChild(batch_, z);
        }
        return batch_;
    }
    void addEmitterEffect(int, const eng::Vec2&, bool, int, int, int, int, float) override {}
    // Kept in the order of the requests, which lets a test check them by index.
    void addParticleEffect(int id, const eng::Vec2& at) override { effects.push_back({id, at}); }

    std::vector<std::pair<int, eng::Vec2>> effects;

private:
    eng::Node* node_;
    eng::SpriteBatchNode* batch_ = nullptr;
};

// Holds the two clocks of these tests apart: frames() lets the emitter fire and the beam scroll,
// turn and draw, while pass() runs the attack pass that finds hits and sets the end height. Tests
// that expect a hit call pass() after fire().
class LaserTest : public EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        the<zelmo::ShapeManager>();
        the<zelmo::AttackManager>();
        // Registered under the name that beamGun() uses as its image, so these guns get a texture
        // of known size.
        eng::Texture2D* beam = eng::Texture2D::create(static_cast<int>(kBeamWidth), static_cast<int>(kBeamHeight));
        director->getTextureCache()->addTexture(beam, "beam.png");
    }
    // Fires the gun from |at| and answers its beam once it is out.
    zelmo::Laser* fire(const zelmo::BulletEmitterM& d, const eng::Vec2& at, bool playerSide = true,
                       bool showcase = false) {
        zelmo::BulletEmitter* e = lone(definitions.emplace_back(d), playerSide, showcase);
        e->setPosition(at);
        // Waits up to five frames for the beam to appear as a tagged child of the emitter.
        for (int i = 0; i < 5 && !e->getChildByTag(zelmo::BulletEmitter::kLaserTag); ++i) frames(1);
        emitter = e;
        // A cast of null gives null, so a gun that did not fire answers null. The callers assert
        // on that before using the beam.
        return dynamic_cast<zelmo::Laser*>(e->getChildByTag(zelmo::BulletEmitter::kLaserTag));
    }
    BoxTarget* enemyAt(const eng::Vec2& at, float half = 20.f) {
        BoxTarget* t = BoxTarget::create(false, half, half);
        t->setPosition(at);
        scene->addChild(t);
        return t;
    }
    void pass() { the<zelmo::AttackManager>()->update(0.f); }

    zelmo::BulletEmitter* emitter = nullptr;
    // A deque keeps references to its elements valid when more are appended, so a second fire()
    // does not disturb the definition of the first gun. A vector could move them.
    std::deque<zelmo::BulletEmitterM> definitions;  // outlive their emitters
};

TEST_F(LaserTest, WithNothingInItsWayTheBeamEndsAtTwiceTheWindowHeight) {
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getLocalZOrder(), -2);
    EXPECT_EQ(beam->getRotation(), 90.f);
    EXPECT_EQ(beam->getVelocity(), eng::Vec2(0.f, 10.f));
    EXPECT_TRUE(beam->getTexture()->isRepeatingVertically());
    EXPECT_TRUE(the<zelmo::AttackManager>()->hasAttacker(beam));
    pass();
    // The end height is a y coordinate of the stage, not a length: 2 * 1920 = 3840, so a beam
    // starting at y 300 is 3540 long.
    EXPECT_EQ(beam->getEndHeight(), 3840);
    b2AABB box;
    beam->getAABB(zelmo::ShapeKind::Attack, box);
    EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, kBeamWidth);
}

TEST_F(LaserTest, OnlyTheLowerOfTwoEnemiesInLineIsHitAndTheBeamEndsThere) {
    BoxTarget* upper = enemyAt(eng::Vec2(540.f, 1400.f));
    BoxTarget* lower = enemyAt(eng::Vec2(540.f, 900.f));  // registered after the upper one
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    pass();
    ASSERT_EQ(lower->hitPoints.size(), 1u);
    EXPECT_TRUE(upper->hitPoints.empty());
    EXPECT_EQ(upper->getHp(), 1000000);
    EXPECT_EQ(lower->getHp(), 1000000 - 5);
    // The hit point's y is cut to a whole number for the end height.
    EXPECT_EQ(beam->getEndHeight(), static_cast<int>(lower->hitPoints[0].y));
    // 920 is the enemy's centre 900 plus its half size 20.
    EXPECT_LE(beam->getEndHeight(), 920);
    pass();
    EXPECT_EQ(lower->hitPoints.size(), 2u) << "every pass in which it touches";
}

TEST_F(LaserTest, ASurvivingShootableBulletShortensTheBeamButTheFullBeamGoesOnToTheTargetsAbove) {
    BoxTarget* enemy = enemyAt(eng::Vec2(540.f, 1400.f));
    BoxTarget* bullet = enemyAt(eng::Vec2(540.f, 700.f), 8.f);
    // With this set the target takes the hit but does not use up the beam, unlike the lower enemy
    // in the test above.
    bullet->survivesQuietly = true;
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    pass();
    ASSERT_EQ(bullet->hitPoints.size(), 1u);
    ASSERT_EQ(enemy->hitPoints.size(), 1u) << "tested with the box of the full beam";
    // The beam ends at the bullet near y 700, although the enemy at y 1400 was hit in the same
    // pass.
    EXPECT_EQ(beam->getEndHeight(), static_cast<int>(bullet->hitPoints[0].y));
}

TEST_F(LaserTest, AnAimingBeamTurnsTowardTheTargetNearestToItOnlyWithin45Degrees) {
    const struct {
        float degrees;
        float rotation;
    } cases[] = {{30.f, 120.f}, {-30.f, 60.f}, {50.f, 90.f}, {-50.f, 90.f}};
    for (const auto& c : cases) {
        const eng::Vec2 from(540.f, 300.f);
        const float r = c.degrees * 0.017453292f;
        // The angle is measured from straight up, hence sine for x and cosine for y. For 30
        // degrees the aim stands at about (690, 560), and the upright beam turns from 90 to 120.
        BoxTarget* aim = enemyAt(from + eng::Vec2(300.f * std::sin(r), 300.f * std::cos(r)));
        // Nearer to the layer's corner than the aim, but farther from the beam.
        BoxTarget* corner = enemyAt(eng::Vec2(0.f, 600.f));
        zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser2), from);
        ASSERT_NE(beam, nullptr) << c.degrees;
        frames(1);
        EXPECT_NEAR(beam->getRotation(), c.rotation, 0.05f) << c.degrees;
        // Clears emitter and both targets and steps a frame, so the next case finds no target left
        // over from this one.
        emitter->removeFromParent();
        aim->removeFromParent();
        corner->removeFromParent();
        frames(1);
    }
}

TEST_F(LaserTest, APreviewBeamStartsBelowTheTopAndAnIdleAimingOneReturnsThereButThePassReachesFar) {
    zelmo::Laser* still = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f), true, true);
    ASSERT_NE(still, nullptr);
    // Read before any pass, since the pass replaces this starting height.
    EXPECT_EQ(still->getEndHeight(), 1920 - 140);
    zelmo::Laser* aiming = fire(beamGun(zelmo::BulletKind::Laser2), eng::Vec2(540.f, 300.f), true, true);
    ASSERT_NE(aiming, nullptr);
    pass();
    EXPECT_EQ(aiming->getEndHeight(), 3840);
    // The order matters: the pass stretches the beam to 3840, and the next frame, finding no
    // target, sets it back to 1770.
    frames(1);
    EXPECT_EQ(aiming->getEndHeight(), 1920 - 150);
}

TEST_F(LaserTest, AScrollStepAboveTheTextureHeightWrapsOnceAFrame) {
    // "1000" is 100 a frame. One height of 64 comes off, so the scroll gains 36 each frame. After
    // two frames it has gained 72, more than the texture height, which a full modulo would not
    // allow.
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser, "1000"), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    for (int f = 0; f < 5; ++f) {
        const float before = beam->getScroll();
        frames(1);
        EXPECT_FLOAT_EQ(beam->getScroll() - before, 100.f - kBeamHeight) << f;
    }
}

TEST_F(LaserTest, ABeamWhoseTextureHasNoSizeDrawsNothingAndNeverWraps) {
    auto* empty = new eng::Texture2D();
    director->getTextureCache()->addTexture(empty, "empty.png");
    // Gives up the test's own reference after the cache has taken the texture, which is then found
    // by name.
    empty->release();
    zelmo::BulletEmitterM d = beamGun(zelmo::BulletKind::Laser);
    d.bulletImage = "empty.png";
    zelmo::Laser* beam = fire(d, eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    const float before = beam->getScroll();
    frames(10);
    // Ten frames of 10 add up to 100 with nothing taken off, as there is no height to wrap at.
    EXPECT_FLOAT_EQ(beam->getScroll() - before, 100.f);
    EXPECT_EQ(beam->getQuadCount(), 0u);
}

TEST_F(LaserTest, PausingTheEmitterTakesTheBeamOutOfThePassAndHidesItResumingBringsItBack) {
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    emitter->pauseBulletEmitter();
    // Checked before the next frame, because pausing takes effect at once. The quad count needs a
    // frame, since the quads are rebuilt by drawing.
    EXPECT_FALSE(the<zelmo::AttackManager>()->hasAttacker(beam));
    EXPECT_FALSE(beam->isVisible());
    frames(1);
    EXPECT_EQ(beam->getQuadCount(), 0u);
    emitter->resumeBulletEmitter();
    EXPECT_TRUE(the<zelmo::AttackManager>()->hasAttacker(beam));
    EXPECT_TRUE(beam->isVisible());
    frames(1);
    EXPECT_EQ(beam->getQuadCount(), 3u);
}

TEST_F(LaserTest, TheBeamDrawsThreeScrolledSegmentsOfItsTextureAlongItsLength) {
    zelmo::Laser* beam = fire(beamGun(zelmo::BulletKind::Laser), eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    // The next frame scrolls it to 30.
    beam->setVelocity(eng::Vec2(0.f, 30.f - beam->getScroll()));
    const unsigned queued = beam->getDrawCommand().getInitCount();
    frames(1);
    ASSERT_FLOAT_EQ(beam->getScroll(), 30.f);
    EXPECT_EQ(beam->getDrawCommand().getInitCount(), queued + 1);
    EXPECT_EQ(beam->getDrawBlend(), eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Length 3840 - 300 = 3540; past the scroll 3510, of which 3510 mod 64 = 54 at the far end.
    ASSERT_EQ(beam->getQuadCount(), 3u);
    // In order: the scrolled piece at the foot, the remainder at the far end, and the middle. The
    // middle is 3486 - 30 = 3456 = 54 * 64 long, so its v runs over 54 whole repeats and needs the
    // vertically repeating texture. That 3510 also leaves a remainder of 54 is a coincidence of
    // these numbers.
    const struct {
        float y0, v0, y1, v1;
    } expected[] = {{0.f, 30.f / 64.f, 30.f, 0.f},
                    {3486.f, 1.f, 3540.f, 1.f - 54.f / 64.f},
                    {30.f, 54.f, 3486.f, 0.f}};
    for (size_t i = 0; i < 3; ++i) {
        const eng::V3F_C4B_T2F_Quad& q = beam->getQuads()[i];
        const auto& e = expected[i];
        // The beam is centred on its own axis, so the corners lie half of the width 32 to either
        // side.
        EXPECT_FLOAT_EQ(q.bl.vertices.x, -16.f) << i;
        EXPECT_FLOAT_EQ(q.br.vertices.x, 16.f) << i;
        EXPECT_FLOAT_EQ(q.bl.vertices.y, e.y0) << i;
        EXPECT_FLOAT_EQ(q.tl.vertices.y, e.y1) << i;
        EXPECT_FLOAT_EQ(q.br.v, e.v0) << i;
        EXPECT_FLOAT_EQ(q.tr.v, e.v1) << i;
        EXPECT_FLOAT_EQ(q.bl.u, 0.f) << i;
        EXPECT_FLOAT_EQ(q.tr.u, 1.f) << i;
        EXPECT_EQ(q.tl.colors.a, 255) << i;
    }
}

TEST_F(LaserTest, HeadEffect10003ShowsHeroEffect3AtTheTipAndOnABulletPlaysEffect2WhereItDies) {
    ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile("particles/index.plist"));
    zelmo::BulletEmitterM d = beamGun(zelmo::BulletKind::Laser);
    d.projectileEffects = {10003};
    BoxTarget* enemy = enemyAt(eng::Vec2(540.f, 1000.f));
    zelmo::Laser* beam = fire(d, eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(beam->getHeadNode(), nullptr);
    EXPECT_EQ(beam->getHeadNode()->getChildrenCount(), zelmo::HeroParticles::getParticles(3).size());
    EXPECT_TRUE(beam->getHeadNode()->isVisible());
    pass();
    ASSERT_EQ(enemy->hitPoints.size(), 1u);
    // The head is placed in the beam's own coordinates, so the emitter's y of 300 comes off the
    // end height.
    EXPECT_FLOAT_EQ(beam->getHeadNode()->getPositionY(), static_cast<float>(beam->getEndHeight() - 300));

    NotingStage stage(bulletNode);
    zelmo::BulletEmitterM shot = stillGun();
    // A life of 3 lets bullets die within the eight frames below, which is when their effects are
    // asked for.
    shot.bulletLife = zelmo::RangeText("3");
    shot.projectileEffects = {10003, 10001};
    zelmo::BulletEmitter* gun = lone(definitions.emplace_back(shot));
    frames(8);
    gun->removeFromParent();
    ASSERT_GE(stage.effects.size(), 2u);
    // On a bullet 10003 asks for effect 2 and 10001 for effect 0, while the beam above showed
    // effect 3 for 10003. Both come from one bullet's list, in its order.
    EXPECT_EQ(stage.effects[0].first, 2);
    EXPECT_EQ(stage.effects[0].second, eng::Vec2(540.f, 960.f));
    EXPECT_EQ(stage.effects[1].first, 0);
    EXPECT_TRUE(zelmo::HeroParticles::getParticles(0).empty()) << "effect 0 plays nothing";
}

TEST_F(LaserTest, ABeamTurnedOnItsSideTakesTheLengthOfAnUprightOne) {
    ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile("particles/index.plist"));
    zelmo::BulletEmitterM d = beamGun(zelmo::BulletKind::Laser);
    d.angle = zelmo::RangeText("180");  // 180 + the beam's 90: along +x
    d.projectileEffects = {10001};
    zelmo::Laser* beam = fire(d, eng::Vec2(540.f, 300.f));
    ASSERT_NE(beam, nullptr);
    pass();
    ASSERT_NE(beam->getHeadNode(), nullptr);
    // The length is still 3840 less the emitter's y of 300, although the beam runs sideways and
    // its tip is nowhere near that height.
    EXPECT_FLOAT_EQ(beam->getHeadNode()->getPositionY(), 3540.f);
    frames(1);
    ASSERT_EQ(beam->getQuadCount(), 3u);
    // Quad 1 is the piece at the far end, so its top edge is the end of the drawn beam.
    EXPECT_FLOAT_EQ(beam->getQuads()[1].tl.vertices.y, 3540.f);
}

TEST_F(LaserTest, APreviewBeamHidesItsHead) {
    zelmo::BulletEmitterM d = beamGun(zelmo::BulletKind::Laser);
    d.projectileEffects = {10003};
    zelmo::Laser* beam = fire(d, eng::Vec2(540.f, 300.f), true, true);
    ASSERT_NE(beam, nullptr);
    // The head node is made for a preview as well and merely hidden, so both are checked.
    ASSERT_NE(beam->getHeadNode(), nullptr);
    EXPECT_FALSE(beam->getHeadNode()->isVisible());
}

}  // namespace

namespace {

using namespace weapontest;

// The packaged sources: missile guns at three launch angles, both beam kinds with head effect
// 10003 on the packaged beam texture, and a shootable enemy bullet.
TEST_F(LaserTest, ThePackagedBeamGunsDrawTheBeamTextureAndShowHeadEffectThree) {
    ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile("particles/index.plist"));
    auto* store = the<zelmo::BulletManager>();
    ASSERT_TRUE(store->initWithBin("Scene/bulletParticals.bin", "Scene/bulletGroups.bin"));
    std::map<std::string, const zelmo::BulletEmitterM*> byName;
    // The map keeps one entry per name, so the counts below tell whether a name is there, not
    // whether it is unique. They come before byName[name], which would insert a null pointer for a
    // missing name.
    for (int i = 0; i < store->getEmitterCount(); ++i) byName[store->getEmitterM(i)->name] = store->getEmitterM(i);
    for (const char* name : {"missile_gun_right", "missile_gun_left", "missile_gun_up"})
        ASSERT_EQ(byName.count(name), 1u) << name;
    EXPECT_EQ(byName["missile_gun_left"]->launchAngle, 180);
    ASSERT_EQ(byName.count("enemy_shootable_gun"), 1u);
    EXPECT_TRUE(byName["enemy_shootable_gun"]->hasFlag(zelmo::EmitterFlag::Shootable));
    for (const char* name : {"beam_laser", "beam_laser2"}) {
        ASSERT_EQ(byName.count(name), 1u) << name;
        zelmo::Laser* beam = fire(*byName[name], eng::Vec2(540.f, 300.f));
        ASSERT_NE(beam, nullptr) << name;
        ASSERT_FALSE(beam->getTexture()->isPlaceholder()) << name;
        // The packaged texture is 24 wide and the one made in SetUp 32, so the width also tells
        // the two apart.
        EXPECT_EQ(beam->getTexture()->getPixelsWide(), 24) << name;
        EXPECT_EQ(beam->getTexture()->getPixelsHigh(), 64) << name;
        ASSERT_NE(beam->getHeadNode(), nullptr) << name;
        EXPECT_EQ(beam->getHeadNode()->getChildrenCount(), 2u) << name;
        frames(1);
        EXPECT_EQ(beam->getQuadCount(), 3u) << name;
        // Takes the first gun away before the second kind is fired from the same place.
        emitter->removeFromParent();
    }
}

}  // namespace
