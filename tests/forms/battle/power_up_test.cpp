// The power-up offer "SY_powerup" on the sample content, through real taps, the scriptable
// bridge and director frames: the offer by kind, the one video an opening, the plane offers'
// full-screen fallback, and the reward that grants the power-up and starts the level once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyTaskType.h"
#include "data/FullADType.h"
#include "data/GameData.h"
#include "forms/battle/FormFireAdd3.h"
#include "forms/support/LevelPanelFixture.h"
#include "shell/videoADManager.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormFireAdd3;
using GameState = zelmo::NewGameStateManager::GameState;

// Level data kept from 0 uses kLevel - 1, while the start report adds the difficulty's offset to
// kLevel itself.
constexpr int kLevel = 3;

class PowerUp : public formstest::LevelPanelTest {
protected:
    void SetUp() override {
        LevelPanelTest::SetUp();
        answerVideos();
    }
    void online(bool connected, bool video) { answerVideos(connected, video); }
    // Opens the offer of `kind` for story level 3 on `difficulty`, as the panel does.
    void open(int kind, int difficulty = 0) {
        GameData* data = gameData();
        data->battleMode = 0;
        dungeon()->normalLevelIndex = kLevel;
        data->levelDifficulty = difficulty;
        // Starts from the player's own plane, so a plane reward shows as a change and a missing
        // reward as none.
        data->battlePlane = data->keypalneIndex;
        // Must be set before the form opens, because picture, text and event are chosen at that
        // moment.
        data->powerOfferKind = kind;
        ASSERT_NE(ui->popUpFormByName("SY_powerup"), nullptr);
        step();
    }
    // Matches the full recorded call, so an event whose name only begins alike does not count.
    bool tracked(const std::string& event) const {
        for (const std::string& call : bridge->calls)
            if (call == "trackEvent(" + event + ",default,default)") return true;
        return false;
    }
    int watched() { return gameData()->getDailyNumManager(DailyTaskType::WatchAds); }
    void videoSucceeds() {
        PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
        // Enough frames for the whole chain: the result, the hook, the reward that starts the
        // level, and the click event one frame after it.
        step(4);
    }
    UIAniBox* button() const { return dynamic_cast<UIAniBox*>(control("SY_powerup", "bt2")); }
};

// Kinds 1 and 2 share text and event and differ only in their picture. Kind 5 stands for an
// unknown kind: it hides no picture, sets no text, reports nothing and leaves the button dead.
TEST_F(PowerUp, EachKindShowsItsPictureTextAndOpeningEvent) {
    const struct {
        int kind;
        const char* picture;  // the one left visible; null: all three
        int text;             // 0: none set
        const char* event;    // null: none
    } cases[] = {
        {0, "or8", FormFireAdd3::kFireText, "Level_vibrantVideo_show"},
        {1, "or10", FormFireAdd3::kPlaneText, "FightPackageVideo_show"},
        {2, "or9", FormFireAdd3::kPlaneText, "FightPackageVideo_show"},
        {5, nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bridge->calls.clear();
        open(c.kind);
        for (const char* picture : {"or8", "or10", "or9"})
            EXPECT_EQ(shown("SY_powerup", picture), !c.picture || std::string(picture) == c.picture)
                << picture;
        EXPECT_EQ(text("SY_powerup", "tb2"), c.text ? textRow(c.text) : "");
        // Looks for both show events, so that an unknown kind sending either of them fails.
        EXPECT_EQ(tracked("Level_vibrantVideo_show") || tracked("FightPackageVideo_show"),
                  c.event != nullptr);
        if (c.event) {
            EXPECT_TRUE(tracked(c.event));
        }
        tapIn("SY_powerup", "bt2");
        EXPECT_EQ(bridge->count("showRewardAd"), c.event ? 1 : 0) << "another kind wires no button";
        ui->removePopUpFormByName("SY_powerup");
        step();
    }
    // The two rows must exist and differ, or the text comparisons in the loop could pass with the
    // wrong row.
    EXPECT_FALSE(textRow(FormFireAdd3::kFireText).empty());
    EXPECT_NE(textRow(FormFireAdd3::kFireText), textRow(FormFireAdd3::kPlaneText));
}

// A look of 0 is the normal button and 1 the grey one. The press greys it and turns its touch off,
// so the second tap sends no request, and a failed video does not bring the button back.
TEST_F(PowerUp, TheButtonAsksOneVideoAndGreys) {
    open(0);
    ASSERT_EQ(button()->getEditorLook(), 0);
    tapIn("SY_powerup", "bt2");
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    EXPECT_EQ(button()->getEditorLook(), 1);
    EXPECT_FALSE(button()->isEnableUserTouch());
    tapIn("SY_powerup", "bt2");
    EXPECT_EQ(bridge->count("showRewardAd"), 1);
    // A failed video leaves it greyed and starts nothing.
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, false);
    step(4);
    EXPECT_EQ(battleScenes, 0);
    EXPECT_TRUE(isOpen("SY_powerup"));
}

