/*
 * Steps frame-counted actions one frame at a time and compares what the node shows after each step
 * with a written-out table. A fixture puts one node into a running scene. The tests attach delays,
 * moves, shakes and progress changes to it, and advance them with frames(). A delay of n frames
 * ends on step n + 1, because the first step counts as time 0, and several tables are one entry
 * longer for that reason. Later tests check the frame delays against DelayTime, then pausing,
 * stopping and a separate action manager.
 */
#include "weapons/FrameBasedAction.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/support/DirectorFixture.h"

namespace {

using zelmo::DynamicMoveBy;
using zelmo::DynamicMoveTo;
using zelmo::FBProgressFromTo;
using zelmo::FrameDelay;
using zelmo::ShakeScreen;

class FrameActions : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = runScene();
        node = eng::Node::create();
        scene->addChild(node);
    }
    // Steps one frame and answers whether the action of that tag still runs.
    bool running(int tag) {
        // The lookup comes after the step, so an action that ends in this very frame already
        // answers false.
        frames(1);
        return node->getActionByTag(tag) != nullptr;
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

TEST_F(FrameActions, DelayIsDoneAfterItsFramesPlusTheStartStep) {
    auto* wait = FrameDelay::create(3);
    wait->setTag(1);
    node->runAction(wait);
    EXPECT_FLOAT_EQ(wait->getDuration(), 3 / 60.f);
    std::vector<bool> steps;
    // Step 1 is elapsed 0, steps 2 and 3 are elapsed 1 and 2, and step 4 reaches 3 and ends the
    // action.
    for (int i = 0; i < 5; ++i) steps.push_back(running(1));
    EXPECT_EQ(steps, (std::vector<bool>{true, true, true, false, false}));

    // Zero frames: update(0) once and done.
    auto* none = FrameDelay::create(0);
    none->setTag(2);
    node->runAction(none);
    EXPECT_FALSE(running(2));
}

TEST_F(FrameActions, MovesStepTables) {
    node->setPosition(eng::Vec2(10.f, 0.f));
    // The start step moves too, so 2 frames give three moves of 5, to y 15. The last two entries
    // show that nothing moves afterwards.
    node->runAction(DynamicMoveBy::create(2, eng::Vec2(0.f, 5.f)));
    std::vector<float> ys;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        ys.push_back(node->getPositionY());
    }
    EXPECT_EQ(ys, (std::vector<float>{5.f, 10.f, 15.f, 15.f, 15.f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A count of -1 has no end: after 300 steps it has moved 300 times and is still found by its
    // tag, so it has to be stopped by hand.
    auto* forever = DynamicMoveBy::create(-1, eng::Vec2(0.f, 5.f));
    forever->setTag(10000);
    node->runAction(forever);
    frames(300);
    EXPECT_FLOAT_EQ(node->getPositionY(), 15.f + 300 * 5.f);
    EXPECT_EQ(node->getActionByTag(10000), forever);
    node->stopActionByTag(10000);

    // MoveTo reaches the point on its 4th step, with others' moves in between kept.
    node->setPosition(eng::Vec2(0.f, 0.f));
    node->runAction(DynamicMoveTo::create(4, eng::Vec2(40.f, -8.f)));
    std::vector<eng::Vec2> at;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        at.push_back(node->getPosition());
    }
    EXPECT_EQ(at, (std::vector<eng::Vec2>{{10.f, -2.f}, {20.f, -4.f}, {30.f, -6.f}, {40.f, -8.f}, {40.f, -8.f}}));
    // From (40, -8) the step is (-20, 4). The first frame gives (20, -4), the push of 100 makes
    // that (20, 96), and the second step ends at (0, 100). An action that set absolute positions
    // would lose the push.
    node->runAction(DynamicMoveTo::create(2, eng::Vec2(0.f, 0.f)));
    frames(1);
    node->setPositionY(node->getPositionY() + 100.f);
    frames(3);
    EXPECT_EQ(node->getPosition(), eng::Vec2(0.f, 100.f));

    // Fewer than 1 frame counts as 1: one step to the point, no division by zero.
    node->runAction(DynamicMoveTo::create(0, eng::Vec2(7.f, 7.f)));
    frames(2);
    EXPECT_EQ(node->getPosition(), eng::Vec2(7.f, 7.f));
}

TEST_F(FrameActions, ShakeRunsItsTableAndAlwaysEndsAtZero) {
    // The shake writes x outright instead of adding to it, so this 3 is gone after the first step.
    node->setPositionX(3.f);
    node->runAction(ShakeScreen::create(8, 1, 6));
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        xs.push_back(node->getPositionX());
    }
    // With period 1 the values run 0, 6, 0, -6. Eight frames hold that cycle twice, and the ninth
    // step sets 0 and ends the action.
    EXPECT_EQ(xs, (std::vector<float>{0, 6, 0, -6, 0, 6, 0, -6, 0, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Period 2 holds each value for two frames; a period below 1 counts as 1.
    node->runAction(ShakeScreen::create(4, 2, 3));
    xs.clear();
    for (int i = 0; i < 5; ++i) {
        frames(1);
        xs.push_back(node->getPositionX());
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 3, 3, 0}));
    node->runAction(ShakeScreen::create(4, 0, 3));
    frames(2);
    EXPECT_EQ(node->getPositionX(), 3.f);

    // Stopped early by tag, or replaced by a new shake: x back to 0.
    node->stopAllActions();
    EXPECT_EQ(node->getPositionX(), 0.f);
    auto* shake = ShakeScreen::create(40, 1, 5);
    shake->setTag(9527);
    node->runAction(shake);
    frames(2);
    ASSERT_EQ(node->getPositionX(), 5.f);
    node->stopActionByTag(9527);
    EXPECT_EQ(node->getPositionX(), 0.f);
    // Set by hand after the stop, so a shake that was still stepping would overwrite the 12.
    node->setPositionX(12.f);
    frames(2);
    EXPECT_EQ(node->getPositionX(), 12.f) << "a removed shake no longer moves its target";
}

TEST_F(FrameActions, RemovalOfOtherActionsStillOnlyForgetsThem) {
    // Only actions that ask for it undo anything when removed early.
    node->setPosition(eng::Vec2(0.f, 0.f));
    // Unlike the shake, a stopped move leaves the node where it got to: three steps of 1 make x 3.
    auto* move = DynamicMoveBy::create(10, eng::Vec2(1.f, 0.f));
    move->setTag(3);
    node->runAction(move);
    frames(3);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getPositionX(), 3.f);
}

TEST_F(FrameActions, ProgressShowsFromThenToAndRunsTheCallbackAtTheEnd) {
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create());
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    int calls = 0;
    std::vector<float> shown;
    // With 0 frames the first step shows the start value 30, not 80, and runs the callback in that
    // same frame.
    bar->runAction(FBProgressFromTo::create(0, 30.f, 80.f, eng::CallFunc::create([&] { ++calls; })));
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 30.f);
    EXPECT_EQ(calls, 1);
    frames(2);
    EXPECT_EQ(calls, 1);

    // The callback pushes into the same list as the loop, so six frames leave seven entries. It
    // pushes -1 only if the bar already stands at 0, which proves the order of the last step.
    bar->runAction(FBProgressFromTo::create(4, 100.f, 0.f,
                                            eng::CallFunc::create([&] { shown.push_back(bar->getPercentage() == 0.f ? -1.f : -2.f); })));
    for (int i = 0; i < 6; ++i) {
        frames(1);
        shown.push_back(bar->getPercentage());
    }
    // -1: the callback, run right after the bar reached 0.
    EXPECT_EQ(shown, (std::vector<float>{100, 75, 50, 25, -1, 0, 0}));
}

