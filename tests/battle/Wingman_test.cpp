// Wingmen: their attack by slot and level, attaching them to the plane, and how they trail it.
#include "battle/Wingman.h"

#include <gtest/gtest.h>

#include "battle/support/PlaneFixture.h"

namespace {

using planetest::PlaneTest;
using zelmo::Player;
using zelmo::Wingman;

// The levels of the two slots differ in each case, so reading the wrong slot would show: in the
// first case the right level 3 would give 50 + 3 * 8 = 74 instead of the body's own attack, and in
// "right level 2" the left level would give 58 instead of 66.
TEST_F(PlaneTest, AWingmansAttackGrowsWithItsLevelInItsSlot) {
    // Row 0 of the packaged table: base attack 50, 8 more per level.
    struct Case {
        const char* what;
        bool right;
        int leftLevel, rightLevel;
        int attack;
    };
    for (const Case& c : {Case{"level 0: the definition's", false, 0, 3, planetest::kBodyAttack},
                          Case{"left level 1", false, 1, 0, 58}, Case{"right level 2", true, 1, 2, 66},
                          Case{"right level 0", true, 4, 0, planetest::kBodyAttack}}) {
        wingmen->leftLevels[0] = c.leftLevel;
        wingmen->rightLevels[0] = c.rightLevel;
        Wingman* w = Wingman::create(c.right ? 320 : 300, 0, true);
        // The slot decides which level list counts, so it is set before the wingman joins the
        // scene, and the attack is read only after that.
        w->setRightSlot(c.right);
        scene->addChild(w);
        EXPECT_EQ(w->getAttack(), c.attack) << c.what;
        EXPECT_EQ(w->getMainEmitter()->extraAttack, c.attack) << c.what;
        EXPECT_EQ(w->getSubEmitter(0)->extraAttack, c.attack) << c.what;
        w->removeFromParent();
    }
}

TEST_F(PlaneTest, WingmenTrailThePlaneAndComeToRestBesideIt) {
    wingmen->leftWingmanId = 0;
    wingmen->rightWingmanId = 1;
    Player* p = battlePlane();
    Wingman* left = p->getLeftWingman();
    Wingman* right = p->getRightWingman();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Group numbers go up by two per wingman id, from 300 on the left and 320 on the right: left
    // id 0 is 300, right id 1 is 322, and left id 2 further down is 304.
    EXPECT_EQ(groupOf(left), 300);
    EXPECT_EQ(groupOf(right), 322);
    EXPECT_EQ(left->getLocalZOrder(), -100);
    step(30);
    EXPECT_NEAR(left->getPositionX(), -150.f, 1e-3f);
    EXPECT_NEAR(left->getPositionY(), -20.f, 1e-3f);
    EXPECT_NEAR(right->getPositionX(), 150.f, 1e-3f);

    // Ten px a frame for 30 frames: the wingmen hold still on screen, then replay the path
    // about 0.08 s behind, one recorded step per frame.
    const float startX = p->getPositionX();
    for (int f = 0; f < 30; ++f) {
        p->setPosition(p->getPosition() + eng::Vec2(10.f, 0.f));
        // This move has no length. If it replaced the frame's first move instead of adding to it,
        // the wingmen would miss that step and not end at their rest offsets.
        p->setPosition(p->getPosition() + eng::Vec2(0.f, 0.f));  // a second move in the frame adds to the first
        step();
    }
    // Adding 150 cancels the left wingman's rest offset, so the lag is 0 at rest. At 10 px a
    // frame, 40 to 60 px means 4 to 6 frames, the same bounds as the queue size below.
    const float lag = p->getPositionX() - (left->convertToWorldSpace(eng::Vec2()).x + 150.f);
    EXPECT_GE(lag, 40.f);
    EXPECT_LE(lag, 60.f);
    EXPECT_GE(p->getFollowQueueSize(), 4u);
    EXPECT_LE(p->getFollowQueueSize(), 6u);
    // The plane now stands still, so no new steps are recorded and the queue runs empty while the
    // wingmen catch up.
    step(30);
    EXPECT_EQ(p->getFollowQueueSize(), 0u);
    EXPECT_NEAR(left->getPositionX(), -150.f, 1e-3f);
    EXPECT_NEAR(right->getPositionX(), 150.f, 1e-3f);
    EXPECT_NEAR(left->getPositionY(), -20.f, 1e-3f);
    EXPECT_FLOAT_EQ(p->getPositionX(), startX + 300.f);

    // Attaching drops what is queued.
    p->setPosition(p->getPosition() + eng::Vec2(10.f, 0.f));
    // No frame has run since the move, so exactly this one step is waiting when the new wingman is
    // attached.
    ASSERT_EQ(p->getFollowQueueSize(), 1u);
    p->activeLWingmanEmitter(2);
    EXPECT_EQ(p->getFollowQueueSize(), 0u);
    EXPECT_EQ(left->getParent(), nullptr) << "the slot's wingman went";
    EXPECT_EQ(groupOf(p->getLeftWingman()), 304);
    EXPECT_EQ(p->getLeftWingman()->getPosition(), eng::Vec2(-150.f, -20.f));
}

TEST_F(PlaneTest, APlaneWithoutWingmenQueuesNothing) {
    Player* p = battlePlane();
    EXPECT_EQ(p->getLeftWingman(), nullptr);
    p->setPosition(p->getPosition() + eng::Vec2(10.f, 0.f));
    // Steps are recorded for wingmen to replay; with none attached the move must leave the queue
    // empty.
    EXPECT_EQ(p->getFollowQueueSize(), 0u);
}

TEST_F(PlaneTest, AWingmanWhoseGunDiesStaysWithThePlane) {
    wingmen->leftWingmanId = 0;
    Player* p = battlePlane();
    Wingman* w = p->getLeftWingman();
    ASSERT_NE(w, nullptr);
    // The false answer and the checks after a further frame belong together: the wingman must
    // still be the plane's child and still fill its slot, even if removal were put off to the next
    // step.
    EXPECT_FALSE(w->onEmitterDie(w->getMainEmitter()));
    step();
    EXPECT_EQ(w->getParent(), p);
    EXPECT_EQ(p->getLeftWingman(), w);
}

}  // namespace
