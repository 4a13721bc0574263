// An emitter group's box for the hit pass's reject holds its emitters' real polygons, also when
// a clip's collision box lies off the clip's origin, so the reject never costs a hit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/EmitterKit.h"
#include "support/HitScene.h"
#include "tools/lib/CoreFormatWriters.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitterGroup.h"
#include "weapons/BulletEmitterGroupM.h"
#include "zelmoCore/AniPlayer.h"

namespace {

using weapontest::the;

// Gives the group fixed constructor flags and a factory, so both passes of the test build the same
// target.
class Hull : public zelmo::BulletEmitterGroup {
public:
    static Hull* create(const zelmo::BulletEmitterGroupM* d) {
        auto* g = new Hull(d);
        g->init();
        g->autorelease();
        return g;
    }

private:
    explicit Hull(const zelmo::BulletEmitterGroupM* d) : BulletEmitterGroup(d, false, true, false, false) {}
};

class GroupBounds : public weapontest::EmitterTest {
protected:
    void SetUp() override {
        EmitterTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("group_bounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "ANIMATION");
        AniClipFile clip;
        // The body lies well away from the clip's origin.
        clip.animations[0] = {1, eng::Rect(60.f, 80.f, 40.f, 30.f), eng::Rect(60.f, 80.f, 40.f, 30.f)};
        // The temporary stream closes at the end of this statement, so the clip is complete on
        // disk before anything loads it.
        std::ofstream(dir / "ANIMATION/offset.actor") << writers::clipFile(clip);
        eng::FileUtils::getInstance()->addSearchPath(dir.string());
        // Clips are cached, so an earlier one of the same name could otherwise be used in place of
        // the file just written.
        AniPlayer::clearClipCache();
        body = weapontest::stillGun();
        body.aniName = "offset";
        body.aniId = 0;
        // This gives the emitter the 1000 hit points from which the test subtracts the shot's
        // attack.
        body.life = -1000;
        body.waveCount = 0;
        // The group only points at body, so body must live as long as the group; both are fixture
        // members.
        group.mainEmitter.emitter = &body;
        group.mainEmitter.z = -2;
    }
    void TearDown() override {
        AniPlayer::clearClipCache();
        EmitterTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    zelmo::BulletEmitterM body;
    zelmo::BulletEmitterGroupM group;
};

TEST_F(GroupBounds, AnOffsetTurnedBodyIsHitWithTheRejectAsWithout) {
    for (bool reject : {true, false}) {
        SCOPED_TRACE(reject ? "reject on" : "reject off");
        Hull* hull = Hull::create(&group);
        hull->setPosition(eng::Vec2(500.f, 900.f));
        hull->setRotation(30.f);
        scene->addChild(hull);
        zelmo::BulletEmitter* main = hull->getMainEmitter();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->getClip(), nullptr);
        // No frame runs in this test, so the world position is brought up to date by hand before
        // the transform is read.
        main->updateWorldPos();
        b2PolygonShape shape = zelmo::emptyCollisionShape();
        b2Transform xf;
        main->getShapeAndTrans(zelmo::ShapeKind::Body, shape, xf);
        ASSERT_EQ(shape.m_count, 4);
        // The polygon is in local coordinates; the transform turns and moves its centroid to the
        // world point where the shot is placed.
        const b2Vec2 centre = b2Mul(xf, shape.m_centroid);
        ASSERT_GT((centre - xf.p).Length(), 30.f);  // the body is off the emitter's origin

        hitscene::HitLog log;
        hitscene::Shot shot(1, true, centre, 2.f, 2.f, 0.f, &log);
        auto* registry = the<zelmo::AttackManager>();
        registry->setCheapReject(reject);
        registry->regiestAttacker(&shot);
        registry->update(0.f);
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(main->getHp(), 1000 - shot.attack);
        // The shot lives on the stack and the registry holds its address, so it is taken out
        // before the scope ends.
        registry->removeAttacker(&shot);
        // Removes the damaged target, so the second pass starts with a single new one at full hit
        // points.
        hull->removeFromParent();
        registry->reset();
    }
}

}  // namespace
