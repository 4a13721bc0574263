/*
 * Runs the director frame by frame and checks when scenes change hands, how a fade spans its
 * frames and how the view maps a design size onto a screen. TracedScene writes its life cycle into
 * a log that the tests compare, often entry by entry, so the order of exit, enter and deletion is
 * fixed here. A requested scene does not take over at once: the request stays pending until a
 * frame has run, which is why tests step a frame after replaceScene(). The frame counts assume 60
 * frames a second.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"
#include "support/DirectorFixture.h"

using namespace eng;

namespace {

class DirectorFrames : public DirectorTest {
protected:
    // Outlives the scenes, which the fixture tears down after the test body.
    std::vector<std::string> log;
};

// A scene that reports its life cycle and its destruction.
class TracedScene : public Scene {
public:
    // The log and name are set before init() and before the scene can run, since the life-cycle
    // methods and the destructor use the log pointer unchecked.
    static TracedScene* make(std::vector<std::string>* log, const std::string& name) {
        auto* s = new TracedScene();
        s->log_ = log;
        s->name_ = name;
        s->init();
        s->autorelease();
        return s;
    }
    // Deletion is logged too, and may come as late as the teardown of the fixture, so the log must
    // live longer than a local of the test would.
    ~TracedScene() override { log_->push_back(name_ + " deleted"); }
    void onEnter() override {
        Scene::onEnter();
        // The entry is written after the base class has done its work, so anything the base call
        // triggers in other traced scenes is logged first.
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " finished");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(DirectorFrames, StepFrameRunsExactlyOneFrameAndCountsIt) {
    int updates = 0;
    int key = 0;
    // The address of the local serves as the target that the update is registered under; the
    // number is its priority and false means it is not paused.
    director->getScheduler()->scheduleUpdate(&key, 0, false, [&](float) { ++updates; });
    const auto start = director->getFrameNumber();
    frames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(director->getFrameNumber(), start + 3);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);

    director->stopAnimation();
    // Asking for frames while stopped runs no updates and leaves nothing to catch up on: the
    // single mainLoop() below adds one update, not six.
    frames(5);
    EXPECT_EQ(updates, 3) << "no frames while the animation is stopped";
    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(updates, 4);
    // The callback refers to locals of this test, so it is taken out before they go out of scope.
    director->getScheduler()->unscheduleUpdate(&key);
}

TEST_F(DirectorFrames, ReplaceSceneTakesEffectAtTheEndOfTheFrame) {
    director->runWithScene(TracedScene::make(&log, "A"));
    frames(1);
    // Drops the entries of A's own arrival, so the later comparison holds the replacement alone.
    log.clear();

    Scene* b = TracedScene::make(&log, "B");
    director->replaceScene(b);
    EXPECT_NE(director->getRunningScene(), b);
    EXPECT_TRUE(director->isSceneReplacementPending());
    EXPECT_TRUE(log.empty()) << "the old scene stays until the frame ends";

    // A request made during the frame's updates switches in that same frame.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    // The old scene exits before the new one enters, but is deleted last, after the new one has
    // finished entering.
    EXPECT_EQ(log, (std::vector<std::string>{"A exit", "B enter", "B finished", "A deleted"}));
}

TEST_F(DirectorFrames, ReplacementRequestedInsideAnUpdateSwitchesAfterTheUpdatesOfThatFrame) {
    director->runWithScene(TracedScene::make(&log, "A"));
    int key = 0;
    director->getScheduler()->scheduleUpdate(&key, 0, false, [&](float) {
        log.push_back("update");
        // Frame numbers start at 0 and rise after the updates, so 2 is seen in the third update.
        // That gives three updates under A, the switch, and a fourth under B; had the scene
        // changed at the call itself, "A exit" would stand before the next update of the same
        // frame.
        if (director->getFrameNumber() == 2) director->replaceScene(TracedScene::make(&log, "B"));
    });
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A finished", "update", "update", "update", "A exit",
                                             "B enter", "B finished", "A deleted", "update"}));
    director->getScheduler()->unscheduleUpdate(&key);
}

TEST_F(DirectorFrames, FadeTakesOneSecondThroughBlack) {
    director->runWithScene(TracedScene::make(&log, "A"));
    frames(1);
    log.clear();

    Scene* b = TracedScene::make(&log, "B");
    // The fade is a scene of its own that wraps B. In all it needs 62 frames from the request: one
    // to become the running scene, one start tick and 60 for the second itself.
    auto* fade = TransitionFade::create(1.f, b);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    frames(1);  // the fade becomes the running scene; B enters now, A keeps running under it
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(log, (std::vector<std::string>{"B enter"}));

    frames(31);  // start tick + 30 frames = half of it: fully black
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    frames(30);  // the last frame of the second
    EXPECT_EQ(director->getRunningScene(), b) << "60 frames of 1/60 s after its start tick";
    // B entered when the fade began and is not entered a second time at the end; it only gets its
    // finishing call, after A has left.
    EXPECT_EQ(log, (std::vector<std::string>{"B enter", "A exit", "B finished", "A deleted"}));
}

TEST_F(DirectorFrames, ASceneTakesOverWhenItRunsNotWhenItsFadeStarts) {
    director->runWithScene(TracedScene::make(&log, "A"));
    // The count already includes A, so the later checks measure just what the replacements add.
    const auto first = director->getSceneTakeOvers();
    director->replaceScene(TransitionFade::create(1.f, TracedScene::make(&log, "B")));
    frames(31);
    EXPECT_EQ(director->getSceneTakeOvers(), first) << "the old scene still runs under the fade";
    frames(31);
    // After 62 frames the fade is over and B runs. The count has risen by one, not two, so the
    // fade's own turn as the running scene is left out.
    EXPECT_EQ(director->getSceneTakeOvers(), first + 1);
    director->replaceScene(TracedScene::make(&log, "C"));
    frames(1);
    // Without a fade the incoming scene takes over within the one frame.
    EXPECT_EQ(director->getSceneTakeOvers(), first + 2);
}

TEST_F(DirectorFrames, FadeInterruptedByAnotherReplacementLeavesCleanly) {
    director->runWithScene(TracedScene::make(&log, "A"));
    frames(1);
    director->replaceScene(TransitionFade::create(1.f, TracedScene::make(&log, "B")));
    frames(10);
    // Only ten frames have passed since the request, so the fade is still darkening and holds both
    // A and B. Replacing it has to end both, though B never became the running scene by itself.
    director->replaceScene(TracedScene::make(&log, "C"));
    frames(2);
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0u);
    // The entries are searched for one by one, so this test asks that each happens and leaves
    // their order open.
    EXPECT_NE(std::find(log.begin(), log.end(), "B deleted"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "B exit"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "A exit"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "C finished"), log.end());
}

// The frame and the viewport are in pixels of the screen, the visible size in design units, so the
// two differ wherever the scale is not 1.
struct PolicyCase {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    Rect viewport;
};

class DesignResolution : public DirectorTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(DesignResolution, VisibleAndWindowSizesFollowThePolicy) {
    const PolicyCase c = GetParam();
    view->setFrameSize(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(1080.f, 1920.f, c.policy);
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    EXPECT_EQ(director->getWinSize(), c.visible);
    // The visible origin stays at zero even with bars at the edges: the offset of the picture
    // shows up in the viewport, not in design coordinates.
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(view->getViewPortRect(), c.viewport);
}

// The design size is 1080 x 1920 in all cases. FIXED_WIDTH on 540 x 1170 scales by 540 / 1080 =
// 0.5, so the visible height is 1170 / 0.5 = 2340. SHOW_ALL takes the smaller scale: on 1080 x
// 2400 that is 1, leaving (2400 - 1920) / 2 = 240 pixels above and below.
INSTANTIATE_TEST_SUITE_P(
    Policies, DesignResolution,
    ::testing::Values(
        PolicyCase{
            {1080.f, 1920.f}, ResolutionPolicy::SHOW_ALL, {1080.f, 1920.f}, {0.f, 0.f, 1080.f, 1920.f}},
        PolicyCase{{540.f, 960.f}, ResolutionPolicy::SHOW_ALL, {1080.f, 1920.f}, {0.f, 0.f, 540.f, 960.f}},
        // Letter-boxed: the design area sits in the middle of a taller frame.
        PolicyCase{
            {1080.f, 2400.f}, ResolutionPolicy::SHOW_ALL, {1080.f, 1920.f}, {0.f, 240.f, 1080.f, 1920.f}},
        // A tall screen: the width fills it, the visible height grows.
        PolicyCase{
            {1080.f, 2160.f}, ResolutionPolicy::FIXED_WIDTH, {1080.f, 2160.f}, {0.f, 0.f, 1080.f, 2160.f}},
        PolicyCase{
            {540.f, 1170.f}, ResolutionPolicy::FIXED_WIDTH, {1080.f, 2340.f}, {0.f, 0.f, 540.f, 1170.f}},
        PolicyCase{
            {1440.f, 1920.f}, ResolutionPolicy::FIXED_HEIGHT, {1440.f, 1920.f}, {0.f, 0.f, 1440.f, 1920.f}}));

// A refused value leaves the former one in place instead of being clamped or stored. One bad side
// is enough to refuse a whole size, as the valid 100 and 10 beside the bad ones show.
TEST_F(DirectorFrames, BadViewSizesAreRefused) {
    view->setFrameSize(0.f, 100.f);
    EXPECT_EQ(view->getFrameSize(), Size(1080.f, 1920.f));
    view->setDesignResolutionSize(-1.f, 10.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1080.f, 1920.f));
    director->setAnimationInterval(0.f);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);
}

}  // namespace
