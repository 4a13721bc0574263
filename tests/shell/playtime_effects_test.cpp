// The title scene's play-time counter (saved every fifth second, the half-hour report once)
// and the touch-effect layer (one tap animation at a time, touches still reach the controls
// below, the online-gift upkeep).
#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "shell/TimeObject.h"
#include "shell/effectsLayer.h"
#include "svc_fixture.h"
#include "zelmoCore/Spine.h"

namespace {

// Drives the play-time counter and the touch-effect layer frame by frame and reads the results
// from the game data, the recording bridge and the layer's children. Timed checks convert seconds
// to frames with this rate, so it has to match the time one step() advances. The counter tests set
// the saved time before they add the counter to the scene; the touch tests put a listening node
// under the layer and send taps through the view.
constexpr int kFramesPerSecond = 60;

class PlayTime : public svc::ServicesTest {
protected:
    // The saved time has to be set before this call, as the count goes on from it: 100 saved and
    // four ticks give 104.
    zelmo::TimeObject* startCounter() {
        auto* counter = zelmo::TimeObject::create();
        scene->addChild(counter);
        return counter;
    }
    // Steps whole seconds, plus one frame for the timer's rounding.
    void seconds(int n) { step(n * kFramesPerSecond + 1); }
    // Compares the whole recorded call, arguments included, so a trackEvent call for another event
    // is not counted.
    int reports() {
        int n = 0;
        for (const auto& c : bridgeRec->calls) n += c == "trackEvent(played_half_hour,default,default)";
        return n;
    }
};

TEST_F(PlayTime, SecondsAreSavedOnEveryFifthTick) {
    gameData()->setUserGameTime(100);
    zelmo::TimeObject* counter = startCounter();
    seconds(4);
    EXPECT_EQ(counter->getPlayedSeconds(), 104);
    EXPECT_EQ(gameData()->userGameTime, 100);
    // The fifth tick: 100 becomes 105 and is saved. The next four ticks count on to 109 but leave
    // 105 in the game data until the tenth.
    step(kFramesPerSecond);
    EXPECT_EQ(gameData()->userGameTime, 105);
    step(4 * kFramesPerSecond);
    EXPECT_EQ(gameData()->userGameTime, 105);
    step(kFramesPerSecond);
    EXPECT_EQ(gameData()->userGameTime, 110);
    // Leaving the title scene keeps the last fifth-second value.
    counter->removeFromParent();
    step(3 * kFramesPerSecond);
    EXPECT_EQ(gameData()->userGameTime, 110);
}

TEST_F(PlayTime, HalfHourIsReportedOnceAndTheCounterStops) {
    // Makes trackEvent available on the bridge; the test without this line sees the function asked
    // for but absent.
    bridgeRec->present("trackEvent");
    gameData()->setUserGameTime(1795);
    zelmo::TimeObject* counter = startCounter();
    seconds(4);
    EXPECT_FALSE(gameData()->halfHourDot);
    step(kFramesPerSecond);  // the fifth tick reaches 1800 s
    EXPECT_TRUE(gameData()->halfHourDot);
    step();  // the report is posted to the next tick
    EXPECT_EQ(reports(), 1);
    // The tick that reaches 1800 reports instead of saving, so the stored time stays at 1795
    // although this is a fifth tick.
    EXPECT_EQ(gameData()->userGameTime, 1795);
    EXPECT_EQ(counter->getPlayedSeconds(), 1800);
    seconds(10);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(counter->getPlayedSeconds(), 1800);
}

TEST_F(PlayTime, WithoutTrackEventTheFlagIsSetAllTheSame) {
    // Already past 1800, so the first tick is enough to set the flag; the limit is not tested on
    // fifth ticks only.
    gameData()->setUserGameTime(5000);
    startCounter();
    seconds(1);
    EXPECT_TRUE(gameData()->halfHourDot);
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);  // asked, absent
}

