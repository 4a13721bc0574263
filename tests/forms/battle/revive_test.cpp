// The revive offer over a real battle layer: the offers by mode and death, the countdown on
// director frames, the paid, free and video revives, the end of the run by mode, and a run
// that ends once whatever arrives afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerM.h"
#include "common/DcUtil.h"
#include "common/GameManager.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "forms/battle/FormRevive.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::BattleMode;
using zelmo::FormRevive;

class Revive : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        // An ASSERT in the base set-up returns only from that function. Without this check the
        // managers would be started on a fixture that is not ready.
        if (HasFatalFailure()) return;
        SingletonT<zelmo::GameManager>::getInstance()->init();
        SingletonT<zelmo::MapManager>::getInstance()->load("res/maps.bin");
    }

    static zelmo::DungeonManager* dungeon() { return SingletonT<zelmo::DungeonManager>::getInstance(); }

    // A battle of `mode` on `level`, set up as the level panels hand it over.
    void startBattle(BattleMode mode, int level = 3, int difficulty = 0) {
        GameData* data = gameData();
        data->battleMode = static_cast<int>(mode);
        data->levelDifficulty = difficulty;
        // The index of the mode not played gets a neutral value, -1 for the story and 1 for the
        // bosses, so a level left by an earlier battle cannot leak in.
        dungeon()->normalLevelIndex = mode == BattleMode::Normal ? level : -1;
        dungeon()->bossLevelIndex = mode == BattleMode::Boss ? level : 1;
        runMain<UIBase>("battle");
        step();
        auto* made = new zelmo::GameLayer();
        // A failed ASSERT leaves only this helper and `layer` keeps its former value, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE. `layer` does not own the battle layer; it is
        // good only while the scene holds it.
        ASSERT_TRUE(made->init());
        made->autorelease();
        scene->addChild(made);
        layer = made;
        step();
    }
    // The plane is lost: the layer counts the death and opens the dialog.
    FormRevive* lose() {
        // Returns null if no dialog opened. The layer itself counts the death, so a test that
        // wants a later death sets the counter to the deaths before this one.
        layer->gameEnd(false);
        step();
        return popUp<FormRevive>("revive");
    }
    // False both for a hidden control and for one that does not exist.
    bool shown(const std::string& name) const {
        UIBase* c = control("revive", name);
        return c && c->isVisible();
    }
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<UILabelBase*>(control("revive", name));
        return label ? label->getString() : "<none>";
    }
    // The offers on screen: the buttons shown among bt5 (free), bt1 (coins), bt2 (jewels), bt3 (video).
    std::string offers() const {
        // The order is fixed by the list and not by the screen, so the result compares as one
        // string such as "bt1 bt2 bt3"; no offer at all gives "".
        std::string out;
        for (const char* name : {"bt5", "bt1", "bt2", "bt3"})
            if (shown(name)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    // Compares the whole recorded call, arguments included, so other tracked events do not count.
    int tracked(const std::string& event) const {
        int n = 0;
        for (const std::string& call : bridge->calls)
            n += call == "trackEvent(" + event + ",default,default)";
        return n;
    }
    // Plays the part of the platform or of another form that announces an event by name; the two
    // steps let its consequences reach the screen.
    void fire(const std::string& event) {
        ui->callUIRefreshFunctionsWithName(event);
        step(2);
    }

    zelmo::GameLayer* layer = nullptr;
};

// The offers are written in the order of offers(), and a jewel price of 0 stands for a dialog that
// sells nothing for jewels.
struct OfferCase {
    BattleMode mode;
    int level;
    int difficulty;
    int deathsBefore;  // counted in this run before this death
    bool videoUsed;
    std::string offers;
    int jewelPrice;
};

class ReviveOffers : public Revive, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ReviveOffers, ShowTheOffersOfThisDeath) {
    const OfferCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startBattle(c.mode, c.level, c.difficulty));
    GameData* data = gameData();
    data->videoReviveUsed = c.videoUsed;
    // Each mode keeps its own death count. The story array is indexed from level - 1 but the boss
    // array by the level itself, and the arena and the challenge share one counter. It must be set
    // before lose(), which adds this death.
    switch (c.mode) {
        case BattleMode::Normal:
            data->normalLevelDeaths[c.level - 1] = c.deathsBefore;
            break;
        case BattleMode::Boss:
            data->bossLevelDeaths[c.level] = c.deathsBefore;
            break;
        case BattleMode::Endless:
            data->endlessDeathCount = c.deathsBefore;
            break;
        default:
            data->competitiveDeathCount = c.deathsBefore;
            break;
    }
    FormRevive* revive = lose();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(offers(), c.offers);
    EXPECT_EQ(revive->getJewelPrice(), c.jewelPrice);
    // The price labels are checked only where their button is offered, since the free revive shows
    // neither.
    if (c.offers.find("bt1") != std::string::npos) {
        EXPECT_EQ(text("tb2"), "2000");
    }
    if (c.jewelPrice > 0) {
        EXPECT_EQ(text("tb3"), std::to_string(c.jewelPrice));
    }
}