TEST_F(FrameActions, InsideASequenceADelayTakesTheFramesOfTheSameDelayTime) {
    for (int n : {0, 1, 2, 60, 300}) {
        SCOPED_TRACE(n);
        // The callbacks read frame by reference, so they note the number of the frame in which
        // they run. The -1 stays if one never runs.
        int frame = 0, framed = -1, timed = -1;
        node->runAction(eng::Sequence::create(FrameDelay::create(n), eng::CallFunc::create([&] { framed = frame; }),
                                              nullptr));
        node->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(n) / 60.f),
                                              eng::CallFunc::create([&] { timed = frame; }), nullptr));
        // Two frames more than the expected n + 1, so a late callback is noted with its real frame
        // number.
        for (frame = 1; frame <= n + 3; ++frame) frames(1);
        EXPECT_EQ(framed, timed);
        EXPECT_EQ(framed, n + 1);
    }
}

// The seconds the delayed work of the game was written in, as frames: the same frame.
TEST_F(FrameActions, AfterFramesRunsWhereADelayTimeOfItsSecondsEnds) {
    // Each pair is the same time at 60 frames a second, as 0.2 s * 60 = 12 frames, which ends in
    // frame 13.
    const std::vector<std::pair<int, float>> cases = {{12, 0.2f},  {24, 0.4f}, {60, 1.f},
                                                      {150, 2.5f}, {180, 3.f}, {300, 5.f}};
    for (const auto& [n, seconds] : cases) {
        SCOPED_TRACE(n);
        int frame = 0, framed = -1, timed = -1;
        zelmo::afterFrames(node, n, [&] { framed = frame; });
        node->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                              eng::CallFunc::create([&] { timed = frame; }), nullptr));
        for (frame = 1; frame <= n + 3; ++frame) frames(1);
        EXPECT_EQ(framed, timed);
        EXPECT_EQ(framed, n + 1);
    }
}

