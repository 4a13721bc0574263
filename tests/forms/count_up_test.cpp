// The result screens' count-up: a sixtieth of the target a tick, small targets at once, the
// optional wait, and the engine timer that drives it one tick a frame.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "forms/CountUp.h"
#include "forms/support/FormsFixture.h"

namespace {

using zelmo::forms::CountUp;

// Every value a count-up answers without a wait, until it is done.
std::vector<int> run(int target) {
    CountUp up(target);
    std::vector<int> shown;
    while (!up.done() && shown.size() < 1000) shown.push_back(*up.tick(0.01f));
    return shown;
}

TEST(CountUp, StepsBySixtiethsAndShowsSmallTargetsAtOnce) {
    const struct {
        int target;
        size_t ticks;
        int first;
        int beforeLast;  // the value shown on the tick before the last, -1 for a single tick
    } cases[] = {
        {45, 1, 45, -1},       {60, 1, 60, -1},
        {0, 1, 0, -1},         {-250, 1, -250, -1},
        {61, 61, 1, 60},       {119, 119, 1, 118},
        {120, 60, 2, 118},     {6000, 60, 100, 5900},
        {6001, 61, 100, 6000}, {INT_MAX, 61, INT_MAX / 60, INT_MAX / 60 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::vector<int> shown = run(c.target);
        ASSERT_EQ(shown.size(), c.ticks);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.target);
        if (c.beforeLast >= 0) {
            EXPECT_EQ(shown[shown.size() - 2], c.beforeLast);
        }
    }
}

TEST(CountUp, WaitsUntilMoreThanTheWaitHasPassed) {
    CountUp up(45, CountUp::kScoreWait);
    EXPECT_FALSE(up.tick(0.5f));
    EXPECT_FALSE(up.tick(0.5f));  // exactly 1 s: still waiting
    EXPECT_EQ(up.tick(0.01f), 45);
    EXPECT_TRUE(up.done());

    CountUp big(6000, CountUp::kScoreWait);
    EXPECT_FALSE(big.tick(1.0f));
    EXPECT_EQ(big.tick(0.01f), 100);  // the wait over, every tick steps
    EXPECT_EQ(big.tick(0.01f), 200);
}

class CountUpOnNode : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        node = eng::Node::create();
        scene->addChild(node);
    }
    eng::Node* node = nullptr;
    std::vector<int> shown;
    int finished = 0;
};

TEST_F(CountUpOnNode, TicksOnceAFrameAndStopsWhenTheTargetIsShown) {
    zelmo::forms::runCountUp(
        node, "score", CountUp(6000), [this](int v) { shown.push_back(v); }, [this] { ++finished; });
    step(59);
    ASSERT_EQ(shown.size(), 59u);
    EXPECT_EQ(shown.back(), 5900);
    EXPECT_EQ(finished, 0);
    step();
    EXPECT_EQ(shown.back(), 6000);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(node->isScheduled("score"));
    step(5);
    EXPECT_EQ(shown.size(), 60u);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountUpOnNode, TheWaitLastsASecondOfFrames) {
    zelmo::forms::runCountUp(node, "score", CountUp(45, CountUp::kScoreWait),
                             [this](int v) { shown.push_back(v); });
    step(59);
    EXPECT_TRUE(shown.empty());
    step(2);
    EXPECT_EQ(shown, std::vector<int>{45});
}

TEST_F(CountUpOnNode, FinishedMayStartTheNextCountUp) {
    std::vector<int> coins;
    zelmo::forms::runCountUp(
        node, "score", CountUp(30), [this](int v) { shown.push_back(v); },
        [&] {
            zelmo::forms::runCountUp(
                node, "coin", CountUp(120), [&coins](int v) { coins.push_back(v); }, [this] { ++finished; });
        });
    step();
    EXPECT_EQ(shown, std::vector<int>{30});
    EXPECT_TRUE(coins.empty());  // an entry added during a tick first runs on the next one
    step(60);
    ASSERT_EQ(coins.size(), 60u);
    EXPECT_EQ(coins.back(), 120);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountUpOnNode, LeavingTheSceneStopsItUnfinished) {
    node->retain();
    zelmo::forms::runCountUp(
        node, "coin", CountUp(6000), [this](int v) { shown.push_back(v); }, [this] { ++finished; });
    step(10);
    node->removeFromParent();
    step(60);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(finished, 0);
    node->release();
}

}  // namespace