// Story level 1 at difficulty 0 is free even on the fifth death, but at difficulty 1 it is paid
// like the others. In the paid cases coins are offered on the first death only, jewels cost 5 and
// later 10, and the video goes once it has been used.
INSTANTIATE_TEST_SUITE_P(ByModeAndDeath, ReviveOffers,
                         ::testing::Values(OfferCase{BattleMode::Normal, 1, 0, 0, false, "bt5", 0},
                                           OfferCase{BattleMode::Normal, 1, 0, 4, true, "bt5", 0},
                                           OfferCase{BattleMode::Normal, 1, 1, 0, false, "bt1 bt2 bt3", 5},
                                           OfferCase{BattleMode::Normal, 3, 0, 0, false, "bt1 bt2 bt3", 5},
                                           OfferCase{BattleMode::Normal, 3, 0, 1, false, "bt2 bt3", 10},
                                           OfferCase{BattleMode::Normal, 3, 0, 1, true, "bt2", 10},
                                           OfferCase{BattleMode::Boss, 1, 0, 0, false, "bt1 bt2 bt3", 5},
                                           OfferCase{BattleMode::Boss, 1, 0, 2, true, "bt2", 10},
                                           OfferCase{BattleMode::Endless, 1, 0, 0, false, "bt1 bt2 bt3", 5},
                                           OfferCase{BattleMode::Challenge, 1, 0, 1, false, "bt2 bt3", 10},
                                           OfferCase{BattleMode::Arena, 1, 0, 0, false, "bt1 bt2 bt3", 5}));

TEST_F(Revive, TheCountdownEndsTheRunAfterItsRunningTimeAndStandsStillForATip) {
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Normal, 3));
    FormRevive* revive = lose();
    ASSERT_NE(revive, nullptr);
    // 100 at 15 a second: 400 frames of 1/60 s (the frame that opened the dialog ran one).
    EXPECT_FLOAT_EQ(revive->getCountdown(), 99.75f);
    // Each frame takes 15 / 60 = 0.25, so 199 frames take 49.75 off 99.75.
    step(199);
    EXPECT_FLOAT_EQ(revive->getCountdown(), 50.f);

    // Too few coins: tip 56, and the countdown waits for the tip's button.
    eco()->plusCoin(-eco()->coins + 1999);
    tapIn("revive", "bt1");
    EXPECT_TRUE(isOpen("poptips3"));
    EXPECT_EQ(gameData()->tipId, 56);
    EXPECT_EQ(eco()->coins, 1999);
    const float stopped = revive->getCountdown();
    // 300 frames would take 75 off, more than is left, so a countdown still running behind the tip
    // would have ended the run.
    step(300);
    EXPECT_FLOAT_EQ(revive->getCountdown(), stopped);
    EXPECT_FALSE(isOpen("defeat"));
    tapIn("poptips3", "bt2");
    step(2);
    EXPECT_TRUE(revive->isCountingDown());

    // 0.25 goes per frame, so stopped / 0.25 is the number of frames left. Three are held back
    // because the steps since the tip closed have already used some; the three that follow carry
    // it past zero.
    step(static_cast<int>(stopped / 0.25f) - 3);
    EXPECT_FALSE(isOpen("defeat"));
    step(3);
    EXPECT_TRUE(isOpen("defeat"));
    EXPECT_TRUE(isOpen("revive")) << "the dialog stays under the screen that follows";
}

TEST_F(Revive, CoinsAndJewelsPayTheRevivePreciselyAndTheJewelShortfallShowsTip1) {
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Normal, 3));
    // No plane was shot down here, so the record of the lost plane is filled in by hand; the
    // revive reads it to choose the plane it brings back.
    SingletonT<PlayerM>::getInstance()->diedPlaneId = 1;
    SingletonT<PlayerM>::getInstance()->diedFireLevel = 7;
    ASSERT_NE(lose(), nullptr);
    eco()->plusCoin(-eco()->coins + 2000);
    // Kept to show that a paid revive does not advance the daily video task.
    const int watched = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
    tapIn("revive", "bt1");
    EXPECT_EQ(eco()->coins, 0);
    EXPECT_FALSE(isOpen("revive"));
    step();
    ASSERT_NE(layer->getPlayer(), nullptr);
    EXPECT_EQ(layer->getPlayer()->getPlaneId(), 1) << "the plane it died with";
    EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), watched) << "no video was watched";

    // The second death: jewels only, 10 of them.
    eco()->plusJewel(-eco()->jewels + 9);
    FormRevive* second = lose();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(offers(), "bt2 bt3");
    tapIn("revive", "bt2");
    EXPECT_EQ(gameData()->tipId, 1);
    EXPECT_EQ(eco()->jewels, 9);
    EXPECT_FALSE(second->isCountingDown());
}