TEST_F(FrameActions, AfterFramesBelongsToTheNode) {
    int ran = 0;
    // A paused node holds the work back; its clock is what counts.
    zelmo::afterFrames(node, 2, [&] { ++ran; })->setTag(7);
    node->pause();
    frames(5);
    EXPECT_EQ(ran, 0);
    EXPECT_NE(node->getActionByTag(7), nullptr) << "the answered action is the running one";
    node->resume();
    // The five paused frames count for nothing: 2 frames plus the start step need three steps
    // after resuming.
    frames(3);
    EXPECT_EQ(ran, 1);
    frames(3);
    EXPECT_EQ(ran, 1) << "once";

    // Stopped with the node's actions, it never runs.
    zelmo::afterFrames(node, 1, [&] { ++ran; });
    node->stopAllActions();
    frames(3);
    EXPECT_EQ(ran, 1);

    EXPECT_EQ(zelmo::afterFrames(nullptr, 1, [&] { ++ran; }), nullptr);
}

TEST_F(FrameActions, BattleClockFreezesThem) {
    // Frame counting follows the manager that steps the action, whatever dt it gets.
    eng::ActionManager* own = eng::ActionManager::create();
    // The test holds its own reference, so the manager survives until the release at the end.
    own->retain();
    node->setActionManager(own);
    node->setPosition(eng::Vec2(0.f, 0.f));
    node->runAction(DynamicMoveBy::create(3, eng::Vec2(2.f, 0.f)));
    // The director's frames do not step this manager, so the node stands still.
    frames(5);
    EXPECT_EQ(node->getPositionX(), 0.f);
    // Two updates with very different dt make two equal moves of 2, so x is 4.
    own->update(1.f);
    own->update(0.f);
    EXPECT_EQ(node->getPositionX(), 4.f);
    // The node goes back to the director's manager before the test gives up its reference to this
    // one.
    node->setActionManager(director->getActionManager());
    own->release();
}

}  // namespace
