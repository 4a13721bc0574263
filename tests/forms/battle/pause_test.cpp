// The pause pop-up "pause" through real touches: it freezes only the battle clock, applies and
// saves the volumes and the touch-follow setting, resumes through the battle layer's countdown
// (also when a trip to the background reopens "pause" during it), and leaves the battle for
// the screen of its mode, or the hub, abandoning it.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleMode.h"
#include "battle/GameLayer.h"
#include "battle/MapManager.h"
#include "common/GameManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"
#include "forms/support/GameFormsFixture.h"
#include "app/AppDelegate.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace {

using zelmo::BattleMode;
using zelmo::GameManager;
using GameState = zelmo::NewGameStateManager::GameState;

// Scene changes are observed through requestedState alone. With no creators registered the test's
// own scene stays in place, so the forms can be examined after a button has asked to leave.
class Pause : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        // The clock is a singleton shared by the tests, so it is set up anew for each and does not
        // carry over a freeze.
        clock()->init();
        // Scene requests are recorded, not built.
        states()->creators.clear();
        states()->requestedState = GameState::None;
    }
    static GameManager* clock() { return SingletonT<GameManager>::getInstance(); }
    static zelmo::NewGameStateManager* states() {
        return SingletonT<zelmo::NewGameStateManager>::getInstance();
    }

    void open() {
        ASSERT_NE(ui->popUpFormByName("pause"), nullptr);
        step();
    }
    // A drag on a control from its centre to design x `toX`.
    void dragTo(const std::string& name, float toX) {
        UIBase* target = control("pause", name);
        ASSERT_NE(target, nullptr);
        // The rectangle's y grows upwards while touches count from the top of the 1920 high
        // design. A control from 900 to 1000 has its centre at 950 and is touched at 1920 - 950 =
        // 970.
        const eng::Rect r = target->getTouchRectInWorldTransform();
        const float y = 1920.f - (r.origin.y + r.size.height / 2.f);
        // Begin, move and end use the same touch id and height, so the control receives a single
        // horizontal drag.
        view->handleTouchBegin(1, r.origin.x + r.size.width / 2.f, y);
        view->handleTouchMove(1, toX, y);
        view->handleTouchEnd(1, toX, y);
        step();
    }
    // A battle on the battle clock, as the battle scene makes it.
    zelmo::GameLayer* startBattle() {
        SingletonT<zelmo::MapManager>::getInstance()->load("res/maps.bin");
        // The battle form supplies the pause button "bt1" that the tests tap, and it is the form
        // whose touch state battleTouchable() reads.
        runMain<UICustomBase>("battle");
        step();
        auto* layer = new zelmo::GameLayer();
        EXPECT_TRUE(layer->init());
        // Gives the reference from new to the autorelease pool. From the next line on the scene
        // holds its own.
        layer->autorelease();
        scene->addChild(layer);
        step(120);  // the plane's fly-in
        return layer;
    }
    // Also false when there is no battle form, so a check for true proves that the form is still
    // there.
    bool battleTouchable() {
        auto* form = ui->getFormByName<UICustomBase>("battle", 0);
        return form && form->isEnableUserTouch();
    }
};

// Both nodes get the same move, and only one is registered with the battle clock. A difference
// between them can therefore come only from that clock.
TEST_F(Pause, OpeningFreezesOnlyTheBattleClock) {
    eng::Node* battleNode = eng::Node::create();
    // Registered before runAction(), so that the move is started under the battle clock and not
    // under the common one.
    clock()->registerNodeUseCustomSchedulerAndActionManager(battleNode);
    eng::Node* menuNode = eng::Node::create();
    scene->addChild(battleNode);
    scene->addChild(menuNode);
    battleNode->runAction(eng::MoveBy::create(1.f, eng::Vec2(60.f, 0.f)));
    menuNode->runAction(eng::MoveBy::create(1.f, eng::Vec2(60.f, 0.f)));
    open();
    // Read after open(), which runs a frame of its own. The ten frames below are well inside the
    // one-second moves, so a node that stands still has been frozen and has not merely arrived.
    const float battleX = battleNode->getPositionX(), menuX = menuNode->getPositionX();
    step(10);
    EXPECT_FLOAT_EQ(battleNode->getPositionX(), battleX);
    EXPECT_GT(menuNode->getPositionX(), menuX);
}

TEST_F(Pause, TheMusicSliderAtZeroSilencesAndOpensAtZeroNextTime) {
    open();
    // Design x 0 is the left edge of the screen, so the drag ends at or beyond the slider's low
    // end.
    dragTo("or5", 0.f);
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance()->getMusicVolume(), 0.f);
    EXPECT_EQ(gameData()->musicswitchVolume, 0);
    ui->removePopUpFormByName("pause");
    step();
    restart();
    open();
    auto* slider = dynamic_cast<UISlider*>(control("pause", "or5"));
    ASSERT_NE(slider, nullptr);
    // A stored 0 must come back as 0 and not be taken for a volume that was never set, which would
    // show a default such as the 50 of the other slider.
    EXPECT_EQ(slider->getPercent(), 0);
    auto* sound = dynamic_cast<UISlider*>(control("pause", "or6"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getPercent(), 50) << "the other slider keeps its volume";
}

