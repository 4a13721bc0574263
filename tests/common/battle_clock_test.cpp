// The battle clock: pausing freezes only the nodes registered with it, resuming continues
// where they stopped, and the priorities give the frame order the battle relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app_fixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "common/GameManager.h"

namespace {

using apptest::AppTest;
using zelmo::GameManager;

// Two nodes get the same counter and the same movement and differ only in their clock, so a
// difference between them comes from the battle clock. Both move 120 units in 2 seconds, which is
// 1 unit a frame at 60 frames a second.
class BattleClockTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        makeView(1080, 1920);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        clock = SingletonT<GameManager>::getInstance();
        clock->init();

        battleNode = eng::Node::create();
        // Registered before anything is scheduled or run on the node, so its tick and its movement
        // are placed on the battle clock from the start.
        clock->registerNodeUseCustomSchedulerAndActionManager(battleNode);
        battleNode->schedule([this](float) { ++battleTicks; }, "tick");
        battleNode->runAction(eng::MoveBy::create(2.f, eng::Vec2(120.f, 0.f)));
        scene->addChild(battleNode);

        menuNode = eng::Node::create();  // a form: the director's clock
        menuNode->schedule([this](float) { ++menuTicks; }, "tick");
        menuNode->runAction(eng::MoveBy::create(2.f, eng::Vec2(120.f, 0.f)));
        scene->addChild(menuNode);
        // One frame passes before a test begins, so both nodes are already running when the first
        // readings are taken.
        step();
    }

    eng::Scene* scene = nullptr;
    GameManager* clock = nullptr;
    eng::Node* battleNode = nullptr;
    eng::Node* menuNode = nullptr;
    int battleTicks = 0;
    int menuTicks = 0;
};

TEST_F(BattleClockTest, PauseFreezesBattleNodesOnlyAndResumeGoesOnWhereTheyStopped) {
    step(10);
    const float x = battleNode->getPosition().x;
    const int ticks = battleTicks;
    const float menuX = menuNode->getPosition().x;
    ASSERT_GT(x, 0.f);

    clock->pauseAllGameAction();
    EXPECT_FALSE(clock->isRunning());
    step(30);
    // Exact equality is meant: a paused node gets no update at all, so its position is not
    // recomputed even by a rounding error.
    EXPECT_EQ(battleNode->getPosition().x, x);
    EXPECT_EQ(battleTicks, ticks);
    EXPECT_GT(menuNode->getPosition().x, menuX);  // menus and pop-ups keep moving
    // Both counters rise once a frame and were level before the pause, so the gap is exactly the
    // 30 paused frames.
    EXPECT_EQ(menuTicks, battleTicks + 30);

    clock->resumeAllGameAction();
    step();
    // One frame's worth, not the 30 paused frames caught up.
    EXPECT_NEAR(battleNode->getPosition().x - x, 1.f, 0.01f);
    EXPECT_EQ(battleTicks, ticks + 1);
}

TEST_F(BattleClockTest, PausingTwiceAndResumingOnceRunsAndResumingKeepsOneTick) {
    eng::Scheduler* director = eng::Director::getInstance()->getScheduler();
    // Taken while the clock is running and hooked to the director, so it is the number to return
    // to after the pauses and resumes.
    const size_t updates = director->getUpdateCount();
    clock->pauseAllGameAction();
    clock->pauseAllGameAction();
    clock->resumeAllGameAction();
    EXPECT_TRUE(clock->isRunning());
    clock->resumeAllGameAction();
    clock->resumeAllGameAction();
    step();
    // A resume that hooked the clock again without checking would leave extra entries here. Three
    // resumes follow two pauses, yet the count must be unchanged.
    EXPECT_EQ(director->getUpdateCount(), updates);
    const int ticks = battleTicks;
    step(3);
    EXPECT_EQ(battleTicks, ticks + 3);  // ticked once a frame, not three times
}

TEST_F(BattleClockTest, BattleClockRunsBeforeTheDirectorsOtherUpdates) {
    std::vector<std::string> order;
    eng::Node* collision = eng::Node::create();  // the collision pass: priority 0
    scene->addChild(collision);
    collision->schedule([&order](float) { order.push_back("collision"); }, "pass");
    // The fixture's counter is replaced by one that records its turn. It stays on the battle
    // clock, while the collision node was not registered and so runs on the director's.
    battleNode->unschedule("tick");
    battleNode->schedule([&order](float) { order.push_back("battle"); }, "tick");
    step(2);
    // The first two frames are thrown away so that the list holds one whole frame: exactly one
    // entry from each node, in running order.
    order.clear();
    step();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "battle");
    EXPECT_EQ(order[1], "collision");
    // Both callbacks hold a reference to the local list, which ends with this test while the nodes
    // are still in the scene. They must be unscheduled before the function returns.
    collision->unschedule("pass");
    battleNode->unschedule("tick");
}

TEST_F(BattleClockTest, GoingAwayUnhooksTheClock) {
    eng::Scheduler* director = eng::Director::getInstance()->getScheduler();
    const size_t updates = director->getUpdateCount();
    // The node leaves the scene before its clock is destroyed, so the frame stepped below does not
    // visit a node that depends on it. Do not use battleNode after this.
    scene->removeChild(battleNode);
    SingletonT<GameManager>::destroyInstance();
    step();
    // The clock has a single entry with the director, however many nodes are registered with it,
    // so the count falls by one.
    EXPECT_EQ(director->getUpdateCount(), updates - 1);
}

// Built on AppTest rather than BattleClockTest, whose SetUp already calls init() and would hide
// this state.
TEST_F(AppTest, BeforeInitTheClockDoesNothingAndNodesStayOnTheDirectorsClock) {
    makeView(1080, 1920);
    GameManager* clock = SingletonT<GameManager>::getInstance();
    clock->pauseAllGameAction();
    clock->resumeAllGameAction();
    EXPECT_FALSE(clock->isRunning());
    eng::Node* node = eng::Node::create();
    clock->registerNodeUseCustomSchedulerAndActionManager(node);
    EXPECT_EQ(node->getScheduler(), eng::Director::getInstance()->getScheduler());
    EXPECT_TRUE(logged("battle clock not made yet"));
}

}  // namespace