class TouchEffects : public svc::ServicesTest {
protected:
    void SetUp() override {
        svc::ServicesTest::SetUp();
        // A control below that claims and swallows its touches.
        below = eng::createAutoreleased<eng::Node>();
        below->setContentSize(eng::Size(1080, 1920));
        scene->addChild(below, 0);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // Swallowing keeps a touch from listeners behind this node. The effect layer is added far
        // above it and so gets the touch first; if that layer swallowed touches itself, the counts
        // here would stay at zero.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++pressed;
            // Claiming the touch is what makes the ended callback arrive for it.
            return true;
        };
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { ++released; };
        below->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        layer = effectsLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer, 100000);
        step();
    }
    void tap(float x, float y) {
        // The view counts y from the top and the scene from the bottom: a tap at y 900 is sent as
        // 1020 and shows up at 900 again.
        view->handleTouchBegin(0, x, 1920.f - y);
        view->handleTouchEnd(0, x, 1920.f - y);
    }
    // Searches the children instead of asking the layer for its current animation, so a leftover
    // one from an earlier tap would be found too.
    std::vector<Spine*> taps() {
        std::vector<Spine*> found;
        for (eng::Node* child : layer->getEffectLayer()->getChildren())
            if (auto* s = dynamic_cast<Spine*>(child)) found.push_back(s);
        return found;
    }

    eng::Node* below = nullptr;
    effectsLayer* layer = nullptr;
    int pressed = 0;
    int released = 0;
};

TEST_F(TouchEffects, TwoQuickTapsShowOneAnimationAtTheSecondPlace) {
    tap(100, 200);
    tap(700, 900);
    const auto shown = taps();
    // The second tap comes before any frame has run, so the first animation must go at once and
    // not wait for its end.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], layer->getTapAnimation());
    EXPECT_EQ(shown[0]->getSkeletonName(), "dianji");
    EXPECT_EQ(shown[0]->getCurrentAnimation(0), "7");
    EXPECT_FLOAT_EQ(shown[0]->getPosition().x, 700.f);
    EXPECT_FLOAT_EQ(shown[0]->getPosition().y, 900.f);
    // The control below saw both taps.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 2);
}

TEST_F(TouchEffects, TheAnimationGoesWhenItEnds) {
    tap(300, 300);
    ASSERT_EQ(taps().size(), 1u);
    step(kFramesPerSecond);  // the sample animation lasts 0.4 s
    EXPECT_TRUE(taps().empty());
    // The layer's own pointer has to be cleared along with the child, or it would still name an
    // animation that is gone.
    EXPECT_EQ(layer->getTapAnimation(), nullptr);
}

TEST_F(TouchEffects, ColourLayerSitsAboveEverythingInTheLayer) {
    EXPECT_EQ(layer->getEffectLayer()->getLocalZOrder(), 1000000);
    EXPECT_EQ(layer->getEffectLayer()->getParent(), layer);
}

TEST_F(TouchEffects, OnlineClockIsPutBackOnceAfterReturningToTheForeground) {
    GameData* data = gameData();
    data->saveOnlineTime = 77;
    data->onlineTimeRestore = true;
    step(kFramesPerSecond + 1);
    EXPECT_EQ(data->onlineGiftTime, 77);
    EXPECT_FALSE(data->onlineTimeRestore);
    // With the restore flag cleared, a new value must survive the next second; a second restore
    // would put 77 back.
    data->setOnlineTime(300);
    step(kFramesPerSecond + 1);
    EXPECT_EQ(data->onlineGiftTime, 300);
}

TEST_F(TouchEffects, AStartedOnlineClockSavesTheTimeStillNeeded) {
    GameData* data = gameData();
    data->setOnlineTime(120);
    data->setStartOnlineCountTime(eng::Clock::now());
    data->onlineClockStarted = true;
    step(kFramesPerSecond + 1);
    // A range, because the value depends on the clock: up to ten may have gone from the 120 by the
    // time it is saved.
    EXPECT_GE(data->saveOnlineTime, 110);
    EXPECT_LE(data->saveOnlineTime, 120);
}

TEST_F(TouchEffects, AGoneLayerNoLongerTakesTouches) {
    layer->removeFromParent();
    step();
    tap(100, 100);
    // The tap still reaches the control below exactly once when the layer is gone.
    EXPECT_EQ(pressed, 1);
}

}  // namespace