TEST_F(Revive, TheFreeReviveOfTheFirstStoryLevel) {
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Normal, 1));
    ASSERT_NE(lose(), nullptr);
    const int coins = eco()->coins;
    tapIn("revive", "bt5");
    EXPECT_FALSE(isOpen("revive"));
    EXPECT_EQ(eco()->coins, coins);
    // The layer raises this counter when it brings a plane back, so it shows that the dialog did
    // hand over and did not merely close.
    EXPECT_EQ(gameData()->accUsePower10Count, 1) << "the layer revived the plane";
}

TEST_F(Revive, AVideoReviveCountsAWatchedVideoAFailedOneRestartsTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Boss, 1));
    // The bridge has to answer before the dialog opens, because the dialog decides then whether
    // the video can be offered and reports that it was shown.
    bridge->answerBool("isNetworkConnected", true);
    bridge->answerBool("hasRewardAd", true);
    bridge->present("trackEvent");
    bridge->present("showRewardAd");
    FormRevive* revive = lose();
    ASSERT_NE(revive, nullptr);
    step();
    EXPECT_EQ(tracked("SurviveVideo_show"), 1);

    tapIn("revive", "bt3");
    EXPECT_FALSE(revive->isCountingDown());
    auto* video = dynamic_cast<UIAniBox*>(control("revive", "bt3"));
    // Look 1 is the grey state. The button goes grey on the tap itself, so a second tap cannot ask
    // for another video while the first is pending.
    EXPECT_EQ(video->getEditorLook(), 1);
    EXPECT_FALSE(video->isEnableUserTouch());
    step(2);
    EXPECT_EQ(bridge->count("showRewardAd"), 1);

    fire("RewardAD_reviveFail");
    // The player gets the remaining time back, but not a second try at the video.
    EXPECT_TRUE(revive->isCountingDown());
    EXPECT_EQ(video->getEditorLook(), 1) << "one video a dialog";

    const int watched = gameData()->getDailyNumManager(DailyTaskType::WatchAds);
    const int revives = gameData()->accUsePower10Count;
    // A success that arrives after the reported failure still revives: what counts is that the run
    // has not ended yet.
    fire("RewardAD_revive");
    EXPECT_FALSE(isOpen("revive"));
    EXPECT_EQ(gameData()->accUsePower10Count, revives + 1) << "the plane came back";
    EXPECT_TRUE(gameData()->videoReviveUsed);
    EXPECT_EQ(gameData()->getDailyNumManager(DailyTaskType::WatchAds), watched + 1);
    step();
    EXPECT_EQ(tracked("SurviveVideo_click"), 1);
}

TEST_F(Revive, OfflineTheVideoIsGreyUntilTheNetworkComesBack) {
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Normal, 3));
    bridge->answerBool("isNetworkConnected", false);
    ASSERT_NE(lose(), nullptr);
    auto* video = dynamic_cast<UIAniBox*>(control("revive", "bt3"));
    EXPECT_EQ(video->getEditorLook(), 1);
    EXPECT_FALSE(video->isEnableUserTouch());
    EXPECT_TRUE(shown("tb10"));
    EXPECT_FALSE(shown("tb5"));
    // The bridge still answers false here, so it is the event itself that brings the button back
    // and swaps the two texts.
    fire("NetWork_change");
    EXPECT_EQ(video->getEditorLook(), 0);
    EXPECT_TRUE(video->isEnableUserTouch());
    EXPECT_FALSE(shown("tb10"));
    EXPECT_TRUE(shown("tb5"));
}