TEST_F(PowerUp, OfflineTheButtonIsGreyedAndThePressDoesNothing) {
    online(false, false);
    open(0);
    EXPECT_FALSE(shown("SY_powerup", "tb3"));
    EXPECT_TRUE(shown("SY_powerup", "tb5"));
    EXPECT_EQ(button()->getEditorLook(), 1);
    tapIn("SY_powerup", "bt2");
    EXPECT_EQ(bridge->count("showRewardAd"), 0);
    // An offer that cannot be taken is not reported as shown.
    EXPECT_FALSE(tracked("Level_vibrantVideo_show"));

    online(true, true);
    // New answers from the bridge change nothing by themselves here. The open form hears of them
    // through this named refresh.
    ui->callUIRefreshFunctionsWithName("NetWork_change");
    step();
    EXPECT_TRUE(shown("SY_powerup", "tb3"));
    EXPECT_FALSE(shown("SY_powerup", "tb5"));
    EXPECT_EQ(button()->getEditorLook(), 0);
    EXPECT_TRUE(button()->isEnableUserTouch());
    // The bridge still answers that a video is ready, so it is the failure call itself that greys
    // the button.
    ui->callUIRefreshFunctionsWithName("NetWork_changeFail");
    step();
    EXPECT_TRUE(shown("SY_powerup", "tb5"));
    EXPECT_FALSE(button()->isEnableUserTouch());
}

TEST_F(PowerUp, TheFireRewardGrantsAndStartsTheLevel) {
    GameData* data = gameData();
    // Both props are chosen for the run, and starting it must take one of each: 2 becomes 1 and 1
    // becomes 0.
    data->setPropCount(0, 2);
    data->setPropCount(2, 1);
    data->setPropType(0, true);
    data->setPropType(2, true);
    open(0, 1);
    // Leftovers of an earlier run, written after the opening so that only the reward can have
    // cleared them.
    data->killCount = data->allKillCount = data->bossKillCount = 4;
    data->curTempScore = 800;
    data->normalLevelDeaths[kLevel - 1] = 3;
    data->freshStart = false;
    const int ads = watched();
    tapIn("SY_powerup", "bt2");
    // Drops the press and the show event, so the click checks below see only what follows the
    // result.
    bridge->calls.clear();
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step(2);  // the result, then the hook
    EXPECT_EQ(battleScenes, 0);
    step();  // the reward
    EXPECT_TRUE(data->fireOfferTaken);
    // The sum stands for four checks: none of these counters goes below zero, so a total of 0
    // means all four are 0.
    EXPECT_EQ(data->killCount + data->allKillCount + data->bossKillCount + data->curTempScore, 0);
    EXPECT_EQ(data->normalLevelDeaths[kLevel - 1], 0);
    EXPECT_EQ(data->getPropCount(0), 1);
    EXPECT_EQ(data->getPropCount(2), 0);
    EXPECT_TRUE(data->freshStart);
    EXPECT_EQ(watched(), ads + 1);
    EXPECT_EQ(states()->requestedState, GameState::Game);
    EXPECT_EQ(battleScenes, 1);
    EXPECT_FALSE(tracked("Level_vibrantVideo_click")) << "the click follows the start request";
    step();
    EXPECT_TRUE(tracked("Level_vibrantVideo_click"));
    // The report and the marker travel apart: wait for the report itself.
    ASSERT_TRUE(stepUntil([this] { return !levelReports("StartLevelVer").empty(); }));
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    // Level 3 on difficulty 1 is reported as 3 + 1000 = 1003, and only once.
    EXPECT_EQ(levelReports("StartLevelVer"), std::vector<int>{kLevel + 1000});
}

