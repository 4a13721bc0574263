// The battle display "battle": the frames it counts (on the engine's clock, so also while the
// battle is paused), the online-gift clock it saves every 121st frame, the revive video it
// offers anew in every battle and its pause button.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "forms/battle/FormGame.h"
#include "forms/support/GameFormsFixture.h"

namespace {

using BattleForm = FormsTest;

TEST_F(BattleForm, CountsOneFramePerUpdateWhileOnScreen) {
    loadPackagedLayouts();
    ui->runWithFormByName("battle", 0);
    auto* form = ui->getFormByName<zelmo::FormGame>("battle", 0);
    ASSERT_NE(form, nullptr);
    const int start = form->frameCount;
    step(61);
    EXPECT_EQ(form->frameCount - start, 61);
}

class BattleDisplay : public formstest::GameFormsTest {
protected:
    static constexpr int kUnsaved = -1;

    zelmo::FormGame* open() {
        auto* form = runMain<zelmo::FormGame>("battle");
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The online-gift clock 100 s into a stage of 500 s.
    void clockRunning(bool started) {
        GameData* data = gameData();
        data->onlineClockStarted = started;
        data->onlineClockRestart = false;
        data->onlineGiftTime = 500;
        data->onlineClockStart = kNow - 100;
        data->saveOnlineTime = kUnsaved;
    }
};

TEST_F(BattleDisplay, SavesTheOnlineClockOnFrames121And242) {
    clockRunning(true);
    zelmo::FormGame* form = open();
    step(120);
    EXPECT_EQ(form->frameCount, 120);
    EXPECT_EQ(gameData()->saveOnlineTime, kUnsaved) << "not on frame 120";
    step();
    EXPECT_EQ(gameData()->saveOnlineTime, 400);

    gameData()->saveOnlineTime = kUnsaved;
    step(120);
    EXPECT_EQ(gameData()->saveOnlineTime, kUnsaved);
    step();
    EXPECT_EQ(gameData()->saveOnlineTime, 400) << "frame 242";
}

TEST_F(BattleDisplay, WithTheClockNotStartedOnlyAPendingRestoreIsApplied) {
    clockRunning(false);
    gameData()->saveOnlineTime = 321;
    gameData()->onlineTimeRestore = true;
    open();
    step(120);
    EXPECT_TRUE(gameData()->onlineTimeRestore);
    step();
    EXPECT_FALSE(gameData()->onlineTimeRestore);
    EXPECT_EQ(gameData()->onlineGiftTime, 321);
    EXPECT_EQ(gameData()->saveOnlineTime, 321) << "no save while the clock has not started";
}

TEST_F(BattleDisplay, EveryBattleOffersTheReviveVideoAgain) {
    gameData()->videoReviveUsed = true;
    open();
    EXPECT_FALSE(gameData()->videoReviveUsed);
}

TEST_F(BattleDisplay, ThePauseButtonOpensPauseAndTheCountGoesOnBehindIt) {
    zelmo::FormGame* form = open();
    step(5);
    tapIn("battle", "bt1", 1);
    EXPECT_TRUE(isOpen("pause"));
    const int frames = form->frameCount;
    step(61);
    EXPECT_EQ(form->frameCount, frames + 61);
}

}  // namespace