// The two boxes show one setting from opposite sides, so tapping either of them turns it over,
// whether the tap ticks or unticks that box.
TEST_F(Pause, TheCheckBoxesShowAndSetTheTouchFollow) {
    const struct {
        bool follow;
        const char* box;
        bool after;  // TouchCoincide once the box was tapped
    } cases[] = {
        {true, "bt1", false},  // untick "on"
        {true, "bt2", false},  // tick "off"
        {false, "bt1", true},  // tick "on"
        {false, "bt2", true},  // untick "off"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.follow ? " from on" : " from off"));
        gameData()->setIsCoincide(c.follow);
        open();
        auto* on = dynamic_cast<UICheckBox*>(control("pause", "bt1"));
        auto* off = dynamic_cast<UICheckBox*>(control("pause", "bt2"));
        ASSERT_TRUE(on && off);
        EXPECT_EQ(on->isChecked(), c.follow);
        EXPECT_EQ(off->isChecked(), !c.follow);
        // Gives a callback fired by the initial setting of the boxes time to arrive. It would turn
        // the setting over before the player has touched anything.
        step(2);
        EXPECT_EQ(gameData()->TouchCoincide, c.follow) << "setting the boxes fires nothing";
        tapIn("pause", c.box);
        EXPECT_EQ(gameData()->TouchCoincide, c.after);
        ui->removePopUpFormByName("pause");
        step();
    }
    // The last case leaves the setting on, and that is what must survive the restart. New cases at
    // the end of the table would change this expectation.
    restart();
    EXPECT_TRUE(gameData()->TouchCoincide) << "saved";
}

TEST_F(Pause, ResumeKeepsTheBattleFrozenUntilTheCountdownEnds) {
    startBattle();
    tapIn("battle", "bt1", 1);
    ASSERT_TRUE(isOpen("pause"));
    EXPECT_FALSE(clock()->isRunning());
    tapIn("pause", "bt5", 1);
    EXPECT_FALSE(isOpen("pause"));
    // Closing "pause" does not start the clock. The battle layer does so when its countdown ends,
    // and until then the battle form takes no touches either.
    EXPECT_FALSE(clock()->isRunning());
    EXPECT_FALSE(battleTouchable());
    // These frames lie inside the countdown and the next 30 go past its end, so the test allows
    // its length some play.
    step(170);
    EXPECT_FALSE(clock()->isRunning()) << "\"321\" plays on";
    EXPECT_FALSE(battleTouchable());
    step(30);
    EXPECT_TRUE(clock()->isRunning());
    EXPECT_TRUE(battleTouchable());
}

TEST_F(Pause, ABackgroundTripDuringTheCountdownLeavesTheBattleFrozenBehindTheNewPause) {
    startBattle();
    tapIn("battle", "bt1", 1);
    tapIn("pause", "bt5", 1);
    // Part of the countdown has run when the app comes back to the foreground, so the old
    // countdown is still pending as the new "pause" opens.
    step(60);
    AppDelegate::foregroundStep();
    step();
    ASSERT_TRUE(isOpen("pause"));
    // Long enough for the first countdown to end. It must then leave the clock alone, and only the
    // second resume below, with a full countdown of its own, may start it.
    step(200);
    EXPECT_FALSE(clock()->isRunning()) << "the countdown's end finds \"pause\" open";
    tapIn("pause", "bt5", 1);
    step(200);
    EXPECT_TRUE(clock()->isRunning());
}

// Back depends on the mode: a boss run leads to the boss map, an endless one to the story map with
// the mode set back to 0, and Challenge and Arena to the hub with board 1 or 2 chosen. Home leads
// to the hub and leaves mode and board as they are.
TEST_F(Pause, BackLeavesForTheScreenOfTheModeAndHomeForTheHub) {
    const struct {
        BattleMode mode;
        GameState state;
        int modeAfter;
        int rankBoard;
    } cases[] = {
        {BattleMode::Normal, GameState::Map, 0, 0},     {BattleMode::Boss, GameState::BossMap, 1, 0},
        {BattleMode::Endless, GameState::Map, 0, 0},    {BattleMode::Challenge, GameState::MainMenu, 3, 1},
        {BattleMode::Arena, GameState::MainMenu, 4, 2},
    };
    for (const auto& c : cases) {
        for (const char* button : {"bt3", "bt4"}) {
            const bool home = std::string(button) == "bt4";
            SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (home ? " home" : " back"));
            gameData()->battleMode = static_cast<int>(c.mode);
            // Cleared in each round, or the board chosen by an earlier back would be mistaken for
            // one set by home.
            gameData()->rankBoard = 0;
            states()->requestedState = GameState::None;
            const int coins = eco()->coins;
            open();
            // No frame follows this tap, which shows the order: the pop-up closes within the
            // press, and the scene is requested on the next frame.
            tapIn("pause", button, 0);
            EXPECT_FALSE(isOpen("pause")) << "closed at once";
            EXPECT_EQ(states()->requestedState, GameState::None);
            step();
            EXPECT_EQ(states()->requestedState, home ? GameState::MainMenu : c.state);
            EXPECT_EQ(gameData()->battleMode, home ? static_cast<int>(c.mode) : c.modeAfter);
            EXPECT_EQ(gameData()->rankBoard, home ? 0 : c.rankBoard);
            EXPECT_TRUE(clock()->isRunning()) << "the battle clock runs for the next scene";
            // Abandoning a battle pays nothing.
            EXPECT_EQ(eco()->coins, coins);
        }
    }
}

TEST_F(Pause, BackTearsTheBattleDown) {
    zelmo::GameLayer* layer = startBattle();
    // Makes sure there is a player to lose, as otherwise the null below would prove nothing.
    ASSERT_NE(layer->getPlayer(), nullptr);
    gameData()->battleMode = static_cast<int>(BattleMode::Normal);
    tapIn("battle", "bt1", 1);
    tapIn("pause", "bt3", 1);
    EXPECT_EQ(layer->getPlayer(), nullptr);
    EXPECT_EQ(layer->getScene(), nullptr);
    EXPECT_EQ(states()->requestedState, GameState::Map);
}

}  // namespace