// Kind 1 flies plane 6 and kind 2 plane 7. The ad types count one higher, so UsePlane7 goes with
// plane 6. Without a video at the press, the full-screen ad leads to the same reward.
TEST_F(PowerUp, ThePlaneRewardsFlyTheirPlaneByVideoOrFullScreenAd) {
    const struct {
        int kind;
        bool videoAtPress;
        int plane;
        FullADType fullAd;
    } cases[] = {
        {1, true, 6, FullADType::None},
        {2, true, 7, FullADType::None},
        {1, false, 6, FullADType::UsePlane7},
        {2, false, 7, FullADType::UsePlane8},
    };
    size_t starts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.videoAtPress ? " video" : " full ad"));
        restartGame();
        answerVideos();
        open(c.kind, 2);
        const int ads = watched();
        // Changed between opening and press, without a refresh, because it is the state at the
        // press that decides between video and full-screen ad.
        online(true, c.videoAtPress);
        tapIn("SY_powerup", "bt2");
        if (c.videoAtPress) {
            EXPECT_EQ(bridge->count("showRewardAd"), 1);
            videoSucceeds();
        } else {
            EXPECT_EQ(bridge->count("showRewardAd"), 0);
            EXPECT_EQ(gameData()->fullAdType, static_cast<int>(c.fullAd));
            EXPECT_EQ(bridge->count("showFullAd"), 1);
            EXPECT_EQ(bridge->last(), "showFullAd(passlevel)");
            videoADManager::getInstance()->getFullADTypeCallBack();  // the ad closed
            step(3);
        }
        EXPECT_EQ(gameData()->battlePlane, c.plane);
        // Indexed by the plane less 3, so planes 6 and 7 use entries 3 and 4. The count must not
        // fall below zero when the reward flies a plane without a pass.
        EXPECT_EQ(gameData()->planeshipcount[c.plane - 3], 0) << "no pass held, none spent";
        EXPECT_EQ(battleScenes, 1);
        EXPECT_EQ(watched(), ads + 1) << "a full-screen ad counts as a watched video";
        step();
        EXPECT_TRUE(tracked("FightPackageVideo_click"));
        ++starts;
        // Waits for this round's report to be added to the earlier ones. A plain check for a list
        // that is not empty would pass at once from the second round on.
        ASSERT_TRUE(stepUntil([&] { return levelReports("StartLevelVer").size() >= starts; }));
        ASSERT_NO_FATAL_FAILURE(settleAnalytics());
        // The analytics server outlives the restarts: one more start each round.
        EXPECT_EQ(levelReports("StartLevelVer"), std::vector<int>(starts, kLevel + 10000));
    }
}

// The press still notes which reward the ad would bring, but with no ad shown nobody calls back,
// so neither plane nor battle follows.
TEST_F(PowerUp, ABridgeWithoutFullScreenAdsShowsAndPaysNothing) {
    bridge->absent("showFullAd");
    open(1);
    online(true, false);
    tapIn("SY_powerup", "bt2");
    EXPECT_EQ(gameData()->fullAdType, static_cast<int>(FullADType::UsePlane7));
    step(5);
    EXPECT_EQ(battleScenes, 0);
    EXPECT_EQ(gameData()->battlePlane, gameData()->keypalneIndex);
}

// The hook named for the plane 8 ad leads to the same reward as the video of kind 2. Called while
// the video's reward is on its way, it must not start the level or count a watched video again.
TEST_F(PowerUp, ARewardArrivingTwiceStartsTheLevelOnce) {
    open(2);
    const int ads = watched();
    tapIn("SY_powerup", "bt2");
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    step();
    ui->callUIRefreshFunctionsWithName("FullAD_usePlane8");
    step(4);
    EXPECT_EQ(battleScenes, 1);
    EXPECT_EQ(watched(), ads + 1);
}

// The form can go at two moments: before the result comes in, or after the hook has posted the
// reward but before that runs. Neither may start a battle.
TEST_F(PowerUp, ClosingThePopUpBeforeTheResultStartsNothing) {
    open(0);
    tapIn("SY_powerup", "bt2");
    ui->removePopUpFormByName("SY_powerup");
    videoSucceeds();
    EXPECT_EQ(battleScenes, 0);
    EXPECT_FALSE(gameData()->fireOfferTaken);

    // Closed in the very tick the hook posts the reward: the reward finds it closed.
    open(0);
    tapIn("SY_powerup", "bt2");
    PlatformBridge::nativeRewardVideoResult(ZelmoSDK::rewardIndex_, true);
    // Two frames cover the result and the hook, as in the fire reward test, so the reward is
    // posted but has not run when the form is removed.
    step(2);
    ui->removePopUpFormByName("SY_powerup");
    step(3);
    EXPECT_EQ(battleScenes, 0);
}

TEST_F(PowerUp, TheCloseButtonClosesThePopUp) {
    open(0);
    tapIn("SY_powerup", "bt1");
    EXPECT_FALSE(isOpen("SY_powerup"));
}

}  // namespace
