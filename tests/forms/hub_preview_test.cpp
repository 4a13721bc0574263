// The hub's plane preview without a battle layer: showcase emitters draw into the preview's
// batch nodes, and the hub's effects take part in no hit test.
#include <gtest/gtest.h>

#include "common/GameManager.h"
#include "data/DataInputStreamEx.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteBatchNode.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/support/FormsFixture.h"
#include "tools/lib/BulletDataWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/SingletonT.h"

namespace {

// Fixture with two emitter definitions of its own, written to bytes and loaded back: "spark" at
// index 0 with normal blending, and "gun" at index 1 with additive blending.
class HubPreview : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadPackagedLayouts();
        SingletonT<zelmo::GameManager>::getInstance()->init();
        // The pool needs a way to make bullets before an emitter fires; here they are plain Bullet
        // objects.
        SingletonT<zelmo::BulletPoolManager>::getInstance()->setFactory([] { return zelmo::Bullet::create(); });
        std::vector<tools::BulletEmitterRecord> records(2);
        records[0].name = "spark";
        records[0].life = 30;
        records[0].waveCount = 1;
        records[0].attack = 5;
        records[0].bulletImage = "bullet_round.png";
        records[0].bulletLife = "-1";
        records[0].bulletSpeed = "0";
        // The gun starts as a copy of the spark, so only the name, life, wave count and flags set
        // below differ.
        records[1] = records[0];
        records[1].name = "gun";
        records[1].life = 0;
        records[1].waveCount = -1;
        records[1].flags = 0x40;  // additive
        bytes = tools::writeEmitterFile(records);
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
        ASSERT_TRUE(SingletonT<zelmo::BulletManager>::getInstance()->loadEmitters(in));
    }

    // Kept in the fixture because the input stream works on a raw pointer into this buffer, which
    // therefore has to outlive the loading.
    std::vector<std::uint8_t> bytes;
};

TEST_F(HubPreview, ShowcaseBulletsDrawIntoThePreviewAndItsEffectsHitNothing) {
    ASSERT_NE(ui->runWithFormByName("Mainmenu", 0), nullptr);
    zelmo::FormMainMenu* hub = zelmo::FormMainMenu::getMainForm();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(zelmo::BulletStage::preview(), hub);
    EXPECT_EQ(zelmo::BulletStage::battle(), nullptr);

    // Batch nodes by (z, blend), whatever the image.
    eng::SpriteBatchNode* a = hub->getBulletBatchNode("x", 4, false);
    EXPECT_EQ(hub->getBulletBatchNode("y", 4, false), a);
    EXPECT_NE(hub->getBulletBatchNode("x", 4, true), a);
    EXPECT_EQ(a->getParent(), hub->getPreviewContainer());

    // A showcase gun of the hub fires into the additive node at its bullet z.
    const zelmo::BulletEmitterM* gun = SingletonT<zelmo::BulletManager>::getInstance()->findEmitterM("gun");
    zelmo::BulletEmitter* preview = zelmo::BulletEmitter::create(gun, nullptr, true, false, 0, true);
    preview->setIsPlayerGroup(true);
    // The container and bullet z are set before the emitter joins the scene, so they are known
    // when its first frame fires.
    preview->setBulletEnv(hub->getPreviewContainer(), 4);
    hub->getPreviewContainer()->addChild(preview, 4);
    step(3);
    // The gun is additive and its bullet z is 4, which selects the node for (4, true). The image
    // name plays no part in the choice.
    EXPECT_EQ(preview->getBatchNode(), hub->getBulletBatchNode("", 4, true));
    EXPECT_GT(preview->getBatchNode()->getChildrenCount(), 0u);

    // The hub's effect emitters register nothing.
    zelmo::AttackManager* registry = SingletonT<zelmo::AttackManager>::getInstance();
    // Index 0 is the spark. Its blending is normal and the z passed is 6, so its bullets are
    // looked for in the node for (6, false) below.
    hub->addEmitterEffect(0, eng::Vec2(100.f, 100.f), false, 6, 45, 3, 9, 1.f);
    EXPECT_EQ(registry->getSingleEmitterCount(), 0u);
    step(3);
    EXPECT_GT(hub->getBulletBatchNode("", 6, false)->getChildrenCount(), 0u);
    // The emitter goes first, so it cannot fire again while the bullets return to the pool; then
    // the shared registry is emptied so nothing is left for a later test.
    preview->removeFromParent();
    SingletonT<zelmo::BulletPoolManager>::getInstance()->forceRecoverAllUsingObject();
    registry->reset();
}

}  // namespace