// Giving up leads to the upload form in the arena and to the defeat screen in endless mode. The
// challenge opens nothing further and only raises its two flags, on the layer and in GameData.
TEST_F(Revive, TheEndOfTheRunByMode) {
    struct Case {
        BattleMode mode;
        std::vector<std::string> opened;
    };
    for (const Case& c :
         {Case{BattleMode::Arena, {"revive", "upload"}}, Case{BattleMode::Challenge, {"revive"}},
          Case{BattleMode::Endless, {"revive", "defeat"}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // SetUp runs once for the whole loop, so each mode starts from a fresh game and the two
        // managers have to be set up again after it.
        restart();
        SingletonT<zelmo::GameManager>::getInstance()->init();
        SingletonT<zelmo::MapManager>::getInstance()->load("res/maps.bin");
        ASSERT_NO_FATAL_FAILURE(startBattle(c.mode, 1));
        // Cleared first, so that the 1 expected for the arena can only come from this run.
        gameData()->uploadIsArena = 0;
        ASSERT_NE(lose(), nullptr);
        tapIn("revive", "bt4");
        std::vector<std::string> open = openPopUps();
        EXPECT_EQ(open, c.opened);
        EXPECT_EQ(gameData()->uploadIsArena, c.mode == BattleMode::Arena ? 1 : 0);
        EXPECT_EQ(layer->timeUp, c.mode == BattleMode::Challenge);
        EXPECT_EQ(gameData()->challengeRunOver, c.mode == BattleMode::Challenge);
    }
}

TEST_F(Revive, TheRunEndsOnceWhateverArrivesAfterwards) {
    DcUtil::appid = "app";
    DcUtil::uid = "player";
    ASSERT_NO_FATAL_FAILURE(startBattle(BattleMode::Normal, 7));
    gameData()->curWave = 2;  // a counted defeat
    gameData()->killCount = 12;
    FormRevive* revive = lose();
    ASSERT_NE(revive, nullptr);
    const int accRevives = gameData()->accUsePower10Count;
    const int coins = eco()->coins;
    tapIn("revive", "bt4");
    ASSERT_TRUE(isOpen("defeat"));
    // Each of these would act on a dialog still in play: resume the countdown, resume it after a
    // failed video, or revive the plane. Once the run is over all three must be ignored, although
    // the dialog is still open underneath.
    fire("refreshReviveDownTime");
    fire("RewardAD_reviveFail");
    fire("RewardAD_revive");
    EXPECT_FALSE(revive->isCountingDown());

    // A store round-trip from the defeat screen's header.
    tapIn("defeat", "bt2");
    ASSERT_TRUE(isOpen("store"));
    ui->removePopUpFormByName("store");
    fire("refreshReviveDownTime");
    // A full countdown takes 400 frames, so one restarted by the store's return would have run out
    // by now and ended the run a second time.
    step(500);

    int defeats = 0;
    // Counts by name, because isOpen() cannot tell one defeat screen from two.
    for (const std::string& name : openPopUps()) defeats += name == "defeat";
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(gameData()->normalFailCount, 1);
    // One coin for each of the 12 kills; a second defeat would have made it 24.
    EXPECT_EQ(eco()->coins, coins + 12) << "the defeat's coins, once";
    EXPECT_EQ(gameData()->accUsePower10Count, accRevives) << "no revive under the result screen";
    EXPECT_FALSE(gameData()->videoReviveUsed);
    ASSERT_TRUE(stepUntil([&] { return !levelReports("LevelFailedVer").empty(); }));
    // Reports arrive with a delay, so a list with one entry proves little by itself. The marker is
    // sent last; once it has arrived, a second report sent before it should be there too.
    DcUtil::onEvent("marker");
    ASSERT_TRUE(waitForEvent("marker"));
    EXPECT_EQ(levelReports("LevelFailedVer"), std::vector<int>{7});
}

struct TimerCase {
    BattleMode mode;
    int level;
    bool restarted;
};

class ReviveTimer : public Revive, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ReviveTimer, TheHandOverRestartsTheLayersTimerByMode) {
    const TimerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startBattle(c.mode, c.level));
    // Stopped by hand, so that a timer found running afterwards was started by the revive.
    layer->stopUpdateTime();
    SingletonT<PlayerM>::getInstance()->diedPlaneId = 2;
    SingletonT<PlayerM>::getInstance()->diedFireLevel = 4;
    FormRevive* revive = lose();
    ASSERT_NE(revive, nullptr);
    // More than the first death's price of 5, so the payment goes through and no tip gets in the
    // way.
    eco()->plusJewel(100);
    tapIn("revive", "bt2");
    // Checked before the next frame, so the timer's state is the one the hand-over itself left.
    EXPECT_EQ(layer->isScheduled("GameLayer.updateTime"), c.restarted);
    step();
    ASSERT_NE(layer->getPlayer(), nullptr);
    EXPECT_EQ(layer->getPlayer()->getPlaneId(), 2);
    // The new player takes both values from the record filled in above, plane 2 at fire level 4,
    // and not from defaults.
    EXPECT_EQ(layer->getPlayer()->getFireLevel(), 4);
}

// The restart depends on the level as well as on the mode: story level 3 leaves the timer stopped
// and story level 6 starts it. The arena also leaves it stopped.
INSTANTIATE_TEST_SUITE_P(
    ByMode, ReviveTimer,
    ::testing::Values(TimerCase{BattleMode::Normal, 3, false}, TimerCase{BattleMode::Normal, 6, true},
                      TimerCase{BattleMode::Boss, 1, true}, TimerCase{BattleMode::Endless, 1, true},
                      TimerCase{BattleMode::Challenge, 1, true}, TimerCase{BattleMode::Arena, 1, false}));

}  // namespace
