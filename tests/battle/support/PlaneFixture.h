#pragma once
// A battle on the forms' screen (LayerTest) with the packaged design tables and bullet data
// written in code: every group g is a body (clip "plane", attack 7) with one gun, so a plane's
// guns are told by the group index they were built from. Planes start at group 20 x row and
// wingmen at 300 + 2 x row (left) and 320 + 2 x row (right), as the packaged tables say.
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/support/LayerFixture.h"
#include "data/DataInputStreamEx.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/director/Scheduler.h"
#include "tools/lib/BulletDataWriter.h"
#include "tools/lib/RecordingBridge.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterGroupM.h"
#include "weapons/BulletManager.h"
#include "weapons/CollisionRoles.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/EditorDataManager.h"

namespace planetest {

constexpr int kGroupCount = 340;
constexpr int kBodyAttack = 7;

// An attacker with a box of its own, offered to a target as the hit pass would.
class Shot : public zelmo::Attacker {
public:
    explicit Shot(eng::Vec2 at) : at_(at) {}
    void getShapeAndTrans(int, b2PolygonShape& shape, b2Transform& transform) override {
        shape.SetAsBox(5.f, 5.f);
        shape.m_radius = zelmo::kShapeRadius;
        transform.Set(b2Vec2(at_.x, at_.y), 0.f);
    }
    void getAABB(int, b2AABB& box) override {
        box.lowerBound.Set(at_.x - 5.f, at_.y - 5.f);
        box.upperBound.Set(at_.x + 5.f, at_.y + 5.f);
    }
    int getAttack() const override { return 1; }
    void onAttackedTarget(zelmo::Attackable*, const eng::Vec2&) override {}
    bool hit(zelmo::Attackable* target) {
        b2PolygonShape shape = zelmo::emptyCollisionShape();
        b2Transform t;
        getShapeAndTrans(0, shape, t);
        return target->attackBy(this, shape, t, false);
    }

private:
    eng::Vec2 at_;
};

class PlaneTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(SingletonT<EditorDataManager>::getInstance()->initGameDataWithFile("gamedata.bin"));
        ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
        tools::BulletEmitterRecord body;
        body.name = "body";
        body.aniName = "plane";
        body.aniId = 0;
        body.life = 0;
        body.waveCount = 0;
        body.attack = kBodyAttack;
        tools::BulletEmitterRecord gun;
        gun.name = "gun";
        gun.life = 0;
        gun.attack = 10;
        gun.bulletImage = "bullet_round.png";
        gun.angle = "90";
        gun.waveInterval = "10";
        gun.bulletLife = "-1";
        gun.bulletSpeed = "0";
        std::vector<tools::BulletGroupRecord> groups(kGroupCount);
        for (int g = 0; g < kGroupCount; ++g) {
            groups[g].name = "g" + std::to_string(g);
            tools::BulletEntryRecord main;
            main.emitter = "body";
            main.isMain = "true";
            tools::BulletEntryRecord sub;
            sub.emitter = "gun";
            sub.y = 20;
            groups[g].entries = {main, sub};
        }
        std::vector<tools::BulletEmitterRecord> emitters{body, gun};
        moreBulletData(emitters, groups);
        emitterBytes = tools::writeEmitterFile(emitters);
        groupBytes = tools::writeGroupFile(groups);
        auto* store = SingletonT<zelmo::BulletManager>::getInstance();
        zelmo::DataInputStreamEx e(reinterpret_cast<char*>(emitterBytes.data()),
                                   static_cast<int>(emitterBytes.size()));
        ASSERT_TRUE(store->loadEmitters(e));
        zelmo::DataInputStreamEx g(reinterpret_cast<char*>(groupBytes.data()),
                                   static_cast<int>(groupBytes.size()));
        ASSERT_TRUE(store->loadGroups(g));
        wingmen = SingletonT<WingmanManager>::getInstance();
        wingmen->leftWingmanId = -1;
        wingmen->rightWingmanId = -1;
        bridge = std::make_shared<RecordingBridge>();
        bridge->presentAll();
        previousBridge = PlatformBridge::install(bridge);
        data->battlePlane = 0;
    }
    void TearDown() override {
        PlatformBridge::install(previousBridge);
        LayerTest::TearDown();
    }

    // Emitters and groups a derived fixture adds after the planes' (groups from kGroupCount on).
    virtual void moreBulletData(std::vector<tools::BulletEmitterRecord>&,
                                std::vector<tools::BulletGroupRecord>&) {}

    // A battle whose plane has flown in.
    zelmo::Player* battlePlane(int mode = 0) {
        zelmo::GameLayer* l = startBattle(mode);
        step(91);
        return l->getPlayer();
    }
    static int groupOf(const zelmo::BulletEmitterGroup* g) {
        return g->getDefinition() ? g->getDefinition()->index : -1;
    }
    static int body(zelmo::Player* p) {
        return p->getMainEmitter()->getClip()->getCurrentPlayer()->getActionID();
    }
    static int bodyState(zelmo::Player* p) {
        return p->getMainEmitter()->getClip()->getCurrentPlayer()->getPlayState();
    }
    static bool gunsPaused(zelmo::BulletEmitterGroup* g) {
        zelmo::BulletEmitter* gun = g->getSubEmitter(0);
        return gun && gun->getScheduler()->isTargetPaused(gun);
    }
    // A hit on the plane's body.
    static bool shoot(zelmo::Player* p) {
        Shot shot(p->getMainEmitter()->getWorldPos());
        return shot.hit(p);
    }

    std::vector<std::uint8_t> emitterBytes;
    std::vector<std::uint8_t> groupBytes;
    WingmanManager* wingmen = nullptr;
    std::shared_ptr<RecordingBridge> bridge;
    std::shared_ptr<PlatformBridge> previousBridge;
};

}  // namespace planetest
